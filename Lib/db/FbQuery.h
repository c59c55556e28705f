#pragma once

// A query on a TFbConnection. Opening it runs the statement and fetches the whole result into memory, so
// RecordCount is exact right after Open and the server cursor is already closed; the records are then
// walked with First/Next/Eof and read through fields by name or position.
//
// Blob columns are the exception: a row keeps only the blob's id, and the content is read (once) when the
// field's value is first asked for, within the transaction the rows were fetched in. Before that
// transaction ends, and before a statement that may change data runs in it, the query reads the blobs not
// asked for yet, so they stay readable while it is open.
//
// Named parameters (":name") are supported for values that cannot go into the text, such as blobs.
// Statements are prepared once and reused while the text stays the same.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FbField.h"

class TFbConnection;
class TFbTransaction;

class TFbParam {
  public:
    enum class Kind : std::uint8_t { Null, Text, Blob, Integer, Float, DateTime };

    // Every parameter is an input parameter; a blob parameter takes its content as text.
    void SetAsBlobText(const std::string& value);
    void SetAsString(const std::string& value);
    void SetAsInteger(std::int64_t value);
    void SetAsFloat(double value);
    void SetAsDateTime(double value);
    void Clear();

    const std::string& Name() const { return name_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    // The value as it was set: Text() for Text and Blob, Integer() for Integer, Number() for Float and
    // DateTime (a day number with the time of day as fraction).
    Kind ValueKind() const { return kind_; }
    const std::string& Text() const { return text_; }
    std::int64_t Integer() const { return integer_; }
    double Number() const { return float_; }

  private:
    friend class TFbQuery;
    std::string name_;
    Kind kind_ = Kind::Null;
    std::string text_;
    std::int64_t integer_ = 0;
    double float_ = 0;
};

// One statement as a query sends it: the text with "?" in place of each parameter, and per "?" the value
// it takes, in order. A connection's statement recorder receives one for every statement run.
struct TFbSentStatement {
    std::string Sql;
    std::vector<TFbParam> Params;
};

class TFbQuery {
  public:
    using TEvent = std::function<void(TFbQuery&)>;

    explicit TFbQuery(TFbConnection* connection = nullptr);
    ~TFbQuery();
    TFbQuery(const TFbQuery&) = delete;
    TFbQuery& operator=(const TFbQuery&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& value) { name_ = value; }
    TFbConnection* Connection() const { return connection_; }
    void SetConnection(TFbConnection* value);
    // The transaction; without one the connection's default transaction is used.
    TFbTransaction* Transaction() const { return transaction_; }
    void SetTransaction(TFbTransaction* value) { transaction_ = value; }

    const std::string& SQL() const { return sql_; }
    // Changing the text of an open query closes it first.
    void SetSQL(const std::string& value);

    // Runs the statement and reads every row. Opening an open query does nothing.
    void Open();
    // Frees the rows; fires AfterClose when the query was open (a second Close does nothing).
    void Close();
    bool Active() const { return active_; }
    // Runs a statement that returns no rows (or ignores them); fires AfterExecute. Returns the rows affected.
    std::int64_t ExecSQL();
    std::int64_t RowsAffected() const { return rowsAffected_; }

    int RecordCount() const { return recordCount_; }
    // 1-based number of the current record, 0 when there is none.
    int RecNo() const { return recordCount_ ? current_ + 1 : 0; }
    bool IsEmpty() const { return recordCount_ == 0; }
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Next();
    void Prior();
    void Last();

    int FieldCount() const { return static_cast<int>(columns_.size()); }
    TFbField Fields(int index) const;
    // By name, without regard to letter case; a name the result lacks raises XOException.
    TFbField FieldByName(const std::string& name) const;
    // -1 when the result has no such field.
    int FindField(const std::string& name) const;
    bool HasField(const std::string& name) const { return FindField(name) >= 0; }

    // A parameter named in the SQL text; an unknown name raises XOException.
    TFbParam& ParamByName(const std::string& name);
    int ParamCount() const { return static_cast<int>(params_.size()); }

    void SetAfterClose(TEvent handler) { afterClose_ = std::move(handler); }
    void SetAfterExecute(TEvent handler) { afterExecute_ = std::move(handler); }

    // The layer's own bookkeeping: the connection went away, prepared statements are gone.
    void ConnectionGone();
    // The layer's own bookkeeping: this transaction is about to end, or a statement is about to change data
    // in it; blobs still to be read from it are read now.
    void ReadPendingBlobs(const TFbTransaction* transaction);

  private:
    friend class TFbField;
    struct Column {
        std::string name;
        TFbFieldKind kind;
        unsigned sqlType;
        unsigned charset;
        int scale;
        unsigned offset;
        unsigned nullOffset;
        unsigned length;
        bool isBlob;
        bool isDate;
        bool isTime;
    };
    struct Prepared;
    // One blob of the result: its id until the content is read, then the content (converted like any
    // text), or the error reading it gave when that happened before its transaction ended.
    struct Blob {
        std::uint64_t id = 0;
        bool loaded = false;
        std::string content;
        std::exception_ptr error;
    };

    TFbTransaction& UseTransaction();
    // Prepares the statement and runs it, reading its rows. A stop (TFbConnection::Cancel) ends it with
    // TFbCancelled.
    void Run();
    // After a stop: rolls back the statement's transaction and raises TFbCancelled.
    [[noreturn]] void Stopped();
    void Prepare();
    void FillInput(std::vector<unsigned char>& buffer);
    void ReadRows();
    const char* Cell(int column) const;
    // The text of a Text or Binary cell; a blob cell is read on first use.
    std::string CellText(int column, const char* cell) const;
    void LoadBlob(int column, Blob& blob) const;
    void ClearRows();
    void ParseParams();
    void Record() const;

    std::string name_;
    TFbConnection* connection_ = nullptr;
    TFbTransaction* transaction_ = nullptr;
    std::string sql_;
    std::string parsedSql_;
    std::vector<TFbParam> params_;
    std::vector<int> paramOrder_;  // parameter index per "?" in the parsed text
    std::unique_ptr<Prepared> prepared_;

    bool active_ = false;
    std::vector<Column> columns_;
    std::uint64_t columnsSerial_ = 0;  // the preparation columns_ was taken from
    std::vector<unsigned char> rowBuffer_;
    std::vector<char> arena_;
    std::vector<std::uint32_t> cells_;  // per record and column: offset into arena_, kNullCell for null
    mutable std::vector<Blob> blobs_;   // a blob cell holds its index into blobs_
    TFbTransaction* blobTransaction_ = nullptr;  // where blobs not yet read are to be read from
    int recordCount_ = 0;
    int current_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    std::int64_t rowsAffected_ = 0;
    TEvent afterClose_;
    TEvent afterExecute_;
};

// Closes a query when it leaves scope: the safe way to use a result set that must be closed on every path.
class TQueryGuard {
  public:
    explicit TQueryGuard(TFbQuery& query) : query_(&query) {}
    ~TQueryGuard() {
        if (query_) {
            try {
                query_->Close();
            } catch (...) {
                // Closing frees memory and runs the close notification; nothing to report from here.
            }
        }
    }
    TQueryGuard(const TQueryGuard&) = delete;
    TQueryGuard& operator=(const TQueryGuard&) = delete;
    TQueryGuard(TQueryGuard&& o) noexcept : query_(o.query_) { o.query_ = nullptr; }
    TFbQuery* operator->() const { return query_; }
    TFbQuery& operator*() const { return *query_; }
    TFbQuery& Query() const { return *query_; }

  private:
    TFbQuery* query_;
};
