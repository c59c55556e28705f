#include "RtfDocument.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "FileBytes.h"
#include "XOException.h"

namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Groups that start with one of these control words hold no body text.
constexpr std::array<std::string_view, 58> kSkippedDestinations = {"fonttbl",
                                                                   "colortbl",
                                                                   "stylesheet",
                                                                   "info",
                                                                   "pict",
                                                                   "listtable",
                                                                   "listoverridetable",
                                                                   "revtbl",
                                                                   "rsidtbl",
                                                                   "generator",
                                                                   "xmlnstbl",
                                                                   "themedata",
                                                                   "colorschememapping",
                                                                   "datastore",
                                                                   "latentstyles",
                                                                   "object",
                                                                   "objdata",
                                                                   "fldinst",
                                                                   "header",
                                                                   "headerl",
                                                                   "headerr",
                                                                   "headerf",
                                                                   "footer",
                                                                   "footerl",
                                                                   "footerr",
                                                                   "footerf",
                                                                   "footnote",
                                                                   "annotation",
                                                                   "atnid",
                                                                   "atnauthor",
                                                                   "pntext",
                                                                   "pntxta",
                                                                   "pntxtb",
                                                                   "listtext",
                                                                   "bkmkstart",
                                                                   "bkmkend",
                                                                   "filetbl",
                                                                   "author",
                                                                   "title",
                                                                   "subject",
                                                                   "operator",
                                                                   "keywords",
                                                                   "comment",
                                                                   "doccomm",
                                                                   "shpinst",
                                                                   "nonshppict",
                                                                   "blipuid",
                                                                   "sp",
                                                                   "sn",
                                                                   "sv",
                                                                   "template",
                                                                   "userprops",
                                                                   "xe",
                                                                   "tc",
                                                                   "txe",
                                                                   "pgdsctbl",
                                                                   "mmathPr",
                                                                   "shp"};

bool IsSkippedDestination(std::string_view name) {
    return std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), name) !=
           kSkippedDestinations.end();
}

struct WordParts {
    std::string_view name;
    bool hasParam = false;
    int param = 0;
};

WordParts SplitWord(std::string_view token) {
    WordParts w;
    std::size_t i = 1;
    while (i < token.size() && IsAlpha(token[i])) {
        ++i;
    }
    w.name = token.substr(1, i - 1);
    std::size_t j = i;
    bool negative = false;
    if (j < token.size() && token[j] == '-') {
        negative = true;
        ++j;
    }
    std::size_t k = j;
    while (k < token.size() && IsDigit(token[k])) {
        ++k;
    }
    if (k > j) {
        w.hasParam = true;
        long value = 0;
        std::from_chars(token.data() + j, token.data() + k, value);
        w.param = static_cast<int>(negative ? -value : value);
    }
    return w;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

char32_t WordChar(std::string_view name) {
    if (name == "par" || name == "sect" || name == "page" || name == "row" || name == "line") {
        return U'\n';
    }
    if (name == "tab" || name == "cell") {
        return U'\t';
    }
    if (name == "emdash") {
        return 0x2014;
    }
    if (name == "endash") {
        return 0x2013;
    }
    if (name == "lquote") {
        return 0x2018;
    }
    if (name == "rquote") {
        return 0x2019;
    }
    if (name == "ldblquote") {
        return 0x201C;
    }
    if (name == "rdblquote") {
        return 0x201D;
    }
    if (name == "bullet") {
        return 0x2022;
    }
    if (name == "emspace") {
        return 0x2003;
    }
    if (name == "enspace") {
        return 0x2002;
    }
    return 0;
}

}  // namespace

TRtfDocument::TRtfDocument(std::string path) : path_(std::move(path)) {
    src_ = ReadFileBytes(path_);
    if (!src_.starts_with("{\\rtf")) {
        throw XOException("Het bestand '" + path_ + "' is geen RTF-document");
    }
    Parse();
}

TRtfDocument TRtfDocument::FromBytes(std::string bytes) {
    TRtfDocument doc;
    doc.src_ = std::move(bytes);
    doc.Parse();
    return doc;
}

void TRtfDocument::Parse() {
    Tokenize();
    Analyse();
}

