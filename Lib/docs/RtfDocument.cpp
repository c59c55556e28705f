#include "RtfDocument.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <string_view>

#include "FileBytes.h"
#include "XOException.h"

namespace {

// The most fallback characters a \ucN may announce for one \u character. Real documents use 0 to 2; a huge
// N would make every written character carry that many "?" (gigabytes for one character).
constexpr int kMaxFallbackChars = 64;

constexpr bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsTextByte(char c) {
    return c != '\\' && c != '{' && c != '}' && c != '\r' && c != '\n';
}

// The bytes that continue a stretch of plain text: text bytes except NUL, which is no visible character.
constexpr std::array<bool, 256> kPlainTextByte = [] {
    std::array<bool, 256> table{};
    for (int b = 0; b < 256; ++b) {
        table[static_cast<std::size_t>(b)] = b != 0 && IsTextByte(static_cast<char>(b));
    }
    return table;
}();

// Groups that start with one of these control words hold no visible text.
constexpr std::array<std::string_view, 48> kSkippedDestinations = {"fonttbl",    "shprslt",
                                                                   "colortbl",   "stylesheet",
                                                                   "info",       "pict",
                                                                   "listtable",  "listoverridetable",
                                                                   "revtbl",     "rsidtbl",
                                                                   "generator",  "xmlnstbl",
                                                                   "themedata",  "colorschememapping",
                                                                   "datastore",  "latentstyles",
                                                                   "object",     "objdata",
                                                                   "fldinst",    "atnid",
                                                                   "atnauthor",  "pntext",
                                                                   "pntxta",     "pntxtb",
                                                                   "listtext",   "bkmkstart",
                                                                   "bkmkend",    "filetbl",
                                                                   "author",     "title",
                                                                   "subject",    "operator",
                                                                   "keywords",   "comment",
                                                                   "doccomm",    "shpinst",
                                                                   "nonshppict", "blipuid",
                                                                   "sp",         "sn",
                                                                   "sv",         "template",
                                                                   "userprops",  "xe",
                                                                   "tc",         "txe",
                                                                   "pgdsctbl",   "mmathPr"};

bool IsSkippedDestination(std::string_view name) {
    return std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), name) !=
           kSkippedDestinations.end();
}

// The destinations that hold a story of their own, also when they are marked "\*": headers and footers of
// every kind of page, footnotes (endnotes are footnotes with \ftnalt) and comments.
bool StoryDestination(std::string_view name, TStory& story) {
    if (name == "header" || name == "headerl" || name == "headerr" || name == "headerf") {
        story = TStory::Header;
    } else if (name == "footer" || name == "footerl" || name == "footerr" || name == "footerf") {
        story = TStory::Footer;
    } else if (name == "footnote") {
        story = TStory::Footnotes;
    } else if (name == "annotation") {
        story = TStory::Comments;
    } else {
        return false;
    }
    return true;
}

// Groups that change what the text after them in the same group means when they come first.
bool IsDestination(std::string_view name) {
    TStory story = TStory::Body;
    return IsSkippedDestination(name) || StoryDestination(name, story) || name == "shpinst" ||
           name == "shptxt";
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
        // A number too large for the parameter counts as the largest one (the digits may run on for pages).
        long long value = 0;
        if (std::from_chars(token.data() + j, token.data() + k, value).ec != std::errc{} || value > INT_MAX) {
            value = INT_MAX;
        }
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
}

TRtfDocument TRtfDocument::FromBytes(std::string bytes) {
    TRtfDocument doc;
    doc.src_ = std::move(bytes);
    return doc;
}

std::string TRtfDocument::VisibleText(TStory story) const {
    Parse();
    DocChars text;
    for (const CharRun& run : runs_) {
        if (run.story != story) {
            continue;
        }
        if (run.ch != 0) {
            text.push_back(run.ch);
            continue;
        }
        for (std::size_t k = run.begin; k < run.end; ++k) {
            text.push_back(Windows1252ByteToChar(static_cast<unsigned char>(src_[k])));
        }
    }
    return CharsToUtf8(text);
}

