#include "DatabaseReadCheck.h"

#include <exception>
#include <sstream>
#include <string>

#include <ibase.h>

#include "FbEngineError.h"

namespace {

// A table name as a quoted identifier: any double quote in it doubled.
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

}  // namespace

void ReadEveryTable(ISetupSession& session) {
    // The tables with rows of their own: no system tables, views or external files.
    std::string names;
    try {
        names = session
                    .FirstRowField(
                        "SELECT LIST(TRIM(RDB$RELATION_NAME), ASCII_CHAR(10)) AS NAMEN "
                        "FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                        "AND RDB$VIEW_BLR IS NULL AND RDB$EXTERNAL_FILE IS NULL",
                        "NAMEN")
                    .value_or("");
    } catch (const std::exception& e) {
        RaiseDatabaseError("De lijst van tabellen kon niet uit de database worden gelezen.", e);
    }
    std::istringstream lines(names);
    for (std::string table; std::getline(lines, table);) {
        if (table.empty()) {
            continue;
        }
        try {
            session.FirstRowField("SELECT COUNT(*) AS AANTAL FROM " + Quoted(table), "AANTAL");
        } catch (const TFbEngineError& e) {
            // A table this user may not read is a matter of rights, not of a damaged file.
            if (!e.HasCode(isc_no_priv)) {
                RaiseDatabaseError("De tabel " + table + " kon niet worden gelezen.", e);
            }
        } catch (const std::exception& e) {
            RaiseDatabaseError("De tabel " + table + " kon niet worden gelezen.", e);
        }
    }
}
