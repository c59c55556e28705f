/*
 * Accepts any value with a character other than space, tab, CR or LF, and otherwise throws an
 * XOException naming the settings file and DatabaseFileKey.
 */
#include "DatabaseFileSetting.h"

#include "XOException.h"

void RequireDatabaseFileSetting(const std::string& iniFileName, const std::string& value) {
    if (value.find_first_not_of(" \t\r\n") != std::string::npos) {
        return;
    }
    throw XOException("Het instellingenbestand " + iniFileName + " noemt geen database: vul bij de sleutel " +
                      DatabaseFileKey + " het pad van het databasebestand in.");
}