void TRtfDocument::Tokenize() {
    tokens_.clear();
    const std::size_t n = src_.size();
    std::size_t i = 0;
    auto push = [this](std::size_t b, std::size_t e, TokenKind k) { tokens_.push_back({b, e, k}); };
    while (i < n) {
        char c = src_[i];
        if (c == '{') {
            push(i, i + 1, TokenKind::GroupOpen);
            ++i;
        } else if (c == '}') {
            push(i, i + 1, TokenKind::GroupClose);
            ++i;
        } else if (c == '\r' || c == '\n') {
            push(i, i + 1, TokenKind::Ignorable);
            ++i;
        } else if (c == '\\' && i + 1 < n) {
            char d = src_[i + 1];
            if (IsAlpha(d)) {
                std::size_t j = i + 1;
                while (j < n && IsAlpha(src_[j])) {
                    ++j;
                }
                if (j < n && (src_[j] == '-' || IsDigit(src_[j]))) {
                    ++j;
                    while (j < n && IsDigit(src_[j])) {
                        ++j;
                    }
                }
                if (j < n && src_[j] == ' ') {
                    ++j;
                }
                push(i, j, TokenKind::Word);
                WordParts w = SplitWord(std::string_view(src_).substr(i, j - i));
                i = j;
                if (w.name == "bin" && w.param > 0) {
                    std::size_t end = std::min(n, i + static_cast<std::size_t>(w.param));
                    push(i, end, TokenKind::Binary);
                    i = end;
                }
            } else if (d == '\'' && i + 3 < n && HexValue(src_[i + 2]) >= 0 && HexValue(src_[i + 3]) >= 0) {
                push(i, i + 4, TokenKind::Hex);
                i += 4;
            } else {
                push(i, i + 2, TokenKind::Symbol);
                i += 2;
            }
        } else {
            push(i, i + 1, TokenKind::Text);
            ++i;
        }
    }
}

void TRtfDocument::Analyse() {
    struct State {
        bool ignore = false;
        int uc = 1;
    };
    text_.clear();
    chars_.clear();
    std::vector<State> stack{State{}};
    bool groupStart = false;
    int skip = 0;
    std::size_t uIndex = 0;
    bool skipBelongsToVisible = false;

    for (std::size_t idx = 0; idx < tokens_.size(); ++idx) {
        const Token& t = tokens_[idx];
        std::string_view bytes = std::string_view(src_).substr(t.begin, t.end - t.begin);
        switch (t.kind) {
            case TokenKind::GroupOpen:
                stack.push_back(stack.back());
                groupStart = true;
                skip = 0;
                continue;
            case TokenKind::GroupClose:
                if (stack.size() > 1) {
                    stack.pop_back();
                }
                groupStart = false;
                skip = 0;
                continue;
            case TokenKind::Ignorable:
                continue;
            case TokenKind::Binary:
                groupStart = false;
                continue;
            default:
                break;
        }
        const bool first = groupStart;
        groupStart = false;
        State& s = stack.back();

        if (t.kind == TokenKind::Symbol && bytes[1] == '*' && first) {
            s.ignore = true;
            continue;
        }
        WordParts w;
        if (t.kind == TokenKind::Word) {
            w = SplitWord(bytes);
            if (first && IsSkippedDestination(w.name)) {
                s.ignore = true;
                continue;
            }
            if (w.name == "uc") {
                s.uc = w.hasParam ? std::max(0, w.param) : 1;
                continue;
            }
        }
        if (skip > 0) {
            // Fallback characters of a \u character: they belong to it, so a delete removes them too.
            --skip;
            if (skipBelongsToVisible) {
                chars_[uIndex].lastToken = idx;
            }
            continue;
        }

        char32_t c = 0;
        bool isUnicode = false;
        switch (t.kind) {
            case TokenKind::Text:
                c = bytes[0] == '\t' ? U'\t' : Windows1252ByteToChar(static_cast<unsigned char>(bytes[0]));
                break;
            case TokenKind::Hex:
                c = Windows1252ByteToChar(
                    static_cast<unsigned char>(HexValue(bytes[2]) * 16 + HexValue(bytes[3])));
                break;
            case TokenKind::Symbol:
                switch (bytes[1]) {
                    case '\\':
                    case '{':
                    case '}':
                        c = static_cast<unsigned char>(bytes[1]);
                        break;
                    case '~':
                        c = 0xA0;
                        break;
                    case '_':
                        c = 0x2011;
                        break;
                    case '\n':
                    case '\r':
                        c = U'\n';
                        break;
                    default:
                        break;
                }
                break;
            case TokenKind::Word:
                if (w.name == "u" && w.hasParam) {
                    c = static_cast<char32_t>(w.param < 0 ? w.param + 65536 : w.param);
                    isUnicode = true;
                } else {
                    c = WordChar(w.name);
                }
                break;
            default:
                break;
        }
        if (isUnicode) {
            skip = s.uc;
            skipBelongsToVisible = !s.ignore;
        }
        if (c == 0 || s.ignore) {
            continue;
        }
        chars_.push_back({idx, idx, s.uc});
        text_.push_back(c);
        if (isUnicode) {
            uIndex = chars_.size() - 1;
        }
    }
}

