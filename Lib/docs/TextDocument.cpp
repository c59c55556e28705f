#include "TextDocument.h"

#include "FileBytes.h"
#include "Win1252.h"

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
}

TTextDocument::TTextDocument(std::string path) : path_(std::move(path)) {
    std::string bytes = ReadFileBytes(path_);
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

bool TTextDocument::ReplaceAll(const std::string& findText, const std::string& replacement) {
    DocChars needle = Utf8ToChars(findText);
    auto found = FindOccurrences(text_, needle);
    if (found.empty()) {
        return false;
    }
    ReplaceAt(found, needle.size(), Utf8ToChars(replacement));
    return true;
}

TAddOutcome TTextDocument::AddAfterAll(const std::string& findText, const std::string& addition) {
    DocChars needle = Utf8ToChars(findText);
    auto found = FindOccurrences(text_, needle);
    if (found.empty()) {
        return TAddOutcome::NotFound;
    }
    auto open = NotFollowedBy(text_, found, needle.size(), Utf8ToChars(addition));
    if (open.empty()) {
        return TAddOutcome::AlreadyThere;
    }
    ReplaceAt(open, needle.size(), Utf8ToChars(findText + addition));
    return TAddOutcome::Added;
}

void TTextDocument::Save() {
    std::string bytes;
    if (encoding_ == TEncoding::Utf8Bom) {
        bytes = std::string(kBom) + CharsToUtf8(text_);
    } else if (encoding_ == TEncoding::Utf8) {
        bytes = CharsToUtf8(text_);
    } else {
        bytes.reserve(text_.size());
        for (char32_t c : text_) {
            int b = CharToWindows1252Byte(c);
            bytes.push_back(static_cast<char>(b < 0 ? '?' : b));
        }
    }
    WriteFileAtomically(path_, bytes);
}
