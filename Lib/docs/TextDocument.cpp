/*
 * Loads a plain text file as characters, remembering whether it came as UTF-8 with or without the
 * byte-order mark or as Windows-1252, edits the text in memory and writes it back in that same
 * encoding. Edit and Save both pass through CheckEncodingHolds, so a Windows-1252 file is refused
 * any character it has no byte for before anything changes.
 */
#include "TextDocument.h"

#include <cstdio>

#include "FileBytes.h"
#include "Win1252.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The characters of text that Windows-1252 has no byte for, each once, as "'ŵ' (U+0175)".
std::string CharactersWithoutByte(const DocChars& text) {
    // Only the first ten distinct characters are named; with twelve, ten are listed and " en nog 2
    // andere" is appended.
    constexpr std::size_t kMaxNamed = 10;
    DocChars named;
    std::string out;
    std::size_t count = 0;
    for (char32_t c : text) {
        // A negative result means Windows-1252 has no byte for c; a character already seen is
        // skipped, so each is counted once.
        if (CharToWindows1252Byte(c) >= 0 || named.find(c) != DocChars::npos) {
            continue;
        }
        named.push_back(c);
        if (++count > kMaxNamed) {
            continue;
        }
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        out += (out.empty() ? "'" : ", '") + CharsToUtf8(DocChars(1, c)) + "' (" + code + ")";
    }
    if (count > kMaxNamed) {
        out += " en nog " + std::to_string(count - kMaxNamed) + " andere";
    }
    return out;
}

}  // namespace

TTextDocument::TTextDocument(std::string path) : path_(std::move(path)) {
    std::string bytes = ReadFileBytes(path_);
    // The mark is tested first and stripped. Text without it is UTF-8 only when IsUtf8WithoutMark
    // accepts it; anything else is read byte by byte, and encoding_ keeps its Windows1252 default.
    if (bytes.starts_with(kBom)) {
        encoding_ = TEncoding::Utf8Bom;
        text_ = Utf8ToChars(std::string_view(bytes).substr(kBom.size()));
    } else if (IsUtf8WithoutMark(bytes)) {
        encoding_ = TEncoding::Utf8;
        text_ = Utf8ToChars(bytes);
    } else {
        text_.reserve(bytes.size());
        for (char b : bytes) {
            text_.push_back(Windows1252ByteToChar(static_cast<unsigned char>(b)));
        }
    }
}

// Rebuilds the text in one pass, so found must hold ascending, non-overlapping starts. With
// "abcab", starts 0 and 3, needle size 2 and "X", it copies nothing, X, "c", X and an empty tail,
// giving "XcX".
void TTextDocument::ReplaceAt(const std::vector<std::size_t>& found, std::size_t needleSize,
                              const DocChars& repl) {
    DocChars out;
    out.reserve(text_.size() + found.size() * repl.size());
    std::size_t pos = 0;
    for (std::size_t start : found) {
        out.append(text_, pos, start - pos);
        out += repl;
        pos = start + needleSize;
    }
    out.append(text_, pos, DocChars::npos);
    text_ = std::move(out);
}

void TTextDocument::CheckEncodingHolds(const DocChars& text) const {
    if (encoding_ != TEncoding::Windows1252) {
        return;
    }
    std::string missing = CharactersWithoutByte(text);
    if (!missing.empty()) {
        throw TDocumentRefused("Het document '" + path_ +
                               "' is niet gewijzigd: het is opgeslagen in Windows-1252 " +
                               "en de nieuwe tekst bevat tekens die daarin niet bestaan: " + missing);
    }
}

TEditResult TTextDocument::Edit(const std::string& findText, const std::string& replacement,
                                const std::string& unlessFollowedBy, TEditMode mode) {
    TEditResult result;
    DocChars needle = Utf8ToChars(findText);
    auto found = FindOccurrences(text_, needle);
    result.Found = static_cast<int>(found.size());
    // Found counts every occurrence; only those not already followed by unlessFollowedBy are
    // edited or counted as changed.
    auto open = NotFollowedBy(text_, found, needle.size(), Utf8ToChars(unlessFollowedBy));
    if (open.empty()) {
        return result;
    }
    DocChars repl = Utf8ToChars(replacement);
    // Runs before anything is counted or changed, so even a count-only edit is refused when the
    // replacement does not fit the file's encoding.
    CheckEncodingHolds(repl);
    result.Changed[TStory::Body] = static_cast<int>(open.size());
    if (mode == TEditMode::Apply) {
        ReplaceAt(open, needle.size(), repl);
    }
    return result;
}

void TTextDocument::Save() {
    std::string bytes;
    if (encoding_ == TEncoding::Utf8Bom) {
        bytes = std::string(kBom) + CharsToUtf8(text_);
    } else if (encoding_ == TEncoding::Utf8) {
        bytes = CharsToUtf8(text_);
    } else {
        // The whole text is checked before any byte is built, so a failed check writes nothing.
        CheckEncodingHolds(text_);
        bytes.reserve(text_.size());
        for (char32_t c : text_) {
            bytes.push_back(static_cast<char>(CharToWindows1252Byte(c)));
        }
    }
    WriteFileAtomically(path_, bytes);
}
