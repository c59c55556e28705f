/*
 * Runs one SQL statement on a TFbConnection and keeps its whole result in memory. SetSQL rewrites
 * :name parameters to "?" and records their order. Run prepares the statement, reusing the
 * prepared one while attachment, metadata generation and text stay the same. It then builds an
 * input message from the parameters, executes or fetches every row, and stores each row as one
 * uint32 offset per column into a byte arena. Blob cells hold only an index, read on first access
 * or by ReadPendingBlobs before their transaction ends or changes data. Open runs and goes to the
 * first row; ExecSQL runs and drops the rows.
 */
#include "FbQuery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "FbApi.h"
#include "FbConnection.h"
#include "FbTransaction.h"
#include "Win1252.h"
#include "XOException.h"

using namespace Firebird;

namespace {
// A process-wide counter: each prepare attempt takes the next number, and ReadRows copies the
// column list into columns_ only when the serial differs from the one it last copied.
std::uint64_t NextPrepareSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

// Cell offset that marks a null cell; arena offsets must stay below it.
constexpr std::uint32_t kNullCell = std::numeric_limits<std::uint32_t>::max();
// Day number of 30-12-1899 in the server's day count (which starts at 17-11-1858).
constexpr int kDelphiEpoch = 15018;
// ISC_TIME counts ten-thousandths of a second, so a day has 864,000,000 units and 12:00 is
// 432,000,000.
constexpr double kTimeUnitsPerDay = 86400.0 * 10000.0;

// Field and parameter names are plain ASCII; the letters a-z and A-Z are folded without asking the C
// locale for every character (the names are compared on every field look-up of every row).
bool EqualNoCase(const std::string& a, const std::string& b) {
    // Only a-z are shifted; every other byte, including those above 127, must match exactly.
    const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](unsigned char x, unsigned char y) { return upper(x) == upper(y); });
}

// Example: date 15019 with time 432,000,000 gives days 1 and fraction 0.5, so 1.5 (31-12-1899 at
// noon). Date 15017 with 6:00 gives days -1 and fraction 0.25, so -1.25.
double ToDelphi(ISC_DATE date, ISC_TIME time) {
    const double days = static_cast<double>(date) - kDelphiEpoch;
    const double fraction = static_cast<double>(time) / kTimeUnitsPerDay;
    // Before 30-12-1899 the day part is negative and the time of day still counts forward.
    return days < 0 ? days - fraction : days + fraction;
}

// Inverse of ToDelphi: -1.25 gives whole -1 and fraction 0.25, so date 15017 and time 216,000,000.
// A fraction that rounds to a full day carries one day away from zero.
void FromDelphi(double value, ISC_DATE& date, ISC_TIME& time) {
    const double whole = std::trunc(value);
    double fraction = std::fabs(value - whole);
    auto units = static_cast<std::int64_t>(std::llround(fraction * kTimeUnitsPerDay));
    std::int64_t days = static_cast<std::int64_t>(whole);
    if (units >= static_cast<std::int64_t>(kTimeUnitsPerDay)) {
        units = 0;
        days += value < 0 ? -1 : 1;
    }
    date = static_cast<ISC_DATE>(days + kDelphiEpoch);
    time = static_cast<ISC_TIME>(units);
}

// Takes the column's character set id. Only WIN1252, ISO8859_1 and NONE are converted; any other
// set, UTF8 among them, is returned as it came.
std::string ConvertText(std::string bytes, unsigned charset) {
    switch (charset) {
        case fbapi::CsWin1252:
        case fbapi::CsIso8859_1:
            return Win1252ToUtf8(bytes);
        case fbapi::CsNone:
            // Data stored without a character set: UTF-8 when it reads as such, else the Windows code page.
            return IsValidUtf8(bytes) ? bytes : Win1252ToUtf8(bytes);
        default:
            return bytes;
    }
}
}  // namespace

// The prepared statement and what ReadRows needs of it. attachment, generation and text decide
// whether Prepare may reuse it, and status is the one ReadRows passes to the engine.
struct TFbQuery::Prepared {
    fbapi::Status status;
    std::uint64_t serial = 0;
    fbapi::Ref<IStatement> statement;
    fbapi::Ref<IMessageMetadata> inMeta;
    fbapi::Ref<IMessageMetadata> outMeta;
    IAttachment* attachment = nullptr;
    std::uint64_t generation = 0;
    std::string text;
    unsigned type = 0;
    bool hasCursor = false;
    unsigned outLength = 0;
    std::vector<Column> columns;
};

