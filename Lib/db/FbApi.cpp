/*
 * Holds the shared Firebird plumbing. The master and util interfaces are fetched once, and error
 * text and isc codes are read from a client exception's status vector. Raise rethrows a client
 * error after sorting connection loss from statement failure. A caller that catches FbException
 * hands it to Raise, which never returns.
 */
#include "FbApi.h"

#include <ibase.h>

#include <algorithm>
#include <array>
#include <vector>

#include "FbConnection.h"
#include "FbEngineError.h"
#include "XOException.h"

namespace fbapi {

Firebird::IMaster* Master() {
    // A function-local static, so the client is asked only on the first call.
    static Firebird::IMaster* master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil* Util() {
    // The first call here also fetches the master interface through Master().
    static Firebird::IUtil* util = Master()->getUtilInterface();
    return util;
}

// Starts with no initial buffer; a failure throws through st's wrapper.
XpbBuilder::XpbBuilder(Status& st, unsigned kind) : b_(Util()->getXpbBuilder(st.get(), kind, nullptr, 0)) {}

std::string ErrorText(const Firebird::FbException& e) {
    std::vector<char> buf(4096);
    Util()->formatStatus(buf.data(), static_cast<unsigned>(buf.size()), e.getStatus());
    std::string text(buf.data());
    // Trailing newlines, carriage returns and spaces are stripped, so "msg\n" becomes "msg".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

std::vector<long> ErrorCodes(const Firebird::FbException& e) {
    std::vector<long> codes;
    const ISC_STATUS* v = e.getStatus()->getErrors();
    // The vector is a list of (kind, value) pairs, strings and numbers as arguments, ended by isc_arg_end.
    while (v != nullptr && *v != isc_arg_end) {
        const ISC_STATUS kind = v[0];
        if (kind == isc_arg_gds) {
            codes.push_back(static_cast<long>(v[1]));
        }
        // A cstring argument holds a length and a pointer, so it takes three slots; every other
        // kind takes two.
        v += kind == isc_arg_cstring ? 3 : 2;
    }
    return codes;
}

bool HasError(const Firebird::FbException& e, long code) {
    const std::vector<long> codes = ErrorCodes(e);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

namespace {

// Error codes that mean the connection is gone rather than that a statement failed.
bool IsConnectionLost(const Firebird::FbException& e) {
    // Any one of these codes anywhere in the vector counts as a lost connection.
    for (long code : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
                      isc_conn_lost, isc_att_shutdown, isc_shutdown}) {
        if (HasError(e, code)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Raise(const Firebird::FbException& e) {
    const std::string text = ErrorText(e);
    // This check comes first, so an error holding a lost-connection code among other codes becomes
    // TFbConnectionLost.
    if (IsConnectionLost(e)) {
        throw TFbConnectionLost(text);
    }
    throw TFbEngineError(text, text, ErrorCodes(e),
                         static_cast<int>(isc_sqlcode(e.getStatus()->getErrors())));
}

}  // namespace fbapi
