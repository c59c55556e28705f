/*
 * Replays a list of sent statements straight through the Firebird OO API and times it, giving a
 * baseline without any layer of our own. State owns the master, the status, the attachment, one
 * read-committed transaction and a most-recently-used cache of prepared statements. Run empties
 * that cache, then for each statement calls Prepare, Bind when it has parameters, and either opens
 * a cursor or executes it. Every fetched row goes through ReadRow, which reads each column into a
 * running sum kept in g_sink. Any FbException from the client is turned into a std::runtime_error
 * that carries the formatted status text.
 */
#include "RawReplay.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <stdexcept>

using namespace Firebird;

namespace {

// Most statements the cache holds. When a new text arrives and the cache is full, the least
// recently used statement is freed first, so the cache never holds more than seven.
constexpr std::size_t kPreparedKept = 7;
// Day number of 30-12-1899 in the server's day count, for the day numbers of date parameters.
constexpr int kDayZero = 15018;
// ISC_TIME counts ten-thousandths of a second, so a day holds 86400 × 10000 = 864,000,000 units.
// The fraction of a day in a date parameter is scaled by this.
constexpr double kTimeUnitsPerDay = 86400.0 * 10000.0;

// Where one output column lies in the row message.
struct Column {
    // SQL type with the low "nullable" bit cleared, so the switch in ReadRow can match the plain
    // SQL_* constants.
    unsigned type;
    unsigned offset;
    // Offset of the column's short null indicator; -1 there means the value is NULL.
    unsigned nullOffset;
    // Byte length of the field; for SQL_TEXT it bounds the trimming of trailing spaces.
    unsigned length;
};

// Releases a client interface when it goes out of scope.
template <typename T>
struct Released {
    // May be null. Code that hands the interface off, for example by a successful close, clears
    // this pointer so it is not released twice.
    T* p;
    ~Released() {
        if (p) {
            p->release();
        }
    }
};

// A prepared statement with its output layout.
struct Statement {
    // Key of the cache: a statement is reused only when its SQL text matches exactly.
    std::string text;
    IStatement* statement = nullptr;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    // Set from FLAG_HAS_CURSOR. Run opens a cursor and fetches when it is set, and calls execute
    // otherwise.
    bool hasCursor = false;
    std::vector<Column> columns;
    // Output message buffer sized to the output metadata's message length. Each fetch or execute
    // overwrites it, and ReadRow reads from it.
    std::vector<unsigned char> row;
};

// Where the values read end up, so that reading them cannot be left out by the compiler.
volatile long long g_sink = 0;

}  // namespace

struct TRawReplay::State {
    // Declaration order matters here: master must exist before status is taken from it, and st
    // wraps status, so these three must stay in this order.
    IMaster* master = fb_get_master_interface();
    IStatus* status = master->getStatus();
    // Turns any error status into a thrown FbException, so the calls below need no return-code
    // checks.
    ThrowStatusWrapper st{status};
    IAttachment* attachment = nullptr;
    ITransaction* transaction = nullptr;
    std::deque<Statement> prepared;  // the most recently used first

    // Statements are freed before the transaction commits and the attachment detaches. Errors
    // during that teardown are swallowed. status is disposed last because st still points at it.
    ~State() {
        FreeAll();
        try {
            if (transaction) {
                transaction->commit(&st);
            }
            if (attachment) {
                attachment->detach(&st);
            }
        } catch (const FbException&) {
            // Nothing to report at the end of a measurement.
        }
        status->dispose();
    }

    // Releases every cached statement. Run calls this before timing so that a run never reuses a
    // statement prepared by an earlier run.
    void FreeAll() {
        for (Statement& s : prepared) {
            Free(s);
        }
        prepared.clear();
    }

    // Releases the output metadata, the input metadata and the statement, skipping any that are
    // null. This covers a Statement whose prepare failed partway.
    void Free(Statement& s) {
        if (s.outMeta) {
            s.outMeta->release();
        }
        if (s.inMeta) {
            s.inMeta->release();
        }
        if (s.statement) {
            s.statement->release();
        }
    }

