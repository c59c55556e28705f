/*
 * Loads XML bytes into a pugixml document and writes them back so that an unchanged document gives
 * the same bytes where pugixml allows. FromBytes finds the encoding from a byte-order mark, the
 * declaration or UTF-8 validity, and converts the text to UTF-8 for parsing. It records the
 * encoding, the text up to the root element, the trailing white space and whether empty elements
 * mostly use end tags. ToBytes reverses this: prolog, then the root and its following siblings
 * printed raw, then the epilog, all converted back to the recorded encoding. XmlNodeText
 * separately gathers the text below a node.
 */
#include "XmlFile.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "DocumentText.h"
#include "FileBytes.h"
#include "LimitedFile.h"
#include "Utf8.h"
#include "Win1252.h"
#include "XOException.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kBomLE = "\xFF\xFE";
constexpr std::string_view kBomBE = "\xFE\xFF";

// UTF-16 text after its byte-order mark as UTF-8. Text that would not come back unchanged (a cut-off last
// byte, a surrogate without its partner) is refused, so that writing the file back never alters it.
std::string FromUtf16(std::string_view bytes, bool bigEndian, const std::string& nameForMessages) {
    std::string utf8 = Utf16ToUtf8(bytes, bigEndian);
    // Converting back and comparing with the input is the check: any byte sequence that does not
    // survive the round trip is refused.
    if (Utf8ToUtf16(utf8, bigEndian) != bytes) {
        throw XOException("Het XML-bestand '" + nameForMessages + "' is geen geldige UTF-16-tekst");
    }
    return utf8;
}

// The encoding named in the XML declaration, in lower case; "" when there is none.
std::string DeclaredEncoding(std::string_view bytes) {
    if (!bytes.starts_with("<?xml")) {
        return "";
    }
    std::size_t end = bytes.find("?>");
    // Without "?>" the whole text is searched.
    std::string_view decl = bytes.substr(0, end);
    std::size_t pos = decl.find("encoding");
    if (pos == std::string_view::npos) {
        return "";
    }
    // The value may be in either quote and ends at the same quote; a missing closing quote gives
    // "". Example: encoding='ISO-8859-1' gives "iso-8859-1".
    pos = decl.find_first_of("\"'", pos);
    if (pos == std::string_view::npos) {
        return "";
    }
    std::size_t close = decl.find(decl[pos], pos + 1);
    std::string name(decl.substr(pos + 1, close == std::string_view::npos ? 0 : close - pos - 1));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

bool IsSingleByteWestern(const std::string& name) {
    // Every name in this list is read and written with the Windows-1252 table.
    return name == "windows-1252" || name == "cp1252" || name == "iso-8859-1" || name == "latin1" ||
           name == "iso-8859-15" || name == "us-ascii";
}

std::string FromWindows1252(std::string_view bytes) {
    DocChars chars;
    chars.reserve(bytes.size());
    for (char b : bytes) {
        chars.push_back(Windows1252ByteToChar(static_cast<unsigned char>(b)));
    }
    return CharsToUtf8(chars);
}

// Characters that Windows-1252 cannot hold are written as character references, so that nothing is lost.
std::string ToWindows1252(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : Utf8ToChars(utf8)) {
        int b = CharToWindows1252Byte(c);
        if (b >= 0) {
            out.push_back(static_cast<char>(b));
        } else {
            // Example: U+4E2D has no Windows-1252 byte and becomes "&#20013;".
            out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
        }
    }
    return out;
}

// Offset of the root element's start tag: after the declaration, comments, processing instructions and a
// document type declaration.
std::size_t RootStart(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t lt = text.find('<', i);
        if (lt == std::string::npos) {
            return text.size();
        }
        // Comments and processing instructions, the declaration included, are skipped to their
        // closing marker; an unclosed one ends the search at the end of the text.
        if (text.compare(lt, 4, "<!--") == 0) {
            std::size_t e = text.find("-->", lt + 4);
            i = e == std::string::npos ? text.size() : e + 3;
        } else if (text.compare(lt, 2, "<?") == 0) {
            std::size_t e = text.find("?>", lt + 2);
            i = e == std::string::npos ? text.size() : e + 2;
        } else if (text.compare(lt, 2, "<!") == 0) {
            // Other <! declarations end at the first > outside square brackets, so the > inside an
            // internal subset such as <!DOCTYPE a [<!ENTITY x 'y'>]> does not end it.
            int depth = 0;
            std::size_t j = lt + 2;
            for (; j < text.size(); ++j) {
                if (text[j] == '[') {
                    ++depth;
                } else if (text[j] == ']') {
                    --depth;
                } else if (text[j] == '>' && depth <= 0) {
                    break;
                }
            }
            i = j + 1;
        } else {
            // The first other < is taken as the root's start tag.
            return lt;
        }
    }
    return text.size();
}

// True when the text writes empty elements mostly as a start and an end tag ("<a></a>") rather than as
// "<a/>"; the file is written back in the style it mostly uses.
bool PrefersEndTags(const std::string& text) {
    std::size_t pairs = 0;
    std::size_t selfClosing = 0;
    // Every "/>" counts as self-closing, wherever it appears.
    for (std::size_t p = text.find("/>"); p != std::string::npos; p = text.find("/>", p + 2)) {
        ++selfClosing;
    }
    // A "></" counts as a pair only when the nearest < before it opens a start tag, so "<a></a>"
    // counts but "</b></a>" does not, and "<a>x</a>" never matches.
    for (std::size_t p = text.find("></"); p != std::string::npos; p = text.find("></", p + 3)) {
        std::size_t open = text.rfind('<', p);
        if (open != std::string::npos && open + 1 < text.size() && text[open + 1] != '/' &&
            text[open + 1] != '!' && text[open + 1] != '?') {
            ++pairs;
        }
    }
    // A tie keeps the self-closing style.
    return pairs > selfClosing;
}

}  // namespace