void TRtfDocument::Parse() const {
    if (parsed_) {
        return;
    }
    enum class Kind { Word, Symbol, Hex, Text };
    struct State {
        bool ignore = false;
        int uc = 1;
        TStory story = TStory::Body;
        // A shape's instructions: hidden, but the text of a text box in them is not.
        bool shapeText = false;
    };
    runs_.clear();
    binaryEnds_.clear();
    fallbackUc_.clear();
    // Every run starts at a control word or right after a byte that ends plain text, so these bytes bound
    // their number. Reserving once keeps the runs from being copied as they grow; pages of the reservation
    // that are not used are never touched.
    std::size_t stops = 0;
    for (const char b : src_) {
        stops += kPlainTextByte[static_cast<unsigned char>(b)] ? 0 : 1;
    }
    runs_.reserve(2 * stops + 1);
    std::vector<State> stack{State{}};
    bool groupStart = false;
    // Right after a "\*" that opened a group: a story destination still shows its text.
    bool starPending = false;
    int skip = 0;
    // The run of the last \u character, which is always a run of its own.
    std::size_t uRun = 0;
    bool skipBelongsToVisible = false;
    const std::size_t n = src_.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = src_[i];
        if (c == '{') {
            stack.push_back(stack.back());
            groupStart = true;
            skip = 0;
            ++i;
            continue;
        }
        if (c == '}') {
            if (stack.size() > 1) {
                stack.pop_back();
            }
            groupStart = false;
            skip = 0;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\' && c != '\0' && skip == 0) {
            // A stretch of plain text: one visible character per byte (a NUL byte is none, so it ends it).
            std::size_t j = i + 1;
            while (j < n && kPlainTextByte[static_cast<unsigned char>(src_[j])]) {
                ++j;
            }
            groupStart = false;
            starPending = false;
            if (!stack.back().ignore) {
                AddText(i, j, stack.back().uc, stack.back().story);
            }
            i = j;
            continue;
        }
        // One token: [begin, end).
        const std::size_t begin = i;
        Kind kind = Kind::Text;
        WordParts w;
        if (c == '\\' && i + 1 < n) {
            const char d = src_[i + 1];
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
                kind = Kind::Word;
                w = SplitWord(std::string_view(src_).substr(i, j - i));
                i = j;
                if (w.name == "bin" && w.param > 0) {
                    i = std::min(n, i + static_cast<std::size_t>(w.param));
                    binaryEnds_.push_back(i);
                    groupStart = false;
                    continue;
                }
            } else if (d == '\'' && i + 3 < n && HexValue(src_[i + 2]) >= 0 && HexValue(src_[i + 3]) >= 0) {
                kind = Kind::Hex;
                i += 4;
            } else {
                kind = Kind::Symbol;
                i += 2;
            }
        } else {
            ++i;
        }
        const std::size_t end = i;
        const bool first = groupStart;
        groupStart = false;
        const bool afterStar = starPending;
        starPending = false;
        State& s = stack.back();
        const bool parentHidden = stack.size() > 1 && stack[stack.size() - 2].ignore;

        if (kind == Kind::Symbol && src_[begin + 1] == '*' && first) {
            s.ignore = true;
            starPending = true;
            continue;
        }
        if (kind == Kind::Word) {
            TStory story = TStory::Body;
            if ((first || afterStar) && StoryDestination(w.name, story)) {
                s.ignore = parentHidden;
                s.story = story;
                continue;
            }
            if ((first || afterStar) && w.name == "shpinst") {
                s.ignore = true;
                s.shapeText = !parentHidden;
                continue;
            }
            if (first && w.name == "shptxt" && stack.size() > 1 && stack[stack.size() - 2].shapeText) {
                s.ignore = false;
                s.story = TStory::TextBoxes;
                continue;
            }
            if (w.name == "ftnalt" && s.story == TStory::Footnotes) {
                s.story = TStory::Endnotes;
                continue;
            }
            if (first && IsSkippedDestination(w.name)) {
                s.ignore = true;
                continue;
            }
            if (w.name == "uc") {
                s.uc = w.hasParam ? std::max(0, w.param) : 1;
                if (s.uc > kMaxFallbackChars) {
                    throw XOException(
                        "Het RTF-document" + (path_.empty() ? std::string() : " '" + path_ + "'") +
                        " geeft met \\uc" + std::to_string(s.uc) +
                        " meer vervangtekens per teken op dan mogelijk is (ten hoogste " +
                        std::to_string(kMaxFallbackChars) + "); het document wordt niet bewerkt.");
                }
                if (skip > 0 && skipBelongsToVisible) {
                    // Among the fallback of a visible \u character: removing that character must keep it.
                    fallbackUc_.push_back({begin, s.uc});
                }
                continue;
            }
        }
        if (skip > 0) {
            // Fallback characters of a \u character: they belong to it, so a delete removes them too.
            --skip;
            if (skipBelongsToVisible) {
                runs_[uRun].end = end;
            }
            continue;
        }

        char32_t ch = 0;
        bool isUnicode = false;
        switch (kind) {
            case Kind::Text:
                ch = c == '\t' ? U'\t' : Windows1252ByteToChar(static_cast<unsigned char>(c));
                break;
            case Kind::Hex:
                ch = Windows1252ByteToChar(
                    static_cast<unsigned char>(HexValue(src_[begin + 2]) * 16 + HexValue(src_[begin + 3])));
                break;
            case Kind::Symbol:
                switch (src_[begin + 1]) {
                    case '\\':
                    case '{':
                    case '}':
                        ch = static_cast<unsigned char>(src_[begin + 1]);
                        break;
                    case '~':
                        ch = 0xA0;
                        break;
                    case '_':
                        ch = 0x2011;
                        break;
                    case '\n':
                    case '\r':
                        ch = U'\n';
                        break;
                    default:
                        break;
                }
                break;
            case Kind::Word:
                if (w.name == "u" && w.hasParam) {
                    // A 16-bit unit written signed (-32768..65535); anything else stands for no known
                    // character.
                    const int unit = w.param < 0 ? w.param + 65536 : w.param;
                    ch = (unit >= 0 && unit <= 0xFFFF) ? static_cast<char32_t>(unit) : char32_t{0xFFFD};
                    isUnicode = true;
                } else {
                    ch = WordChar(w.name);
                }
                break;
        }
        if (isUnicode) {
            skip = s.uc;
            // Only a character that is kept owns its fallback; "\u0" and hidden characters own nothing.
            skipBelongsToVisible = !s.ignore && ch != 0;
        }
        if (ch == 0 || s.ignore) {
            continue;
        }
        AddChar(begin, end, ch, s.uc, s.story);
        if (isUnicode) {
            uRun = runs_.size() - 1;
        }
    }
    parsed_ = true;
}

