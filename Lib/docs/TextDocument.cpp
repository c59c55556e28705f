#include "TextDocument.h"

#include "FileBytes.h"

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
}

TTextDocument::TTextDocument(std::string path) : path_(std::move(path)) {
    std::string bytes = ReadFileBytes(path_);
    if (bytes.starts_with(kBom)) {
        utf8_ = true;
        text_ = Utf8ToChars(std::string_view(bytes).substr(kBom.size()));
    } else {
        text_.reserve(bytes.size());
        for (char b : bytes) {
            text_.push_back(Windows1252ByteToChar(static_cast<unsigned char>(b)));
        }
    }
}

bool TTextDocument::ReplaceAll(const std::string& findText, const std::string& replacement) {
    DocChars needle = Utf8ToChars(findText);
    auto found = FindOccurrences(text_, needle);
    if (found.empty()) {
        return false;
    }
    DocChars repl = Utf8ToChars(replacement);
    DocChars out;
    out.reserve(text_.size() + found.size() * repl.size());
    std::size_t pos = 0;
    for (std::size_t start : found) {
        out.append(text_, pos, start - pos);
        out += repl;
        pos = start + needle.size();
    }
    out.append(text_, pos, DocChars::npos);
    text_ = std::move(out);
    return true;
}

void TTextDocument::Save() {
    std::string bytes;
    if (utf8_) {
        bytes = std::string(kBom) + CharsToUtf8(text_);
    } else {
        bytes.reserve(text_.size());
        for (char32_t c : text_) {
            int b = CharToWindows1252Byte(c);
            bytes.push_back(static_cast<char>(b < 0 ? '?' : b));
        }
    }
    WriteFileAtomically(path_, bytes);
}
