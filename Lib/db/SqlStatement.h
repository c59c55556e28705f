#pragma once

// A statement text with the values of its named parameters, built from fragments that carry their own
// values. What a user typed (a name, a number, a date) goes into a statement as a parameter, never as text
// with its quotes doubled, so no input can change what the statement does.
//
// Usage:
//
//     // A fragment with a value: the value becomes an anonymous parameter (":p1", ":p2", ... when the
//     // statement is run), so two fragments never fight over a name.
//     TSqlStatement naam = "LOWER(NAAM) LIKE " + SqlValue(ContainsPattern(LowerCaseSQL(typed))) + LikeEscape;
//
//     // A text with named parameters of its own; Bind gives them their values.
//     TSqlStatement sql("SELECT ZAAKID FROM ZAAK WHERE AANVRAAGDD >= :van AND AANVRAAGDD < :tot");
//     sql.Bind("van", TSqlParamValue::DateTime(start)).Bind("tot", TSqlParamValue::DateTime(end));
//
//     // Composing keeps the parameters of both parts; "%s" takes a fragment, other conversions format
//     // plain values (numbers, fixed words) into the text as Format does.
//     sql += " AND " + naam;
//     TSqlStatement filter = SqlFormat(" AND SUBJECTNR IN (%s)", subjectQuery);
//
//     TQueryGuard q(PelvanDatabase().OpenQuery(sql));   // also GetInteger, GetText, CountRecord, ...
//
// A named parameter bound twice to different values, also when two fragments with the same name meet, is
// refused with an XOException; the names "p1", "p2", ... belong to the anonymous parameters and cannot be
// bound by name. There is deliberately no conversion to a plain string: Text() gives the text with its
// ":name" placeholders, which means nothing without Params().
//
// In a LIKE pattern "%" and "_" are wildcards. ContainsPattern/PrefixPattern escape them (and the escape
// character itself) so that a typed text matches only its own characters; the condition must then end with
// LikeEscape (" ESCAPE '!'").

#include <fmt/printf.h>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "XOException.h"

class TFbParam;

// One parameter value: null, text, whole number, floating point number or date-time (a day number since
// 30-12-1899 with the time of day as fraction).
class TSqlParamValue {
  public:
    enum class Kind : std::uint8_t { Null, Text, Integer, Float, DateTime };

    TSqlParamValue() = default;
    static TSqlParamValue Null() { return {}; }
    static TSqlParamValue Text(std::string value);
    static TSqlParamValue Integer(std::int64_t value);
    static TSqlParamValue Float(double value);
    static TSqlParamValue DateTime(double value);

    Kind ValueKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    const std::string& AsText() const { return text_; }
    std::int64_t AsInteger() const { return integer_; }
    double AsNumber() const { return number_; }

    // Gives the value to a query's parameter.
    void ApplyTo(TFbParam& param) const;
    // The value as the log shows it: texts in quotes, dates as dd-mm-yyyy hh:nn:ss.
    std::string LogText() const;

    friend bool operator==(const TSqlParamValue& a, const TSqlParamValue& b);

  private:
    Kind kind_ = Kind::Null;
    std::string text_;
    std::int64_t integer_ = 0;
    double number_ = 0;
};

class TSqlStatement {
  public:
    TSqlStatement() = default;
    // A text; it may hold ":name" placeholders that Bind gives values. Explicit, so that a plain string
    // never passes for a statement by accident; texts and fragments compose with "+".
    explicit TSqlStatement(std::string text);
    explicit TSqlStatement(const char* text);

    // A fragment that is one anonymous parameter.
    static TSqlStatement Value(TSqlParamValue value);

    // Gives the named placeholder ":name" of the text its value. Binding a name again with the same value
    // does nothing; with another value, or a name of the form p<number>, raises XOException.
    TSqlStatement& Bind(const std::string& name, TSqlParamValue value);

    TSqlStatement& operator+=(const TSqlStatement& other);
    // Appends one anonymous parameter.
    TSqlStatement& Add(TSqlParamValue value);
    // Removes the first count characters, which must be plain text (a leading " AND" of a condition that
    // turns out to be the first one); raises XOException otherwise.
    TSqlStatement& DropLeadingText(std::size_t count);

    // The text as it is sent, each anonymous parameter written as ":p1", ":p2", ... in order.
    std::string Text() const;
    // The same, each anonymous parameter written as placeholder(name, value) makes it (the session wraps a
    // text value in a CAST, so that a value longer than the column it is compared with is no error).
    std::string Text(const std::function<std::string(const std::string& name, const TSqlParamValue& value)>&
                         placeholder) const;
    // Every parameter with its value: the named ones in the order they were bound, then the anonymous ones.
    std::vector<std::pair<std::string, TSqlParamValue>> Params() const;
    bool HasParams() const { return !named_.empty() || !values_.empty(); }
    // No text at all (a fragment that adds nothing).
    bool IsEmpty() const;
    // The text followed by one line per parameter (":p1 = 'abc'"), for the log and for error messages.
    std::string LogText() const;

  private:
    struct Part {
        std::string text;
        // Index of the anonymous value this part stands for, or -1 for text.
        int value = -1;
    };
    void AddNamed(const std::string& name, const TSqlParamValue& value);

    std::vector<Part> parts_;
    std::vector<TSqlParamValue> values_;  // the anonymous values, in the order they stand in the text
    std::vector<std::pair<std::string, TSqlParamValue>> named_;
};

TSqlStatement operator+(TSqlStatement a, const TSqlStatement& b);
TSqlStatement operator+(const std::string& a, const TSqlStatement& b);
TSqlStatement operator+(const char* a, const TSqlStatement& b);
TSqlStatement operator+(TSqlStatement a, const std::string& b);
TSqlStatement operator+(TSqlStatement a, const char* b);

// Shorthands for a fragment that is one anonymous parameter.
TSqlStatement SqlValue(const std::string& text);
TSqlStatement SqlValue(const char* text);
TSqlStatement SqlValue(int value);
TSqlStatement SqlValue(std::int64_t value);
TSqlStatement SqlDateTime(double value);

// The fragments joined with the separator between them (for example lines with "\n").
TSqlStatement JoinSql(const std::vector<TSqlStatement>& parts, const std::string& separator);

// LIKE patterns that match the text literally: "%", "_" and the escape character "!" in the text are
// escaped. ContainsPattern: anywhere in the value; PrefixPattern: at its start.
inline constexpr const char* LikeEscape = " ESCAPE '!'";
std::string EscapeLikeText(const std::string& text);
std::string ContainsPattern(const std::string& text);
std::string PrefixPattern(const std::string& text);

namespace sqlformat_detail {
struct TArg {
    const TSqlStatement* fragment = nullptr;
    std::function<std::string(const std::string& spec)> format;
};
template <typename T>
TArg MakeArg(const T& value) {
    return {nullptr, [&value](const std::string& spec) { return fmt::sprintf(spec, value); }};
}
inline TArg MakeArg(const TSqlStatement& value) {
    return {&value, {}};
}
TSqlStatement Build(const std::string& pattern, std::initializer_list<TArg> args);
}  // namespace sqlformat_detail

// printf-style formatting into a statement. A TSqlStatement argument (for "%s") is spliced in with its
// parameters; any other argument is formatted into the text as Format does, so it must not be typed text.
template <typename... Args>
TSqlStatement SqlFormat(const std::string& pattern, const Args&... args) {
    return sqlformat_detail::Build(pattern, {sqlformat_detail::MakeArg(args)...});
}
