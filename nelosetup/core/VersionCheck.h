#pragma once

#include <string>

#include "SetupPrompts.h"
#include "SetupSession.h"

inline constexpr const char* VersionQuery = "select * from neloversie";
inline constexpr const char* QuestionDatabaseReady =
    "De database is al gereed, wilt u toch het script uitvoeren?";
inline constexpr const char* MessageWrongVersion =
    "De database is al vol, maar wel verkeerde versie, %s ipv %s";
inline constexpr const char* MessageNoVersionTable =
    "De versie van de database kan niet worden gelezen uit de tabel NELOVERSIE. De melding is \n";
inline constexpr const char* UserTableCountQuery =
    "select count(*) as AANTAL from rdb$relations where coalesce(rdb$system_flag, 0) = 0";

// Decides whether the script may run on the connected database: an empty version table allows it, the
// wizard's own version asks first, another version refuses. A database without any table of its own is new
// and allows it too; on any other database a failing version query raises.
bool ControleerVersie(ISetupSession& session, const std::string& ownVersion, ISetupPrompts& prompts);
