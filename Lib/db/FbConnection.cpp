/*
 * Opens, creates, drops and closes one Firebird attachment, and keeps the lists of queries and
 * transactions that depend on it. Attach checks the database name and character set first. It then
 * builds a parameter buffer and picks the in-process engine or the remote provider by the target's
 * form, and turns engine failures into Dutch messages with the original nested. Disconnect and
 * DropDatabase take the attachment through TakeAttachment, which closes the queries and tells the
 * transactions before attachment_ is cleared. The destructor detaches and then cuts every
 * registered query and transaction loose from this object.
 */
#include "FbConnection.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "FbApi.h"
#include "FbCharSet.h"
#include "FbEngineError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "Format.h"
#include "Win1252.h"
#include "XOException.h"

using namespace Firebird;

namespace {
// Casting each byte to unsigned char keeps bytes above 127 valid arguments for std::toupper;
// "win1252" becomes "WIN1252".
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
}  // namespace

TFbConnection::TFbConnection() = default;

// Disconnect runs first, so its TakeAttachment still closes the registered queries; the loops
// below then reach whatever is still registered.
TFbConnection::~TFbConnection() {
    try {
        Disconnect();
    } catch (...) {
        // A destructor cannot report; the attachment is gone either way.
    }
    // The loops walk copies of the lists, so a callee that unregisters itself does not disturb the
    // iteration.
    for (TFbQuery* q : std::vector<TFbQuery*>(queries_)) {
        q->ConnectionGone();
    }
    for (TFbTransaction* t : std::vector<TFbTransaction*>(transactions_)) {
        t->SetConnection(nullptr);
    }
}

// Examples: "nelo.fdb" and "C:\data\nelo.fdb" are embedded. "server:/data/nelo.fdb" has its colon
// at 6 and starts with 's', so it goes to a server. "/data/a:b.fdb" is embedded because it starts
// with '/'. An empty target has no colon and counts as embedded.
bool TFbConnection::IsEmbeddedTarget(const std::string& target) {
    const auto colon = target.find(':');
    if (colon == std::string::npos) {
        return true;
    }
    // "C:\data\nelo.fdb" or "C:/data/nelo.fdb": a drive letter, not a host.
    if (colon == 1 && target.size() > 2 && (target[2] == '\\' || target[2] == '/')) {
        return true;
    }
    // A Unix path whose file name holds a colon.
    return target.front() == '/';
}

bool TFbConnection::IsEmbedded() const {
    return IsEmbeddedTarget(database_);
}

// UseUnicode wins over any CharSet; otherwise the set is upper-cased, so "win1252" is checked and
// sent as "WIN1252".
std::string TFbConnection::EffectiveCharSet() const {
    if (useUnicode_ || charSet_.empty()) {
        return "UTF8";
    }
    return Upper(charSet_);
}

// convertWin1252_ is set by Attach for WIN1252 and ISO8859_1 only; UTF8, UNICODE_FSS and NONE get
// the UTF-8 text unchanged.
std::string TFbConnection::ToServerText(const std::string& utf8) const {
    return convertWin1252_ ? Utf8ToWin1252(utf8) : utf8;
}

void TFbConnection::SetConnected(bool value) {
    if (value != Connected()) {
        if (value) {
            Connect();
        } else {
            Disconnect();
        }
    }
}

void TFbConnection::Connect() {
    if (!Connected()) {
        // With create false, Attach ignores the page size, forced-writes flag and default
        // character set passed here.
        Attach(false, 0, true, {});
    }
}

void TFbConnection::CreateDatabase(int pageSize, bool forcedWrites, const std::string& defaultCharSet) {
    // Refused on an open connection, since Attach would overwrite attachment_.
    if (Connected()) {
        throw XOException("Cannot create a database on an open connection");
    }
    Attach(true, pageSize, forcedWrites, defaultCharSet);
}