void TRtfDocument::AddChar(std::size_t begin, std::size_t end, char32_t ch, int uc, TStory story) const {
    if (end == begin + 1) {
        // One byte: the character is that byte's, so it joins a run of plain text.
        AddText(begin, end, uc, story);
    } else {
        runs_.push_back({begin, end, static_cast<char16_t>(ch), static_cast<std::int16_t>(uc), story});
    }
}

void TRtfDocument::AddText(std::size_t begin, std::size_t end, int uc, TStory story) const {
    if (!runs_.empty()) {
        CharRun& last = runs_.back();
        if (last.ch == 0 && last.end == begin && last.uc == uc && last.story == story) {
            last.end = end;
            return;
        }
    }
    runs_.push_back({begin, end, 0, static_cast<std::int16_t>(uc), story});
}

char32_t TRtfDocument::CharValue(const CharPos& at) const {
    const CharRun& run = runs_[at.run];
    return run.ch != 0 ? run.ch
                       : Windows1252ByteToChar(static_cast<unsigned char>(src_[run.begin + at.offset]));
}

TRtfDocument::VisibleChar TRtfDocument::CharAt(const CharPos& at) const {
    const CharRun& run = runs_[at.run];
    if (run.ch != 0) {
        return {run.begin, run.end, run.uc};
    }
    return {run.begin + at.offset, run.begin + at.offset + 1, run.uc};
}

void TRtfDocument::Next(CharPos& at) const {
    const CharRun& run = runs_[at.run];
    if (run.ch == 0 && at.offset + 1 < run.end - run.begin) {
        ++at.offset;
    } else {
        ++at.run;
        at.offset = 0;
    }
}

