#include "FbApi.h"

#include <array>
#include <vector>

#include "XOException.h"

namespace fbapi {

Firebird::IMaster* Master() {
    static Firebird::IMaster* master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil* Util() {
    static Firebird::IUtil* util = Master()->getUtilInterface();
    return util;
}

XpbBuilder::XpbBuilder(Status& st, unsigned kind) : b_(Util()->getXpbBuilder(st.get(), kind, nullptr, 0)) {}

std::string ErrorText(const Firebird::FbException& e) {
    std::vector<char> buf(4096);
    Util()->formatStatus(buf.data(), static_cast<unsigned>(buf.size()), e.getStatus());
    std::string text(buf.data());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

bool HasError(const Firebird::FbException& e, long code) {
    const ISC_STATUS* v = e.getStatus()->getErrors();
    // The vector is a list of (kind, value) pairs, strings and numbers as arguments, ended by isc_arg_end.
    while (v != nullptr && *v != isc_arg_end) {
        const ISC_STATUS kind = v[0];
        if (kind == isc_arg_gds && v[1] == code) {
            return true;
        }
        v += kind == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

void Raise(const Firebird::FbException& e) {
    throw XOException(ErrorText(e));
}

}  // namespace fbapi
