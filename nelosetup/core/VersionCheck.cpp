#include "VersionCheck.h"

#include "Format.h"
#include "XOException.h"

namespace {

// A database that holds no tables of its own at all is brand new: the script is what fills it.
bool IsBrandNew(ISetupSession& session) {
    try {
        return session.FirstRowField(UserTableCountQuery, "AANTAL").value_or("0") == "0";
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool ControleerVersie(ISetupSession& session, const std::string& ownVersion, ISetupPrompts& prompts) {
    std::optional<std::string> databaseVersion;
    try {
        databaseVersion = session.FirstRowField(VersionQuery, "VERSIENUMMER");
    } catch (const std::exception& e) {
        if (IsBrandNew(session)) {
            return true;
        }
        throw XOException(std::string(MessageNoVersionTable) + e.what());
    }
    if (!databaseVersion) {
        return true;
    }
    if (*databaseVersion == ownVersion) {
        return prompts.ConfirmRerun(QuestionDatabaseReady);
    }
    return prompts.WrongVersion(Format(MessageWrongVersion, *databaseVersion, ownVersion));
}