// ---- parameters

void TFbParam::SetAsBlobText(const std::string& value) {
    // The text is stored as given; FillInput converts it and writes it into a new blob when the
    // statement runs.
    kind_ = Kind::Blob;
    text_ = value;
}
void TFbParam::SetAsString(const std::string& value) {
    kind_ = Kind::Text;
    text_ = value;
}
void TFbParam::SetAsInteger(std::int64_t value) {
    kind_ = Kind::Integer;
    integer_ = value;
}
void TFbParam::SetAsFloat(double value) {
    kind_ = Kind::Float;
    float_ = value;
}
void TFbParam::SetAsDateTime(double value) {
    kind_ = Kind::DateTime;
    float_ = value;
}
void TFbParam::Clear() {
    // Marks the parameter null; the number fields keep their old values and are ignored while the
    // kind is Null.
    kind_ = Kind::Null;
    text_.clear();
}

// ---- query

TFbQuery::TFbQuery(TFbConnection* connection) {
    SetConnection(connection);
}

TFbQuery::~TFbQuery() {
    // Destruction does not notify: the owner is going away.
    afterClose_ = nullptr;
    prepared_.reset();
    if (connection_) {
        connection_->Unregister(this);
    }
}

// A prepared statement belongs to the old connection's attachment, so the query closes and drops
// it before moving its registration to the new connection.
void TFbQuery::SetConnection(TFbConnection* value) {
    if (value == connection_) {
        return;
    }
    Close();
    prepared_.reset();
    if (connection_) {
        connection_->Unregister(this);
    }
    connection_ = value;
    if (connection_) {
        connection_->Register(this);
    }
}

void TFbQuery::ConnectionGone() {
    // Only the prepared statement is dropped; the next Prepare finds prepared_ empty and prepares
    // again.
    prepared_.reset();
}

// Setting the same text keeps the query open and keeps the parameter values. New text closes the
// query and rebuilds the parameters, losing their values.
void TFbQuery::SetSQL(const std::string& value) {
    if (value == sql_) {
        return;
    }
    Close();
    sql_ = value;
    ParseParams();
}