std::vector<TRtfDocument::CharPos> TRtfDocument::Find(const DocChars& needle) const {
    std::vector<CharPos> found;
    if (needle.empty()) {
        return found;
    }
    DocChars key(needle.size(), 0);
    for (std::size_t i = 0; i < needle.size(); ++i) {
        key[i] = FoldCase(needle[i]);
    }
    // The bytes of plain text that can start an occurrence, so that runs are scanned byte by byte.
    std::array<bool, 256> startByte{};
    for (int b = 0; b < 256; ++b) {
        startByte[static_cast<std::size_t>(b)] =
            FoldCase(Windows1252ByteToChar(static_cast<unsigned char>(b))) == key[0];
    }
    CharPos at;
    while (!AtEnd(at)) {
        const CharRun& run = runs_[at.run];
        if (run.ch == 0) {
            const std::size_t size = run.end - run.begin;
            const char* bytes = src_.data() + run.begin;
            std::size_t offset = at.offset;
            while (offset < size && !startByte[static_cast<unsigned char>(bytes[offset])]) {
                ++offset;
            }
            if (offset == size) {
                ++at.run;
                at.offset = 0;
                continue;
            }
            at.offset = offset;
        } else if (FoldCase(run.ch) != key[0]) {
            ++at.run;
            continue;
        }
        // The character at `at` matches the first of the key; compare the rest.
        CharPos next = at;
        Next(next);
        std::size_t k = 1;
        // An occurrence lies within one story: the body does not run on into a footnote it refers to.
        while (k < key.size() && !AtEnd(next) && runs_[next.run].story == run.story &&
               FoldCase(CharValue(next)) == key[k]) {
            Next(next);
            ++k;
        }
        if (k == key.size()) {
            found.push_back(at);
            at = next;
        } else {
            Next(at);
        }
    }
    return found;
}

std::vector<TRtfDocument::CharPos> TRtfDocument::NotFollowedBy(const std::vector<CharPos>& found,
                                                               std::size_t needleSize,
                                                               const DocChars& follow) const {
    std::vector<CharPos> kept;
    for (const CharPos& start : found) {
        CharPos after = start;
        for (std::size_t k = 0; k < needleSize; ++k) {
            Next(after);
        }
        bool followed = !follow.empty();
        for (std::size_t k = 0; followed && k < follow.size(); ++k) {
            followed = !AtEnd(after) && FoldCase(CharValue(after)) == FoldCase(follow[k]);
            if (followed) {
                Next(after);
            }
        }
        if (!followed) {
            kept.push_back(start);
        }
    }
    return kept;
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

namespace {

// True when the text ends in a control word without its delimiting blank ("\\b", "\\fs24"): a letter, digit,
// blank or hyphen put right after it would change the word.
bool EndsWithOpenWord(std::string_view out) {
    std::size_t i = out.size();
    while (i > 0 && IsDigit(out[i - 1])) {
        --i;
    }
    // A hyphen belongs to the word also without digits after it ("\\x-").
    if (i > 0 && out[i - 1] == '-') {
        --i;
    }
    const std::size_t lettersEnd = i;
    while (i > 0 && IsAlpha(out[i - 1])) {
        --i;
    }
    if (i == lettersEnd || i == 0 || out[i - 1] != '\\') {
        return false;
    }
    std::size_t backslashes = 0;
    for (std::size_t j = i - 1; j > 0 && out[j - 1] == '\\'; --j) {
        ++backslashes;
    }
    return backslashes % 2 == 0;
}

// True when the byte at index starts a control word or symbol: a backslash that does not itself follow an
// escaping one.
bool StartsToken(std::string_view out, std::size_t index) {
    if (out[index] != '\\') {
        return false;
    }
    std::size_t backslashes = 0;
    for (std::size_t j = index; j > 0 && out[j - 1] == '\\'; --j) {
        ++backslashes;
    }
    return backslashes % 2 == 0;
}

// True when the text ends in a hex escape that is not complete ("\'" or "\'e" without its second digit): a
// hex digit put right after it would complete it and change the characters.
bool EndsWithOpenHex(std::string_view out) {
    const std::size_t n = out.size();
    if (n >= 2 && out[n - 1] == '\'' && StartsToken(out, n - 2)) {
        return true;
    }
    return n >= 3 && HexValue(out[n - 1]) >= 0 && out[n - 2] == '\'' && StartsToken(out, n - 3);
}

// True when the text ends in "{" that opens a group (line ends after it do not count): a "\*" or a
// destination put right after it would hide the group's text.
bool EndsWithOpenGroup(std::string_view out) {
    std::size_t i = out.size();
    while (i > 0 && (out[i - 1] == '\r' || out[i - 1] == '\n')) {
        --i;
    }
    return i > 0 && out[i - 1] == '{' && (i == 1 || !StartsToken(out, i - 2));
}

// True when the bytes start (after line ends) with "\*" or a control word that hides its group's text when
// it comes first in the group.
bool StartsWithDestination(std::string_view next) {
    std::size_t i = 0;
    while (i < next.size() && (next[i] == '\r' || next[i] == '\n')) {
        ++i;
    }
    if (i + 1 >= next.size() || next[i] != '\\') {
        return false;
    }
    if (next[i + 1] == '*') {
        return true;
    }
    std::size_t j = i + 1;
    while (j < next.size() && IsAlpha(next[j])) {
        ++j;
    }
    return j > i + 1 && IsDestination(next.substr(i + 1, j - i - 1));
}

// Where an edit puts next right after out, with characters that used to separate them removed: writes what
// keeps both meaning what they meant before and returns how many bytes of next it has written itself. The
// bytes of out before parsedFrom are the data of a \bin or what comes before it: no RTF to look back into.
//   a control word without its blank: a blank, so that letters or digits do not run on into it;
//   an unfinished hex escape: a hex digit as an escape of its own, so that it does not finish it;
//   a group that has just opened: an empty group before a destination, which hides only the group's text
//   when it comes first.
std::size_t Join(std::string& out, std::size_t parsedFrom, std::string_view next) {
    const std::string_view written = std::string_view(out).substr(parsedFrom);
    if (next.empty()) {
        return 0;
    }
    if (IsTextByte(next[0]) && EndsWithOpenWord(written)) {
        out.push_back(' ');
        return 0;
    }
    if (HexValue(next[0]) >= 0 && EndsWithOpenHex(written)) {
        static constexpr char kHex[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(next[0]);
        out += "\\'";
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0xF]);
        return 1;
    }
    if (EndsWithOpenGroup(written) && StartsWithDestination(next)) {
        out += "{}";
    }
    return 0;
}

}  // namespace

