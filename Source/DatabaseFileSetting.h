#pragma once

#include <string>

// The key of nelo.ini that names the database file (with "ipaddress" the file on that server).
inline constexpr const char* DatabaseFileKey = "filename";

// Raises XOException with a Dutch message that names the settings file and the key when the value of the key
// is empty or only blanks: an empty, broken or incomplete settings file is said to be one, instead of failing
// on the connection.
void RequireDatabaseFileSetting(const std::string& iniFileName, const std::string& value);