// The document lives behind a pointer, so moving a TXmlFile moves only the pointer and nodes taken
// from it keep pointing into the same document.
TXmlFile::TXmlFile() : doc_(std::make_unique<pugi::xml_document>()) {}
TXmlFile::TXmlFile(TXmlFile&&) noexcept = default;
TXmlFile& TXmlFile::operator=(TXmlFile&&) noexcept = default;
TXmlFile::~TXmlFile() = default;

TXmlFile TXmlFile::Load(const std::string& path, std::size_t maxBytes, const std::string& kind) {
    TXmlFile file = FromBytes(ReadLimitedFile(path, maxBytes, kind), path);
    // Setting path_ after parsing gives Save its target; a file made by FromBytes alone keeps an
    // empty path.
    file.path_ = path;
    return file;
}

TXmlFile TXmlFile::FromBytes(const std::string& bytes, const std::string& nameForMessages) {
    TXmlFile file;
    std::string text;
    // The UTF-8 mark is tested first; it is not part of the parsed text, and ToBytes adds it back.
    if (bytes.starts_with(kBom)) {
        file.encoding_ = TXmlEncoding::Utf8Bom;
        text = bytes.substr(kBom.size());
    } else if (bytes.starts_with(kBomLE) || bytes.starts_with(kBomBE)) {
        const bool bigEndian = bytes.starts_with(kBomBE);
        file.encoding_ = bigEndian ? TXmlEncoding::Utf16BE : TXmlEncoding::Utf16LE;
        text = FromUtf16(std::string_view(bytes).substr(2), bigEndian, nameForMessages);
    } else {
        std::string declared = DeclaredEncoding(bytes);
        // Windows-1252 is chosen when the declaration names a single-byte western encoding, or
        // when none is declared and the bytes are not valid UTF-8. Any other declared name, utf-8
        // included, passes the bytes on unchanged with encoding_ at its initial value.
        if (IsSingleByteWestern(declared) || (declared.empty() && !IsValidUtf8(bytes))) {
            file.encoding_ = TXmlEncoding::Windows1252;
            text = FromWindows1252(bytes);
        } else {
            text = bytes;
        }
    }
    // The parser sees the text as UTF-8 whatever the declaration says; the original encoding is restored on
    // writing.
    pugi::xml_parse_result r =
        file.doc_->load_buffer(text.data(), text.size(), ParseOptions, pugi::encoding_utf8);
    if (!r) {
        throw XOException("Het XML-bestand '" + nameForMessages + "' is niet goed gevormd: " +
                          r.description() + " (positie " + std::to_string(r.offset) + ")");
    }
    // A text with only a prolog and no element parses but is refused.
    if (!file.doc_->document_element()) {
        throw XOException("Het XML-bestand '" + nameForMessages + "' heeft geen hoofdelement");
    }
    // Everything before the root start tag is kept as text and written back verbatim instead of
    // being printed by pugixml.
    file.prolog_ = text.substr(0, RootStart(text));
    file.endTags_ = PrefersEndTags(text);
    std::size_t last = text.find_last_not_of(" \t\r\n");
    // The epilog is only the trailing white space; comments or processing instructions after the
    // root stay in the DOM and are printed as siblings.
    file.epilog_ = last == std::string::npos ? "" : text.substr(last + 1);
    return file;
}

std::string TXmlFile::ToBytes() const {
    std::ostringstream stream;
    stream << prolog_;
    // Printing starts at the root, so nodes before it never appear a second time beside prolog_.
    for (pugi::xml_node n = doc_->document_element(); n; n = n.next_sibling()) {
        // format_raw adds no indentation or line breaks, leaving the white space kept by the parse
        // options as the only layout.
        n.print(stream, "", pugi::format_raw | (endTags_ ? pugi::format_no_empty_element_tags : 0),
                pugi::encoding_utf8);
    }
    stream << epilog_;
    switch (encoding_) {
        case TXmlEncoding::Utf8Bom:
            return std::string(kBom) + stream.str();
        case TXmlEncoding::Windows1252:
            // ToWindows1252 turns characters without a byte into character references.
            return ToWindows1252(stream.str());
        case TXmlEncoding::Utf16LE:
            return std::string(kBomLE) + Utf8ToUtf16(stream.str(), false);
        case TXmlEncoding::Utf16BE:
            return std::string(kBomBE) + Utf8ToUtf16(stream.str(), true);
        case TXmlEncoding::Utf8:
            break;
    }
    return stream.str();
}

void TXmlFile::SaveAs(const std::string& path) const {
    // Save on a file that has no recorded path arrives here with an empty path and throws.
    if (path.empty()) {
        throw XOException("Het XML-document heeft geen bestandsnaam");
    }
    WriteFileAtomically(path, ToBytes());
}

std::string XmlNodeText(pugi::xml_node node) {
    std::string text;
    // Example: for <a>x<b>y</b>z</a> the walk appends x, steps into b and appends y, climbs back
    // to b, moves to z and appends it, then climbs to a and stops, giving "xyz".
    pugi::xml_node n = node.first_child();
    while (n) {
        // Only text and CDATA contribute; comments and processing instructions are passed over.
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            text += n.value();
        }
        // Descending first puts an element's children before its following siblings.
        if (n.type() == pugi::node_element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        // Next node in document order below `node`: a sibling, or the sibling of the nearest ancestor.
        while (n && n != node && !n.next_sibling()) {
            n = n.parent();
        }
        if (!n || n == node) {
            break;
        }
        n = n.next_sibling();
    }
    return text;
}