TEditResult TRtfDocument::Edit(const std::string& findText, const std::string& replacement,
                               const std::string& unlessFollowedBy, TEditMode mode) {
    Parse();
    const DocChars needle = Utf8ToChars(findText);
    const std::vector<CharPos> found = Find(needle);
    TEditResult result;
    result.Found = static_cast<int>(found.size());
    const std::vector<CharPos> open = NotFollowedBy(found, needle.size(), Utf8ToChars(unlessFollowedBy));
    for (const CharPos& at : open) {
        ++result.Changed[runs_[at.run].story];
    }
    if (mode == TEditMode::Apply && !open.empty()) {
        ReplaceAt(open, needle.size(), Utf8ToChars(replacement));
    }
    return result;
}

void TRtfDocument::ReplaceAt(const std::vector<CharPos>& found, std::size_t needleSize,
                             const DocChars& repl) {
    std::string out;
    out.reserve(src_.size() + found.size() * (repl.size() + 8));
    std::size_t pos = 0;
    // Where removed characters separated what comes together now, the two are joined so that both keep
    // their meaning.
    // The data of a \bin is no RTF: the joins look back only as far as the end of the last one written.
    bool junction = false;
    std::size_t parsedFrom = 0;
    auto binaryEnd = binaryEnds_.begin();
    auto fallbackUc = fallbackUc_.begin();
    auto keepUpTo = [&](std::size_t to) {
        if (to > pos) {
            if (junction) {
                pos += Join(out, parsedFrom, std::string_view(src_).substr(pos, to - pos));
            }
            out.append(src_, pos, to - pos);
            // The last \bin data that ends in the bytes just kept.
            while (binaryEnd != binaryEnds_.end() && *binaryEnd <= to) {
                if (*binaryEnd >= pos) {
                    parsedFrom = out.size() - (to - *binaryEnd);
                }
                ++binaryEnd;
            }
            pos = to;
            junction = false;
        }
    };
    // The replacement as RTF depends only on the \uc setting at its place, which rarely changes.
    std::string escaped;
    int escapedUc = -1;
    for (const CharPos& start : found) {
        const VisibleChar first = CharAt(start);
        keepUpTo(first.begin);
        if (first.uc != escapedUc) {
            escaped = Escape(repl, first.uc);
            escapedUc = first.uc;
        }
        out.append(escaped, Join(out, parsedFrom, escaped));
        CharPos at = start;
        for (std::size_t k = 0; k < needleSize; ++k) {
            const VisibleChar ch = CharAt(at);
            keepUpTo(ch.begin);
            // A \uc among the removed character's fallback still sets the fallback count after it.
            while (fallbackUc != fallbackUc_.end() && fallbackUc->first < ch.end) {
                if (fallbackUc->first >= ch.begin) {
                    out += "\\uc" + std::to_string(fallbackUc->second) + ' ';
                }
                ++fallbackUc;
            }
            pos = ch.end;
            junction = true;
            Next(at);
        }
    }
    keepUpTo(src_.size());
    src_ = std::move(out);
    parsed_ = false;
}

void TRtfDocument::Save() {
    if (!path_.empty()) {
        WriteFileAtomically(path_, src_);
    }
}