std::string TRtfDocument::Escape(const DocChars& text, int uc) const {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\\' || c == U'{' || c == U'}') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c == U'\r') {
            if (i + 1 >= text.size() || text[i + 1] != U'\n') {
                out += "\\par ";
            }
        } else if (c == U'\n') {
            out += "\\par ";
        } else if (c == U'\t') {
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (int b = CharToWindows1252Byte(c); b >= 0x80 && c != 0xA0) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\'";
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0xF]);
        } else if (c == 0xA0) {
            out += "\\~";
        } else if (c < 0x20) {
            continue;
        } else {
            auto writeUnit = [&](unsigned unit) {
                int signedUnit = unit >= 0x8000 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
                out += "\\u" + std::to_string(signedUnit) + ' ';
                out.append(static_cast<std::size_t>(uc), '?');
            };
            if (c > 0xFFFF) {
                char32_t v = c - 0x10000;
                writeUnit(0xD800 + (v >> 10));
                writeUnit(0xDC00 + (v & 0x3FF));
            } else {
                writeUnit(c);
            }
        }
    }
    return out;
}

bool TRtfDocument::ReplaceAll(const std::string& findText, const std::string& replacement) {
    DocChars needle = Utf8ToChars(findText);
    auto found = FindOccurrences(text_, needle);
    if (found.empty()) {
        return false;
    }
    DocChars repl = Utf8ToChars(replacement);
    std::vector<char> deleted(tokens_.size(), 0);
    std::vector<std::pair<std::size_t, std::string>> inserts;
    inserts.reserve(found.size());
    for (std::size_t start : found) {
        for (std::size_t k = start; k < start + needle.size(); ++k) {
            for (std::size_t t = chars_[k].firstToken; t <= chars_[k].lastToken; ++t) {
                deleted[t] = 1;
            }
        }
        inserts.emplace_back(chars_[start].firstToken, Escape(repl, chars_[start].uc));
    }

    std::string out;
    out.reserve(src_.size() + inserts.size() * 16);
    // A control word without its delimiting blank would swallow letters or digits placed right after it, so
    // a blank is put in between where an edit brings text next to such a word.
    bool afterOpenWord = false;
    auto emitText = [&](std::string_view s) {
        if (s.empty()) {
            return;
        }
        if (afterOpenWord && s[0] != '\\' && s[0] != '{' && s[0] != '}' && s[0] != '\r' && s[0] != '\n') {
            out.push_back(' ');
        }
        out.append(s);
        afterOpenWord = false;
    };
    std::size_t next = 0;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        while (next < inserts.size() && inserts[next].first == i) {
            emitText(inserts[next].second);
            ++next;
        }
        if (deleted[i]) {
            continue;
        }
        const Token& t = tokens_[i];
        std::string_view bytes = std::string_view(src_).substr(t.begin, t.end - t.begin);
        if (t.kind == TokenKind::Text) {
            emitText(bytes);
        } else {
            out.append(bytes);
            afterOpenWord = t.kind == TokenKind::Word && bytes.back() != ' ';
        }
    }
    src_ = std::move(out);
    Parse();
    return true;
}

void TRtfDocument::Save() {
    if (!path_.empty()) {
        WriteFileAtomically(path_, src_);
    }
}
