#include "FbScript.h"

#include <fstream>
#include <sstream>

#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "XOException.h"

std::vector<std::string> ParseScriptLines(const std::string& text) {
    std::vector<std::string> statements;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto b = line.find_first_not_of(" \t\r\n");
        if (b == std::string::npos) {
            continue;
        }
        const auto e = line.find_last_not_of(" \t\r\n");
        line = line.substr(b, e - b + 1);
        if (line.find("/*") != std::string::npos || line.rfind("--", 0) == 0) {
            continue;
        }
        if (line.back() == ';') {
            line.pop_back();
        }
        if (!line.empty()) {
            statements.push_back(line);
        }
    }
    return statements;
}

std::vector<std::string> ReadScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw XOException("Cannot read script file " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    if (content.rfind("\xEF\xBB\xBF", 0) == 0) {
        content.erase(0, 3);
    }
    return ParseScriptLines(content);
}

void RunScript(TFbConnection& connection, const std::vector<std::string>& statements) {
    TFbTransaction transaction(&connection);
    TFbQuery query(&connection);
    query.SetName("qryScript");
    query.SetTransaction(&transaction);
    for (const auto& statement : statements) {
        try {
            query.SetSQL(statement);
            query.ExecSQL();
            transaction.Commit();
        } catch (const XOException& e) {
            if (transaction.Active()) {
                transaction.Rollback();
            }
            throw XOException("Script statement failed: " + statement + "\n" + e.what());
        }
    }
}
