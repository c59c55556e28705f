/*
 * Classifies setup script statements by their first word (DDL, or a commit or SET TRANSACTION) and
 * hides quoted password literals in text. All checks work byte by byte.
 */
#include "ScriptLines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

std::string TrimBlanks(const std::string& text) {
    // Any byte up to space counts as blank, control characters included; bytes above 127 do not.
    // An all-blank text gives an empty result.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isBlank).base();
    return std::string(first, last);
}

namespace {

// The statement's first word in capitals.
std::string FirstWord(const std::string& statement) {
    // Collects letters only up to the first other character, so "create_x" gives CREATE and "
    // drop table" gives DROP.
    std::string first;
    for (char c : TrimBlanks(statement)) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        first += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return first;
}

}  // namespace

bool IsDdlStatement(const std::string& statement) {
    static constexpr std::array<const char*, 6> ddlWords = {"CREATE",   "ALTER",   "DROP",
                                                            "RECREATE", "DECLARE", "GRANT"};
    const std::string first = FirstWord(statement);
    // An empty first word, as for a blank statement or one starting with a symbol, matches none.
    return std::find(ddlWords.begin(), ddlWords.end(), first) != ddlWords.end();
}

bool IsCommitStatement(const std::string& statement) {
    const std::string first = FirstWord(statement);
    if (first == "COMMIT") {
        return true;
    }
    if (first != "SET") {
        return false;
    }
    // Skips the three letters of SET and checks the next word: "set  transaction read" leaves
    // "transaction read", whose first word matches.
    const std::string rest = TrimBlanks(TrimBlanks(statement).substr(3));
    return FirstWord(rest) == "TRANSACTION";
}

namespace {

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool StartsWithPasswordWord(const std::string& text, std::size_t at) {
    static constexpr std::string_view word = "PASSWORD";
    // The word must not follow a letter, digit or underscore, so DB_PASSWORD is left alone; the
    // caller checks what comes after it.
    if (at + word.size() > text.size() || (at > 0 && IsWordChar(text[at - 1]))) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (std::toupper(static_cast<unsigned char>(text[at + k])) != word[k]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A single pass over the text (no regular expression: its backtracking recursed once per character and
// overflowed the stack on a long literal). After the word PASSWORD and blanks, the quoted literal, with
// doubled quotes inside and an optional closing quote, becomes '***'.
std::string MaskPasswords(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!StartsWithPasswordWord(text, i)) {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t j = i + 8;
        while (j < text.size() && IsSpace(text[j])) {
            ++j;
        }
        // At least one blank must separate the word from the opening quote. Otherwise only the
        // current character is copied and the scan moves on.
        if (j == i + 8 || j >= text.size() || text[j] != '\'') {
            out.push_back(text[i++]);
            continue;
        }
        // Copies the word and its blanks unchanged, so only the literal is replaced.
        out.append(text, i, j - i);
        std::size_t k = j + 1;
        while (k < text.size()) {
            if (text[k] != '\'') {
                ++k;
            } else if (k + 1 < text.size() && text[k + 1] == '\'') {
                // A doubled quote stays inside the literal: in 'it''s' both quotes are skipped and
                // the scan stops at the last one.
                k += 2;
            } else {
                break;
            }
        }
        // An unclosed literal runs to the end of the text and is still masked.
        if (k < text.size()) {
            ++k;  // the closing quote
        }
        out += "'***'";
        i = k;
    }
    return out;
}