void TFbConnection::Attach(bool create, int pageSize, bool forcedWrites, const std::string& defaultCharSet) {
    // Both checks run before any engine call, so an empty name or a refused character set never
    // reaches the client library.
    if (database_.empty()) {
        throw XOException("Er is geen database opgegeven: de naam van het databasebestand ontbreekt.");
    }
    const bool embedded = IsEmbedded();
    const std::string charset = EffectiveCharSet();
    if (!IsExchangedCharSet(charset)) {
        throw XOException(RefusedCharSetText(charset));
    }
    // Failures of the calls that take &st come out as FbException, which the catch below handles.
    fbapi::Status st;
    try {
        fbapi::XpbBuilder dpb(st, IXpbBuilder::DPB);
        if (!userName_.empty()) {
            dpb->insertString(&st, isc_dpb_user_name, userName_.c_str());
        }
        if (!password_.empty()) {
            dpb->insertString(&st, isc_dpb_password, password_.c_str());
        }
        // The character set sent is the checked, upper-cased one from EffectiveCharSet.
        dpb->insertString(&st, isc_dpb_lc_ctype, charset.c_str());
        // A plain path must open the file in-process and a host:path must go to the server, never the
        // other way round through the client's fall-back providers.
        dpb->insertString(&st, isc_dpb_config, embedded ? "Providers=Engine12" : "Providers=Remote");
        // These items only matter when the file is created: page size, the database's default
        // character set, SQL dialect 3, and forced writes as 1 or 0.
        if (create) {
            dpb->insertInt(&st, isc_dpb_page_size, pageSize);
            dpb->insertString(&st, isc_dpb_set_db_charset, defaultCharSet.c_str());
            dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
            dpb->insertInt(&st, isc_dpb_force_write, forcedWrites ? 1 : 0);
        }
        fbapi::Ref<IProvider> provider(fbapi::Master()->getDispatcher());
        const std::string target = database_;
        if (create) {
            attachment_ =
                provider->createDatabase(&st, target.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        } else {
            attachment_ =
                provider->attachDatabase(&st, target.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        }
    } catch (const FbException& e) {
        // isc_already_opened on an embedded target becomes this message; any other error, or the
        // same code on a server target, takes the general path below.
        if (embedded && fbapi::HasError(e, isc_already_opened)) {
            // The engine's own text names engine instances; the user needs to know who holds the file and
            // what to do about it.
            throw XOException(Format(
                "De database %s is in gebruik door een ander programma. Zonder databaseserver kan maar "
                "één programma tegelijk met de database werken: sluit het andere programma. Werken "
                "meerdere gebruikers tegelijk met de database, dan is de databaseserver nodig "
                "(ipaddress in nelo.ini).",
                database_));
        }
        const std::string failed =
            Format(create ? "De database %s kon niet worden aangemaakt."
                          : "De verbinding met de database %s kon niet worden gemaakt.",
                   database_);
        // The handlers catch what fbapi::Raise throws for e. A lost connection keeps its
        // TFbConnectionLost type with the Dutch sentence put before its text. Anything else goes
        // through RaiseDatabaseError, which keeps engine errors as TFbEngineError. In both cases
        // the raised error stays nested.
        try {
            fbapi::Raise(e);
        } catch (const TFbConnectionLost& lost) {
            std::throw_with_nested(TFbConnectionLost(DatabaseErrorText(failed, lost)));
        } catch (const std::exception& raised) {
            RaiseDatabaseError(failed, raised);
        }
    }
    // Set only after a successful attach; from then on ToServerText converts statement texts to
    // the Windows code page.
    convertWin1252_ = charset == "WIN1252" || charset == "ISO8859_1";
}

// TakeAttachment clears attachment_ before detach is called, so Connected() is already false if
// detach fails; Forget runs only after a successful detach.
void TFbConnection::Disconnect() {
    if (!Connected()) {
        return;
    }
    fbapi::Status st;
    fbapi::Ref<IAttachment> att(TakeAttachment());
    try {
        att->detach(&st);
        att.Forget();
    } catch (const FbException& e) {
        fbapi::Raise(e);
    }
}

// Like Disconnect, but the engine deletes the database file instead of just detaching.
void TFbConnection::DropDatabase() {
    if (!Connected()) {
        throw XOException("Cannot drop a database that is not connected");
    }
    fbapi::Status st;
    fbapi::Ref<IAttachment> att(TakeAttachment());
    try {
        att->dropDatabase(&st);
        att.Forget();
    } catch (const FbException& e) {
        fbapi::Raise(e);
    }
}

// Queries are closed (firing their after-close callbacks) and drop their prepared statements, and
// transactions are told, all while attachment_ still holds the attachment.
IAttachment* TFbConnection::TakeAttachment() {
    for (TFbQuery* q : std::vector<TFbQuery*>(queries_)) {
        q->Close();
        q->ConnectionGone();
    }
    for (TFbTransaction* t : std::vector<TFbTransaction*>(transactions_)) {
        t->ConnectionClosing();
    }
    return std::exchange(attachment_, nullptr);
}

// Registering the same object twice adds two entries; Unregister's std::erase removes all of them.
void TFbConnection::Register(TFbTransaction* t) {
    transactions_.push_back(t);
}
void TFbConnection::Unregister(TFbTransaction* t) {
    std::erase(transactions_, t);
}
void TFbConnection::Register(TFbQuery* q) {
    queries_.push_back(q);
}
void TFbConnection::Unregister(TFbQuery* q) {
    std::erase(queries_, q);
}
// Each query ignores the call unless its current rows were read in t.
void TFbConnection::ReadPendingBlobs(const TFbTransaction* t) {
    for (TFbQuery* q : std::vector<TFbQuery*>(queries_)) {
        q->ReadPendingBlobs(t);
    }
}
