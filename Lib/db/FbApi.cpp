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

void Raise(const Firebird::FbException& e) {
    throw XOException(ErrorText(e));
}

}  // namespace fbapi