// Example: "select * from t where a = :A or b = :a and c = ':x'" becomes "select * from t where a
// = ? or b = ? and c = ':x'", with one parameter "A" and paramOrder_ [0, 0]. Quoted texts, quoted
// identifiers and comments are copied verbatim, so a colon inside them starts no parameter.
void TFbQuery::ParseParams() {
    params_.clear();
    paramOrder_.clear();
    parsedSql_.clear();
    parsedSql_.reserve(sql_.size());
    const size_t n = sql_.size();
    auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
    for (size_t i = 0; i < n;) {
        const char c = sql_[i];
        if (c == '\'' || c == '"') {
            // A quoted literal or identifier, with its doubled quotes.
            size_t j = i + 1;
            while (j < n) {
                if (sql_[j] == c) {
                    if (j + 1 < n && sql_[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote runs to the end: j is n, and min keeps the copy inside the text.
            j = std::min(j + 1, n);
            parsedSql_.append(sql_, i, j - i);
            i = j;
        } else if (c == '-' && i + 1 < n && sql_[i + 1] == '-') {
            // A "--" comment runs up to the newline, which is left for the next step; without a
            // newline it runs to the end.
            const size_t end = sql_.find('\n', i);
            const size_t j = end == std::string::npos ? n : end;
            parsedSql_.append(sql_, i, j - i);
            i = j;
        } else if (c == '/' && i + 1 < n && sql_[i + 1] == '*') {
            const size_t end = sql_.find("*/", i + 2);
            const size_t j = end == std::string::npos ? n : end + 2;
            parsedSql_.append(sql_, i, j - i);
            i = j;
        } else if (c == ':' && i + 1 < n &&
                   (std::isalpha(static_cast<unsigned char>(sql_[i + 1])) || sql_[i + 1] == '_') &&
                   (i == 0 || !isIdent(sql_[i - 1]))) {
            // A colon starts a parameter only before a letter or '_' and not right after an
            // identifier character, so "a:b" and ":1" stay as they are.
            size_t j = i + 1;
            while (j < n && isIdent(sql_[j])) {
                ++j;
            }
            const std::string name = sql_.substr(i + 1, j - i - 1);
            int index = -1;
            // Names match without regard to case, so ":ID" and ":id" share one parameter and one
            // value.
            for (size_t k = 0; k < params_.size(); ++k) {
                if (EqualNoCase(params_[k].name_, name)) {
                    index = static_cast<int>(k);
                }
            }
            if (index < 0) {
                TFbParam p;
                p.name_ = name;
                params_.push_back(std::move(p));
                index = static_cast<int>(params_.size()) - 1;
            }
            // paramOrder_ gets one entry per occurrence: the parameter index of each "?" in turn.
            paramOrder_.push_back(index);
            parsedSql_.push_back('?');
            i = j;
        } else {
            parsedSql_.push_back(c);
            ++i;
        }
    }
}

// Case-insensitive; an unknown name raises with the query's name in front.
TFbParam& TFbQuery::ParamByName(const std::string& name) {
    for (auto& p : params_) {
        if (EqualNoCase(p.name_, name)) {
            return p;
        }
    }
    throw XOException(name_ + ": Parameter '" + name + "' not found");
}

TFbTransaction& TFbQuery::UseTransaction() {
    // The query's own transaction wins over the connection's default.
    TFbTransaction* t = transaction_ ? transaction_ : connection_->DefaultTransaction();
    if (!t) {
        throw XOException(name_ + ": no transaction");
    }
    return *t;
}

void TFbQuery::Prepare() {
    if (!connection_ || !connection_->Connected()) {
        throw XOException(name_ + ": database not connected");
    }
    // Reuse needs the same attachment (no reconnect), the same metadata generation (no DDL since)
    // and the same parsed text; anything else prepares anew.
    if (prepared_ && prepared_->attachment == connection_->Attachment() &&
        prepared_->generation == connection_->MetadataGeneration() && prepared_->text == parsedSql_) {
        return;
    }
    // The old statement is released before the new prepare, so a failed prepare leaves prepared_
    // empty.
    prepared_.reset();
    auto p = std::make_unique<Prepared>();
    p->serial = NextPrepareSerial();
    fbapi::Status& st = p->status;
    // Preparing needs a transaction even for a select, so a query with neither its own nor a
    // default transaction raises here.
    ITransaction* tra = UseTransaction().Handle();
    // The parsed text with "?" placeholders, converted to WIN1252 when the connection uses that
    // set.
    const std::string serverText = connection_->ToServerText(parsedSql_);
    p->statement.reset(connection_->Attachment()->prepare(&st, tra, static_cast<unsigned>(serverText.size()),
                                                          serverText.c_str(), SQL_DIALECT_V6,
                                                          IStatement::PREPARE_PREFETCH_METADATA));
    p->attachment = connection_->Attachment();
    p->generation = connection_->MetadataGeneration();
    p->text = parsedSql_;
    p->type = p->statement->getType(&st);
    p->hasCursor = (p->statement->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
    p->inMeta.reset(p->statement->getInputMetadata(&st));
    p->outMeta.reset(p->statement->getOutputMetadata(&st));
    IMessageMetadata* meta = p->outMeta.get();
    const unsigned count = meta->getCount(&st);
    p->outLength = meta->getMessageLength(&st);
    p->columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        Column c{};
        // The column alias names the field; a column without an alias falls back to its field
        // name.
        c.name = meta->getAlias(&st, i);
        if (c.name.empty()) {
            c.name = meta->getField(&st, i);
        }
        // The lowest bit of the engine's type marks a nullable column; clearing it leaves the base
        // type that the switch compares.
        c.sqlType = meta->getType(&st, i) & ~1u;
        // Keeps the low byte, the part compared with the fbapi::Cs* constants.
        c.charset = meta->getCharSet(&st, i) & 0xFF;
        c.scale = meta->getScale(&st, i);
        c.offset = meta->getOffset(&st, i);
        c.nullOffset = meta->getNullOffset(&st, i);
        c.length = meta->getLength(&st, i);
        switch (c.sqlType) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
            case SQL_BOOLEAN:
                c.kind = TFbFieldKind::Integer;
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                c.kind = TFbFieldKind::Float;
                break;
            case SQL_TIMESTAMP:
                c.kind = TFbFieldKind::DateTime;
                break;
            case SQL_TYPE_DATE:
                c.kind = TFbFieldKind::DateTime;
                c.isDate = true;
                break;
            case SQL_TYPE_TIME:
                c.kind = TFbFieldKind::DateTime;
                c.isTime = true;
                break;
            case SQL_TEXT:
            case SQL_VARYING:
                // CHAR and VARCHAR in the OCTETS set are treated as binary and never converted.
                c.kind = c.charset == fbapi::CsOctets ? TFbFieldKind::Binary : TFbFieldKind::Text;
                break;
            case SQL_BLOB:
                c.isBlob = true;
                // Blob sub-type 1 is text; every other sub-type is binary.
                c.kind = meta->getSubType(&st, i) == 1 ? TFbFieldKind::Text : TFbFieldKind::Binary;
                break;
            case SQL_NULL:
                c.kind = TFbFieldKind::Null;
                break;
            default:
                // Any other type fails the prepare; since p is not yet stored, prepared_ stays
                // empty.
                throw XOException(name_ + ": unsupported data type " + std::to_string(c.sqlType) +
                                  " of field " + c.name);
        }
        p->columns.push_back(std::move(c));
    }
    // Stored only once every column was accepted.
    prepared_ = std::move(p);
}

// The input metadata is rebuilt so that each parameter travels in the type of its value; a null
// parameter keeps the declared type and only sets its null flag. The count check compares the
// statement's "?" count with paramOrder_, so each occurrence of a name counts.
void TFbQuery::FillInput(std::vector<unsigned char>& buffer) {
    fbapi::Status st;
    IMessageMetadata* original = prepared_->inMeta.get();
    const unsigned count = original->getCount(&st);
    if (count != paramOrder_.size()) {
        throw XOException(name_ + ": the statement expects " + std::to_string(count) + " parameters");
    }
    // Releases the builder on every way out, including a throw from a setType call.
    struct Builder {
        IMetadataBuilder* b;
        ~Builder() { b->release(); }
    } builder{original->getBuilder(&st)};
    for (unsigned i = 0; i < count; ++i) {
        const TFbParam& p = params_[paramOrder_[i]];
        switch (p.kind_) {
            case TFbParam::Kind::Null:
                break;
            case TFbParam::Kind::Text: {
                // Type + 1 is the nullable form, so the null flag is read. The VARCHAR length is
                // the converted text's byte length, the same bytes copied in below.
                builder.b->setType(&st, i, SQL_VARYING + 1);
                builder.b->setLength(&st, i,
                                     static_cast<unsigned>(connection_->ToServerText(p.text_).size()));
                break;
            }
            case TFbParam::Kind::Blob:
                builder.b->setType(&st, i, SQL_BLOB + 1);
                break;
            case TFbParam::Kind::Integer:
                builder.b->setType(&st, i, SQL_INT64 + 1);
                builder.b->setScale(&st, i, 0);
                builder.b->setLength(&st, i, sizeof(ISC_INT64));
                break;
            case TFbParam::Kind::Float:
                builder.b->setType(&st, i, SQL_DOUBLE + 1);
                builder.b->setScale(&st, i, 0);
                builder.b->setLength(&st, i, sizeof(double));
                break;
            case TFbParam::Kind::DateTime:
                builder.b->setType(&st, i, SQL_TIMESTAMP + 1);
                builder.b->setLength(&st, i, sizeof(ISC_TIMESTAMP));
                break;
        }
    }
    // The built metadata replaces inMeta, so the next run builds from it, and the offsets read
    // below follow the new types.
    prepared_->inMeta.reset(builder.b->getMetadata(&st));
    IMessageMetadata* meta = prepared_->inMeta.get();
    buffer.assign(meta->getMessageLength(&st), 0);
    ITransaction* tra = UseTransaction().Handle();
    for (unsigned i = 0; i < count; ++i) {
        const TFbParam& p = params_[paramOrder_[i]];
        unsigned char* field = buffer.data() + meta->getOffset(&st, i);
        auto* nullFlag = reinterpret_cast<short*>(buffer.data() + meta->getNullOffset(&st, i));
        *nullFlag = p.kind_ == TFbParam::Kind::Null ? -1 : 0;
        switch (p.kind_) {
            case TFbParam::Kind::Null:
                break;
            case TFbParam::Kind::Text: {
                const std::string text = connection_->ToServerText(p.text_);
                // A 2-byte length comes first, then the text bytes.
                const auto len = static_cast<unsigned short>(text.size());
                std::memcpy(field, &len, sizeof len);
                std::memcpy(field + sizeof len, text.data(), text.size());
                break;
            }
            case TFbParam::Kind::Blob: {
                const std::string text = connection_->ToServerText(p.text_);
                ISC_QUAD id{};
                // The blob is created in the statement's transaction and written in 32768-byte
                // segments: 70000 bytes go as 32768, 32768 and 4464. Its id then fills the field.
                // An empty text writes no segment.
                fbapi::Ref<IBlob> blob(connection_->Attachment()->createBlob(&st, tra, &id, 0, nullptr));
                constexpr size_t kSegment = 32768;
                for (size_t pos = 0; pos < text.size(); pos += kSegment) {
                    const size_t len = std::min(kSegment, text.size() - pos);
                    blob->putSegment(&st, static_cast<unsigned>(len), text.data() + pos);
                }
                blob->close(&st);
                blob.Forget();
                std::memcpy(field, &id, sizeof id);
                break;
            }
            case TFbParam::Kind::Integer:
                std::memcpy(field, &p.integer_, sizeof p.integer_);
                break;
            case TFbParam::Kind::Float:
                std::memcpy(field, &p.float_, sizeof p.float_);
                break;
            case TFbParam::Kind::DateTime: {
                ISC_TIMESTAMP ts{};
                // The day value splits into the engine's date and time as FromDelphi shows.
                FromDelphi(p.float_, ts.timestamp_date, ts.timestamp_time);
                std::memcpy(field, &ts, sizeof ts);
                break;
            }
        }
    }
}

// One entry per "?" in order, so a name used twice appears twice, each a copy of the parameter as
// it is now.
void TFbQuery::Record() const {
    TFbSentStatement sent;
    sent.Sql = parsedSql_;
    sent.Params.reserve(paramOrder_.size());
    for (const int index : paramOrder_) {
        sent.Params.push_back(params_[index]);
    }
    connection_->StatementRecorder()(sent);
}

// Input is built (which may create blobs) and recorded before the statement runs. Pending blobs of
// the transaction are read before any changing statement, and only then are the old rows cleared
// and the new ones stored.
void TFbQuery::ReadRows() {
    fbapi::Status& st = prepared_->status;
    std::vector<unsigned char> input;
    if (!paramOrder_.empty()) {
        FillInput(input);
    }
    if (connection_->StatementRecorder()) {
        Record();
    }
    // A statement without parameters passes no input metadata and no buffer.
    IMessageMetadata* inMeta = paramOrder_.empty() ? nullptr : prepared_->inMeta.get();
    TFbTransaction& transaction = UseTransaction();
    const unsigned type = prepared_->type;
    if (type != isc_info_sql_stmt_select && type != isc_info_sql_stmt_select_for_upd) {
        // A change in this transaction can replace a blob that an open query of it has not read yet, and
        // the engine need not keep the replaced one for its own transaction: those blobs are read first.
        connection_->ReadPendingBlobs(&transaction);
    }
    // SET TRANSACTION starts a transaction of its own: the running one is committed first, as isql does,
    // and the statement runs without one.
    const bool startsTransaction = type == isc_info_sql_stmt_start_trans;
    if (startsTransaction && transaction.Active()) {
        transaction.Commit();
    }
    // SET TRANSACTION runs without a transaction handle.
    ITransaction* tra = startsTransaction ? nullptr : transaction.Handle();
    const auto& cols = prepared_->columns;
    // One fetch buffer, reused for every row and every run; storeRow copies each row out of it.
    rowBuffer_.resize(prepared_->outLength);
    std::vector<unsigned char>& buffer = rowBuffer_;
    // columns_ is copied only after a new prepare, so TFbField look-ups keep their column list
    // between runs of the same statement.
    if (columnsSerial_ != prepared_->serial) {
        columns_ = cols;
        columnsSerial_ = prepared_->serial;
    }
    ClearRows();
    // Set after ClearRows, which clears it; the new rows' blobs are read in this transaction.
    blobTransaction_ = &transaction;

    auto appendBytes = [this](const void* data, size_t len) {
        const auto* bytes = static_cast<const char*>(data);
        arena_.insert(arena_.end(), bytes, bytes + len);
    };
    auto appendText = [&](const std::string& text) {
        const auto len = static_cast<std::uint32_t>(text.size());
        appendBytes(&len, sizeof len);
        appendBytes(text.data(), text.size());
    };
    // Each row adds one cells_ entry per column, so cell (row, column) is cells_[row * columns +
    // column]. Integers are widened to int64, FLOAT, dates and times become double day values,
    // texts are a 4-byte length plus bytes, and blobs are a 4-byte index into blobs_.
    auto storeRow = [&]() {
        for (const Column& c : cols) {
            const auto nullFlag = *reinterpret_cast<const short*>(buffer.data() + c.nullOffset);
            // A bare NULL column is null whatever its flag says.
            if (nullFlag == -1 || c.kind == TFbFieldKind::Null) {
                cells_.push_back(kNullCell);
                continue;
            }
            if (arena_.size() > kNullCell - 1024) {
                throw XOException(name_ + ": result too large");
            }
            cells_.push_back(static_cast<std::uint32_t>(arena_.size()));
            const unsigned char* data = buffer.data() + c.offset;
            switch (c.sqlType) {
                case SQL_SHORT: {
                    std::int64_t v = *reinterpret_cast<const short*>(data);
                    appendBytes(&v, sizeof v);
                    break;
                }
                case SQL_LONG: {
                    std::int64_t v = *reinterpret_cast<const ISC_LONG*>(data);
                    appendBytes(&v, sizeof v);
                    break;
                }
                case SQL_INT64:
                    appendBytes(data, sizeof(std::int64_t));
                    break;
                case SQL_BOOLEAN: {
                    // Any non-zero BOOLEAN byte is stored as 1.
                    std::int64_t v = *data ? 1 : 0;
                    appendBytes(&v, sizeof v);
                    break;
                }
                case SQL_FLOAT: {
                    double v = *reinterpret_cast<const float*>(data);
                    appendBytes(&v, sizeof v);
                    break;
                }
                case SQL_DOUBLE:
                case SQL_D_FLOAT:
                    appendBytes(data, sizeof(double));
                    break;
                case SQL_TIMESTAMP: {
                    const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(data);
                    double v = ToDelphi(ts->timestamp_date, ts->timestamp_time);
                    appendBytes(&v, sizeof v);
                    break;
                }
                case SQL_TYPE_DATE: {
                    // A DATE becomes a whole day value; a TIME below becomes only the fraction of
                    // a day, e.g. 6:00 gives 0.25.
                    double v = ToDelphi(*reinterpret_cast<const ISC_DATE*>(data), 0);
                    appendBytes(&v, sizeof v);
                    break;
                }
                case SQL_TYPE_TIME: {
                    double v =
                        static_cast<double>(*reinterpret_cast<const ISC_TIME*>(data)) / kTimeUnitsPerDay;
                    appendBytes(&v, sizeof v);
                    break;
                }
                case SQL_TEXT: {
                    size_t len = c.length;
                    // CHAR values come padded to their length; trailing spaces are cut, so "ab  "
                    // is stored as "ab".
                    while (len > 0 && data[len - 1] == ' ') {
                        --len;
                    }
                    std::string text(reinterpret_cast<const char*>(data), len);
                    // Binary (OCTETS) text keeps its bytes as they came.
                    appendText(c.kind == TFbFieldKind::Text ? ConvertText(std::move(text), c.charset) : text);
                    break;
                }
                case SQL_VARYING: {
                    const auto len = *reinterpret_cast<const unsigned short*>(data);
                    std::string text(reinterpret_cast<const char*>(data) + sizeof(unsigned short), len);
                    // UTF8 VARCHAR skips ConvertText, which would pass it through unchanged
                    // anyway.
                    if (c.kind == TFbFieldKind::Text && c.charset != fbapi::CsUtf8) {
                        text = ConvertText(std::move(text), c.charset);
                    }
                    appendText(text);
                    break;
                }
                case SQL_BLOB: {
                    // Only the id: the content is read when the field is asked for.
                    if (blobs_.size() >= kNullCell) {
                        throw XOException(name_ + ": result too large");
                    }
                    const auto index = static_cast<std::uint32_t>(blobs_.size());
                    Blob& blob = blobs_.emplace_back();
                    static_assert(sizeof(ISC_QUAD) == sizeof blob.id);
                    std::memcpy(&blob.id, data, sizeof blob.id);
                    appendBytes(&index, sizeof index);
                    break;
                }
                default:
                    break;
            }
        }
        ++recordCount_;
    };

    IStatement* stmt = prepared_->statement.get();
    // A cursor statement fetches every row at once, and the stop request is checked after each
    // row. Its rows affected are reported as 0.
    if (prepared_->hasCursor) {
        fbapi::Ref<IResultSet> cursor(stmt->openCursor(
            &st, tra, inMeta, input.empty() ? nullptr : input.data(), prepared_->outMeta.get(), 0));
        while (cursor->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK) {
            storeRow();
            connection_->ThrowIfCancelled();
        }
        cursor->close(&st);
        cursor.Forget();
        rowsAffected_ = 0;
    } else {
        // Other statements run once; their output columns, if any, fill a single row.
        const bool hasOutput = !cols.empty();
        ITransaction* after = stmt->execute(&st, tra, inMeta, input.empty() ? nullptr : input.data(),
                                            hasOutput ? prepared_->outMeta.get() : nullptr,
                                            hasOutput ? buffer.data() : nullptr);
        // COMMIT and ROLLBACK end the transaction and the client frees its handle (the RETAIN forms hand
        // back the same one); SET TRANSACTION hands back the one it started. The transaction object follows,
        // so that it never uses or rolls back a handle that is gone.
        if (startsTransaction) {
            transaction.StartedByStatement(after);
        } else if ((type == isc_info_sql_stmt_commit || type == isc_info_sql_stmt_rollback) &&
                   after == nullptr) {
            transaction.EndedByStatement();
        }
        if (hasOutput) {
            storeRow();
        }
        rowsAffected_ = static_cast<std::int64_t>(stmt->getAffectedRecords(&st));
        // A DDL statement raises the connection's metadata generation, so every query of the
        // connection prepares again before its next run.
        if (prepared_->type == isc_info_sql_stmt_ddl) {
            connection_->MetadataChanged();
        }
    }
}

void TFbQuery::Run() {
    try {
        // The span covers the prepare and the reading of all rows; its destructor ends it on every
        // exit, including throws.
        TFbStatementSpan span(connection_);
        Prepare();
        ReadRows();
        // Stopped just as the statement ended: its result is not used either.
        connection_->ThrowIfCancelled();
    } catch (const FbException& e) {
        // On any engine error the prepared statement and the rows are dropped, so the next run
        // prepares again. An engine-side cancel goes to Stopped; any other error goes through
        // fbapi::Raise.
        prepared_.reset();
        ClearRows();
        if (fbapi::HasError(e, isc_cancelled)) {
            Stopped();
        }
        fbapi::Raise(e);
    } catch (const TFbCancelled&) {
        // A stop seen by the layer itself (EnterStatement or ThrowIfCancelled) gets the same
        // clean-up and also goes through Stopped.
        prepared_.reset();
        ClearRows();
        Stopped();
    }
}

void TFbQuery::Stopped() {
    // Rolls back the query's transaction through RollbackQuietly, then always raises TFbCancelled.
    TFbTransaction* transaction = transaction_ ? transaction_ : connection_->DefaultTransaction();
    if (transaction != nullptr) {
        transaction->RollbackQuietly();
    }
    throw TFbCancelled();
}

void TFbQuery::Open() {
    if (active_) {
        return;
    }
    // active_ is set only after Run succeeds, so a failed open leaves the query closed.
    Run();
    active_ = true;
    First();
}

void TFbQuery::Close() {
    // Only an open query does anything here, the after-close callback included.
    if (!active_) {
        return;
    }
    active_ = false;
    ClearRows();
    // Small results keep their memory for the next open; a large one gives it back.
    constexpr size_t kKeep = 1 << 20;
    // kKeep is 1 MiB: an arena above it, or a cell list above 262144 entries, is shrunk; blobs_ is
    // always shrunk.
    if (arena_.capacity() > kKeep) {
        arena_.shrink_to_fit();
    }
    if (cells_.capacity() > kKeep / sizeof(std::uint32_t)) {
        cells_.shrink_to_fit();
    }
    blobs_.shrink_to_fit();
    current_ = 0;
    eof_ = bof_ = true;
    if (afterClose_) {
        afterClose_(*this);
    }
}

std::int64_t TFbQuery::ExecSQL() {
    // Closing first drops the rows of an earlier Open and fires the after-close callback. The
    // result is the engine's affected-row count, which is 0 for cursor statements.
    Close();
    Run();
    // The statement's rows, if any, are not kept: ExecSQL does not open the query.
    ClearRows();
    if (afterExecute_) {
        afterExecute_(*this);
    }
    return rowsAffected_;
}

// With no rows, First leaves both bof_ and eof_ true.
void TFbQuery::First() {
    current_ = 0;
    bof_ = true;
    eof_ = recordCount_ == 0;
}

void TFbQuery::Next() {
    // On the last row Next only sets eof_ and stays where it is.
    if (current_ + 1 < recordCount_) {
        ++current_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void TFbQuery::Prior() {
    // On the first row Prior only sets bof_.
    if (current_ > 0) {
        --current_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void TFbQuery::Last() {
    current_ = recordCount_ ? recordCount_ - 1 : 0;
    // Last leaves eof_ true even when there are rows.
    eof_ = true;
    bof_ = recordCount_ == 0;
}

TFbField TFbQuery::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) {
        throw XOException(name_ + ": field index out of range: " + std::to_string(index));
    }
    return TFbField(this, index);
}

int TFbQuery::FindField(const std::string& name) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (EqualNoCase(columns_[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TFbField TFbQuery::FieldByName(const std::string& name) const {
    const int index = FindField(name);
    if (index < 0) {
        throw XOException(name_ + ": Field '" + name + "' not found");
    }
    return TFbField(this, index);
}

const char* TFbQuery::Cell(int column) const {
    // Null for a closed or empty query, so every field of it reads as null; otherwise current_ and
    // the column index the cells_ table.
    if (!active_ || recordCount_ == 0) {
        return nullptr;
    }
    const std::uint32_t offset = cells_[static_cast<size_t>(current_) * columns_.size() + column];
    return offset == kNullCell ? nullptr : arena_.data() + offset;
}

void TFbQuery::ClearRows() {
    arena_.clear();
    cells_.clear();
    blobs_.clear();
    blobTransaction_ = nullptr;
    recordCount_ = 0;
}

std::string TFbQuery::CellText(int column, const char* cell) const {
    // A text cell is a 4-byte length followed by its bytes. A blob cell is an index into blobs_:
    // its content is read once and cached, and an error stored by ReadPendingBlobs is raised again
    // instead of retried.
    if (!columns_[column].isBlob) {
        std::uint32_t len;
        std::memcpy(&len, cell, sizeof len);
        return std::string(cell + sizeof len, len);
    }
    std::uint32_t index;
    std::memcpy(&index, cell, sizeof index);
    Blob& blob = blobs_[index];
    if (!blob.loaded) {
        if (blob.error) {
            std::rethrow_exception(blob.error);
        }
        LoadBlob(column, blob);
    }
    return blob.content;
}

void TFbQuery::LoadBlob(int column, Blob& blob) const {
    // The rows' transaction is still running: blobs are read before it ends or changes data
    // (ReadPendingBlobs).
    if (!blobTransaction_ || !blobTransaction_->Active() || !connection_ || !connection_->Connected()) {
        throw XOException(name_ + ": the blob of field " + columns_[column].name + " can no longer be read");
    }
    fbapi::Status st;
    std::string content;
    try {
        ISC_QUAD id;
        std::memcpy(&id, &blob.id, sizeof id);
        fbapi::Ref<IBlob> handle(
            connection_->Attachment()->openBlob(&st, blobTransaction_->Handle(), &id, 0, nullptr));
        std::vector<char> chunk(65535);
        // Reads segments of up to 65535 bytes until getSegment returns anything other than OK or a
        // partial segment; text blobs are then converted from the column's character set.
        for (;;) {
            unsigned got = 0;
            const int rc = handle->getSegment(&st, static_cast<unsigned>(chunk.size()), chunk.data(), &got);
            if (rc != IStatus::RESULT_OK && rc != IStatus::RESULT_SEGMENT) {
                break;
            }
            content.append(chunk.data(), got);
        }
        handle->close(&st);
        handle.Forget();
    } catch (const FbException& e) {
        fbapi::Raise(e);
    }
    const Column& c = columns_[column];
    blob.content =
        c.kind == TFbFieldKind::Text ? ConvertText(std::move(content), c.charset) : std::move(content);
    blob.loaded = true;
}

void TFbQuery::ReadPendingBlobs(const TFbTransaction* transaction) {
    // Only an open query whose rows were read in this transaction loads its blobs.
    if (transaction != blobTransaction_ || !active_) {
        return;
    }
    // Every blob cell, column by column, so that each blob knows its column's kind and character set.
    std::exception_ptr error;
    const size_t columnCount = columns_.size();
    for (size_t column = 0; column < columnCount; ++column) {
        if (!columns_[column].isBlob) {
            continue;
        }
        for (size_t row = 0; row < static_cast<size_t>(recordCount_); ++row) {
            const std::uint32_t offset = cells_[row * columnCount + column];
            if (offset == kNullCell) {
                continue;
            }
            std::uint32_t index;
            std::memcpy(&index, arena_.data() + offset, sizeof index);
            Blob& blob = blobs_[index];
            if (blob.loaded || blob.error) {
                continue;
            }
            if (error) {
                // After one failure (a lost connection, mostly) the others are not tried: asking for any of
                // them raises that error.
                blob.error = error;
                continue;
            }
            try {
                LoadBlob(static_cast<int>(column), blob);
            } catch (...) {
                error = std::current_exception();
                blob.error = error;
            }
        }
    }
    // From here LoadBlob refuses, so a blob not loaded above holds either its content or its
    // error.
    blobTransaction_ = nullptr;
}
