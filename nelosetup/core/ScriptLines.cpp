#include "ScriptLines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

#include "Win1252.h"

std::string TrimBlanks(const std::string& text) {
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isBlank).base();
    return std::string(first, last);
}

std::optional<std::string> StatementFromLine(const std::string& line) {
    std::string statement = TrimBlanks(line);
    if (statement.empty() || statement.find("/*") != std::string::npos || statement.starts_with("--")) {
        return std::nullopt;
    }
    if (statement.back() == ';') {
        statement.pop_back();
    }
    return statement;
}

bool IsDdlStatement(const std::string& statement) {
    static constexpr std::array<const char*, 6> ddlWords = {"CREATE",   "ALTER",   "DROP",
                                                            "RECREATE", "DECLARE", "GRANT"};
    std::string first;
    for (char c : TrimBlanks(statement)) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        first += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return std::find(ddlWords.begin(), ddlWords.end(), first) != ddlWords.end();
}

std::string MaskPasswords(const std::string& text) {
    static const std::regex password(R"((\bPASSWORD\s+)'(?:[^']|'')*'?)", std::regex::icase);
    return std::regex_replace(text, password, "$1'***'");
}

std::vector<std::string> SplitScriptText(const std::string& contents) {
    std::string text = contents;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    } else if (!IsValidUtf8(text)) {
        text = Win1252ToUtf8(text);
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (end < text.size() || !line.empty()) {
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}