    // Returns the cached statement for text, moving it to the front, or prepares a new one. The
    // returned reference is valid only until the next Prepare or FreeAll, because erasing from the
    // middle of a deque invalidates references.
    Statement& Prepare(const std::string& text) {
        for (auto it = prepared.begin(); it != prepared.end(); ++it) {
            if (it->text == text) {
                // A hit that is already at the front is returned without moving anything. Any
                // other hit is moved out, erased and pushed to the front.
                if (it != prepared.begin()) {
                    Statement s = std::move(*it);
                    prepared.erase(it);
                    prepared.push_front(std::move(s));
                }
                return prepared.front();
            }
        }
        // Example: seven texts A to G are cached with G the most recent and A at the back.
        // Preparing a new text H frees A, and H becomes the front.
        if (prepared.size() == kPreparedKept) {
            Free(prepared.back());
            prepared.pop_back();
        }
        Statement s;
        s.text = text;
        s.statement = attachment->prepare(&st, transaction, static_cast<unsigned>(text.size()), text.c_str(),
                                          SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        // Whether the statement yields a cursor decides between openCursor and execute in Run.
        s.hasCursor = (s.statement->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
        s.inMeta = s.statement->getInputMetadata(&st);
        s.outMeta = s.statement->getOutputMetadata(&st);
        // One buffer per statement, allocated once at prepare time, so fetching rows allocates
        // nothing.
        s.row.resize(s.outMeta->getMessageLength(&st));
        const unsigned count = s.outMeta->getCount(&st);
        for (unsigned i = 0; i < count; ++i) {
            // Clearing bit 0 removes the nullable flag from the type. The null offset is recorded
            // for every column regardless.
            s.columns.push_back({s.outMeta->getType(&st, i) & ~1u, s.outMeta->getOffset(&st, i),
                                 s.outMeta->getNullOffset(&st, i), s.outMeta->getLength(&st, i)});
        }
        prepared.push_front(std::move(s));
        return prepared.front();
    }

    // The input message with the parameters typed as they were set.
    void Bind(Statement& s, const std::vector<TFbParam>& params, std::vector<unsigned char>& buf,
              Released<IMessageMetadata>& in) {
        // Starts from the statement's own input metadata and overrides each parameter's type to
        // match how the value was set. A Null parameter keeps the statement's type and only gets
        // its null flag. The builder is released on scope exit.
        Released<IMetadataBuilder> b{s.inMeta->getBuilder(&st)};
        IMetadataBuilder* builder = b.p;
        for (unsigned i = 0; i < params.size(); ++i) {
            const TFbParam& p = params[i];
            switch (p.ValueKind()) {
                case TFbParam::Kind::Null:
                    break;
                case TFbParam::Kind::Text:
                    // The "+ 1" marks the parameter nullable, so the message gets a null indicator
                    // for it. The length is the exact text length in bytes.
                    builder->setType(&st, i, SQL_VARYING + 1);
                    builder->setLength(&st, i, static_cast<unsigned>(p.Text().size()));
                    break;
                case TFbParam::Kind::Blob:
                    builder->setType(&st, i, SQL_BLOB + 1);
                    break;
                case TFbParam::Kind::Integer:
                    builder->setType(&st, i, SQL_INT64 + 1);
                    builder->setScale(&st, i, 0);
                    builder->setLength(&st, i, sizeof(ISC_INT64));
                    break;
                case TFbParam::Kind::Float:
                    builder->setType(&st, i, SQL_DOUBLE + 1);
                    builder->setScale(&st, i, 0);
                    builder->setLength(&st, i, sizeof(double));
                    break;
                case TFbParam::Kind::DateTime:
                    builder->setType(&st, i, SQL_TIMESTAMP + 1);
                    builder->setLength(&st, i, sizeof(ISC_TIMESTAMP));
                    break;
            }
        }
        // The built metadata is handed to the caller's Released, which releases it after the
        // execute or cursor that uses it.
        in.p = builder->getMetadata(&st);
        IMessageMetadata* meta = in.p;
        // The message is zero-filled, so fields that are NULL stay at zero bytes.
        buf.assign(meta->getMessageLength(&st), 0);
        for (unsigned i = 0; i < params.size(); ++i) {
            const TFbParam& p = params[i];
            unsigned char* field = buf.data() + meta->getOffset(&st, i);
            auto* nullFlag = reinterpret_cast<short*>(buf.data() + meta->getNullOffset(&st, i));
            *nullFlag = p.IsNull() ? -1 : 0;
            switch (p.ValueKind()) {
                case TFbParam::Kind::Null:
                    break;
                case TFbParam::Kind::Text: {
                    // A VARYING field is a 2-byte length followed by the bytes; the length is
                    // stored in host byte order.
                    const auto len = static_cast<unsigned short>(p.Text().size());
                    std::memcpy(field, &len, sizeof len);
                    std::memcpy(field + sizeof len, p.Text().data(), len);
                    break;
                }
                case TFbParam::Kind::Blob: {
                    ISC_QUAD id{};
                    // The blob is created inside the replay transaction. Its id is filled in by
                    // createBlob and then copied into the message as the parameter value.
                    Released<IBlob> blob{attachment->createBlob(&st, transaction, &id, 0, nullptr)};
                    constexpr std::size_t kSegment = 32768;
                    for (std::size_t pos = 0; pos < p.Text().size(); pos += kSegment) {
                        const std::size_t len = std::min(kSegment, p.Text().size() - pos);
                        // Example: 70,000 bytes are written as segments of 32768, 32768 and 4464.
                        blob.p->putSegment(&st, static_cast<unsigned>(len), p.Text().data() + pos);
                    }
                    blob.p->close(&st);
                    // A successful close releases the interface, so the pointer is cleared to keep
                    // Released from releasing it again. If putSegment throws, Released still
                    // releases the open blob.
                    blob.p = nullptr;
                    std::memcpy(field, &id, sizeof id);
                    break;
                }
                case TFbParam::Kind::Integer: {
                    const std::int64_t v = p.Integer();
                    std::memcpy(field, &v, sizeof v);
                    break;
                }
                case TFbParam::Kind::Float: {
                    const double v = p.Number();
                    std::memcpy(field, &v, sizeof v);
                    break;
                }
                case TFbParam::Kind::DateTime: {
                    // A date parameter is a day count with a fraction. Example: 45000.25 gives
                    // date 45000 + 15018 = 60018 and time 0.25 × 864,000,000 = 216,000,000 units.
                    const double days = std::floor(p.Number());
                    ISC_TIMESTAMP ts{};
                    ts.timestamp_date = static_cast<ISC_DATE>(static_cast<long>(days) + kDayZero);
                    ts.timestamp_time =
                        static_cast<ISC_TIME>(std::llround((p.Number() - days) * kTimeUnitsPerDay));
                    std::memcpy(field, &ts, sizeof ts);
                    break;
                }
            }
        }
    }

    // Reads every column of the current row into a value of its own.
    long ReadRow(const Statement& s, std::string& text) {
        // Every non-null value is folded into this sum so that each read has a visible effect.
        // text is a buffer reused across rows and columns.
        long long sum = 0;
        const unsigned char* row = s.row.data();
        for (const Column& c : s.columns) {
            // NULL columns are skipped, but they are still counted in the value total that is
            // returned.
            if (*reinterpret_cast<const short*>(row + c.nullOffset) == -1) {
                continue;
            }
            const unsigned char* data = row + c.offset;
            switch (c.type) {
                case SQL_SHORT:
                    sum += *reinterpret_cast<const short*>(data);
                    break;
                case SQL_LONG:
                    sum += *reinterpret_cast<const ISC_LONG*>(data);
                    break;
                case SQL_INT64:
                    sum += *reinterpret_cast<const ISC_INT64*>(data);
                    break;
                case SQL_FLOAT:
                    // Floating values are truncated to whole numbers before adding, which is
                    // enough to keep the read alive.
                    sum += static_cast<long long>(*reinterpret_cast<const float*>(data));
                    break;
                case SQL_DOUBLE:
                    sum += static_cast<long long>(*reinterpret_cast<const double*>(data));
                    break;
                case SQL_TIMESTAMP: {
                    const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(data);
                    sum += ts->timestamp_date + ts->timestamp_time;
                    break;
                }
                case SQL_TYPE_DATE:
                    sum += *reinterpret_cast<const ISC_DATE*>(data);
                    break;
                case SQL_TYPE_TIME:
                    sum += *reinterpret_cast<const ISC_TIME*>(data);
                    break;
                case SQL_TEXT: {
                    std::size_t len = c.length;
                    // CHAR values come space-padded to the column's length. Example: "ab" in a
                    // CHAR(5) contributes 2.
                    while (len > 0 && data[len - 1] == ' ') {
                        --len;
                    }
                    text.assign(reinterpret_cast<const char*>(data), len);
                    sum += static_cast<long long>(text.size());
                    break;
                }
                case SQL_VARYING: {
                    unsigned short len = 0;
                    std::memcpy(&len, data, sizeof len);
                    text.assign(reinterpret_cast<const char*>(data) + sizeof len, len);
                    sum += static_cast<long long>(text.size());
                    break;
                }
                case SQL_BLOB: {
                    ISC_QUAD id;
                    std::memcpy(&id, data, sizeof id);
                    Released<IBlob> blob{attachment->openBlob(&st, transaction, &id, 0, nullptr)};
                    text.clear();
                    // Segments are read into a 65535-byte chunk. The loop ends on the first result
                    // other than OK or SEGMENT, which includes the end of the blob.
                    char chunk[65535];
                    for (;;) {
                        unsigned got = 0;
                        const int rc = blob.p->getSegment(&st, sizeof chunk, chunk, &got);
                        if (rc != IStatus::RESULT_OK && rc != IStatus::RESULT_SEGMENT) {
                            break;
                        }
                        text.append(chunk, got);
                    }
                    // As in Bind, close releases the interface on success, so the pointer is
                    // cleared.
                    blob.p->close(&st);
                    blob.p = nullptr;
                    sum += static_cast<long long>(text.size());
                    break;
                }
                default:
                    // For any type not listed, only the first byte of the field is read.
                    sum += *data;
                    break;
            }
        }
        g_sink = g_sink + sum;
        // Returns the number of columns, NULL ones included, which Run adds to values_.
        return static_cast<long>(s.columns.size());
    }
};

// If anything throws after state_ is built, the unique_ptr member is destroyed, and State's
// destructor commits and detaches whatever was already opened.
TRawReplay::TRawReplay(const std::string& target, const std::string& user, const std::string& password)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    try {
        IXpbBuilder* dpb = s.master->getUtilInterface()->getXpbBuilder(&s.st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&s.st, isc_dpb_user_name, user.c_str());
        // An empty password is not sent at all.
        if (!password.empty()) {
            dpb->insertString(&s.st, isc_dpb_password, password.c_str());
        }
        dpb->insertString(&s.st, isc_dpb_lc_ctype, "UTF8");
        IProvider* provider = s.master->getDispatcher();
        s.attachment = provider->attachDatabase(&s.st, target.c_str(), dpb->getBufferLength(&s.st),
                                                dpb->getBuffer(&s.st));
        // The dispatcher is needed only to attach, so it is released right after.
        provider->release();
        dpb->dispose();
        IXpbBuilder* tpb = s.master->getUtilInterface()->getXpbBuilder(&s.st, IXpbBuilder::TPB, nullptr, 0);
        // The transaction is read committed with record versions and no waiting on locks, so a
        // locked row raises an error instead of blocking the run.
        tpb->insertTag(&s.st, isc_tpb_read_committed);
        tpb->insertTag(&s.st, isc_tpb_rec_version);
        tpb->insertTag(&s.st, isc_tpb_nowait);
        s.transaction =
            s.attachment->startTransaction(&s.st, tpb->getBufferLength(&s.st), tpb->getBuffer(&s.st));
        tpb->dispose();
    } catch (const FbException& e) {
        char text[1024];
        s.master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        throw std::runtime_error(std::string("raw replay: ") + text);
    }
}

TRawReplay::~TRawReplay() = default;

double TRawReplay::Run(const std::vector<TFbSentStatement>& statements) {
    State& s = *state_;
    // The counters are reset before the run; if an error is thrown partway, they keep the partial
    // totals.
    rows_ = 0;
    values_ = 0;
    std::vector<unsigned char> input;
    std::string text;
    // A run prepares its statements itself, as the calculation it replays did when it ran: nothing prepared
    // by an earlier run is reused.
    s.FreeAll();
    // Timing starts after FreeAll, so it includes every prepare, bind, execute, fetch and read,
    // but not the freeing of the previous run's statements.
    const auto start = std::chrono::steady_clock::now();
    try {
        for (const TFbSentStatement& sent : statements) {
            Statement& stmt = s.Prepare(sent.Sql);
            // Stays null for a statement without parameters. inMeta is then null, and no input
            // message is passed.
            Released<IMessageMetadata> in{nullptr};
            if (!sent.Params.empty()) {
                s.Bind(stmt, sent.Params, input, in);
            }
            IMessageMetadata* inMeta = in.p;
            if (stmt.hasCursor) {
                Released<IResultSet> cursor{stmt.statement->openCursor(
                    &s.st, s.transaction, inMeta, inMeta ? input.data() : nullptr, stmt.outMeta, 0)};
                // Fetches until fetchNext reports anything but OK, normally NO_DATA at the end.
                // Each row counts once, and each of its columns counts once.
                while (cursor.p->fetchNext(&s.st, stmt.row.data()) == IStatus::RESULT_OK) {
                    ++rows_;
                    values_ += s.ReadRow(stmt, text);
                }
                cursor.p->close(&s.st);
                // The cursor is released by its successful close.
                cursor.p = nullptr;
            } else {
                // A non-cursor statement with output columns, such as a procedure that returns
                // values, produces exactly one row into stmt.row.
                const bool hasOutput = !stmt.columns.empty();
                stmt.statement->execute(&s.st, s.transaction, inMeta, inMeta ? input.data() : nullptr,
                                        hasOutput ? stmt.outMeta : nullptr,
                                        hasOutput ? stmt.row.data() : nullptr);
                if (hasOutput) {
                    ++rows_;
                    values_ += s.ReadRow(stmt, text);
                }
            }
        }
    } catch (const FbException& e) {
        char message[1024];
        s.master->getUtilInterface()->formatStatus(message, sizeof message, e.getStatus());
        throw std::runtime_error(std::string("raw replay: ") + message);
    }
    // Elapsed wall time in milliseconds, from a steady clock.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
