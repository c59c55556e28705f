#pragma once

// One field of the current record of a TFbQuery: a light view (query and column) that reads the value
// when asked. A query without a current record (an empty result) reads every field as null.

#include <cstdint>
#include <string>

class TFbQuery;

enum class TFbFieldKind : std::uint8_t {
    Integer,   // SMALLINT, INTEGER, BIGINT, BOOLEAN, and NUMERIC/DECIMAL with their scale
    Float,     // FLOAT, DOUBLE PRECISION
    DateTime,  // TIMESTAMP, DATE, TIME as day values since 30-12-1899
    Text,      // CHAR, VARCHAR, text blobs
    Binary,    // other blobs, OCTETS texts
    Null       // a column that is always null (a bare NULL in the select list)
};

class TFbField {
  public:
    TFbField(const TFbQuery* query, int index) : query_(query), index_(index) {}

    const std::string& FieldName() const;
    int Index() const { return index_; }
    TFbFieldKind Kind() const;
    bool IsNull() const;

    // Conversions. Null gives 0, "" or 0.0. A value that cannot be converted raises XOException.
    int AsInteger() const;
    std::int64_t AsLargeInt() const;
    double AsFloat() const;
    // Numbers with the regional decimal separator (","); dates as d-m-yyyy with h:nn:ss when there is a
    // time of day.
    std::string AsString() const;
    double AsDateTime() const;
    // True for a value that reads as a non-zero integer.
    bool AsBoolean() const;

  private:
    const TFbQuery* query_;
    int index_;
};
