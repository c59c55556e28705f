#include "DocxDocument.h"

#include <zip.h>

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "DocumentText.h"
#include "FileBytes.h"
#include "XOException.h"

namespace {

constexpr const char* kDefaultMainPart = "word/document.xml";
// The largest main document part that is unpacked. Templates hold a few hundred kilobytes of XML; a part that
// claims more is refused, so that a small crafted file cannot take all memory when it is unpacked.
constexpr zip_uint64_t kMaxMainPartBytes = 64ull * 1024 * 1024;
// The package's own small parts (relationships, content types) are read up to this size.
constexpr zip_uint64_t kMaxPackagePartBytes = 4ull * 1024 * 1024;
constexpr const char* kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Stands for a tab or line break inside a paragraph: it separates words but can never be part of a match.
constexpr char32_t kBreak = 0xFFFF;

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Opens a package held in memory; the bytes must outlive the archive.
ZipPtr OpenPackage(const std::string& bytes, const std::string& path) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(source);
        throw TDocumentRefused("Het bestand '" + path + "' is geen geldig .docx-document");
    }
    return ZipPtr(zip);
}

// Reads one part, or returns false when the package has no part of that name (letter case not regarded, as
// part names are compared in a package).
bool ReadPart(zip_t* zip, const std::string& name, zip_uint64_t maxBytes, const std::string& path,
              std::string& data) {
    zip_int64_t index = zip_name_locate(zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        (st.valid & ZIP_STAT_SIZE) == 0) {
        throw TDocumentRefused("Het bestand '" + path + "' kan niet worden gelezen: het deel '" + name +
                               "' is onleesbaar");
    }
    if (st.size > maxBytes) {
        throw TDocumentRefused("Het bestand '" + path + "' wordt niet bewerkt: het deel '" + name +
                               "' pakt uit tot meer dan " + std::to_string(maxBytes / (1024 * 1024)) + " MB");
    }
    zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        throw TDocumentRefused("Het bestand '" + path + "' kan niet worden gelezen: het deel '" + name +
                               "' is onleesbaar");
    }
    data.assign(static_cast<std::size_t>(st.size), '\0');
    zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
        throw TDocumentRefused("Het bestand '" + path + "' kan niet worden gelezen: het deel '" + name +
                               "' is beschadigd");
    }
    return true;
}

// Every part name once: word processors differ in which copy of a repeated part they read (the first or the
// last), so a package that holds one twice cannot be edited so that every reader sees the edit.
void CheckPartNamesAreUnique(zip_t* zip, const std::string& path) {
    std::set<std::string> seen;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        if (!name) {
            throw TDocumentRefused("Het bestand '" + path + "' is geen geldig .docx-document");
        }
        if (!seen.insert(AsciiLower(name)).second) {
            throw TDocumentRefused("Het bestand '" + path +
                                   "' wordt niet bewerkt: het archief bevat het deel '" + name +
                                   "' meer dan eens, en tekstverwerkers lezen daarvan niet dezelfde kopie");
        }
    }
}

// A part name as a relationship target or content-type override writes it, made into the name inside the
// archive: "." and ".." taken out, no leading "/".
std::string PartName(const std::string& reference) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= reference.size()) {
        std::size_t end = reference.find('/', start);
        if (end == std::string::npos) {
            end = reference.size();
        }
        std::string segment = reference.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) {
                segments.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string name;
    for (const std::string& segment : segments) {
        name += (name.empty() ? "" : "/") + segment;
    }
    return name;
}

// The name with its percent escapes decoded, for packages that store a part under the plain name.
std::string PercentDecoded(const std::string& name) {
    std::string decoded;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%' && i + 2 < name.size() && std::isxdigit(static_cast<unsigned char>(name[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2]))) {
            decoded.push_back(static_cast<char>(std::stoi(name.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            decoded.push_back(name[i]);
        }
    }
    return decoded;
}

pugi::xml_document ParsePackageXml(const std::string& data, const std::string& path,
                                   const std::string& part) {
    pugi::xml_document xml;
    if (!xml.load_buffer(data.data(), data.size())) {
        throw TDocumentRefused("Het bestand '" + path + "' wordt niet bewerkt: het deel '" + part +
                               "' is beschadigd");
    }
    return xml;
}

std::string_view LocalName(const char* name) {
    std::string_view n(name);
    std::size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// The main document part, found as a word processor finds it: the target of the package's officeDocument
// relationship; without one, the part that [Content_Types].xml declares as the main document; without that,
// word/document.xml. Returns the name and where it was found.
std::pair<std::string, std::string> FindMainPart(zip_t* zip, const std::string& path) {
    std::string data;
    if (ReadPart(zip, "_rels/.rels", kMaxPackagePartBytes, path, data)) {
        pugi::xml_document rels = ParsePackageXml(data, path, "_rels/.rels");
        for (pugi::xml_node r : rels.document_element().children()) {
            if (LocalName(r.name()) != "Relationship" ||
                !std::string_view(r.attribute("Type").value()).ends_with("/officeDocument") ||
                std::string_view(r.attribute("TargetMode").value()) == "External") {
                continue;
            }
            return {PartName(r.attribute("Target").value()), "_rels/.rels"};
        }
    }
    if (ReadPart(zip, "[Content_Types].xml", kMaxPackagePartBytes, path, data)) {
        pugi::xml_document types = ParsePackageXml(data, path, "[Content_Types].xml");
        for (pugi::xml_node o : types.document_element().children()) {
            std::string_view type = o.attribute("ContentType").value();
            if (LocalName(o.name()) == "Override" &&
                (type.ends_with(".document.main+xml") || type.ends_with(".template.main+xml") ||
                 type.ends_with(".document.macroEnabled.main+xml") ||
                 type.ends_with(".template.macroEnabledTemplate.main+xml"))) {
                return {PartName(o.attribute("PartName").value()), "[Content_Types].xml"};
            }
        }
    }
    return {kDefaultMainPart, ""};
}

std::string ReadMainPart(zip_t* zip, const std::string& path, std::string& mainPart) {
    CheckPartNamesAreUnique(zip, path);
    auto [name, namedBy] = FindMainPart(zip, path);
    std::string data;
    for (const std::string& candidate : {name, PercentDecoded(name)}) {
        if (!candidate.empty() && ReadPart(zip, candidate, kMaxMainPartBytes, path, data)) {
            mainPart = candidate;
            return data;
        }
    }
    throw TDocumentRefused("Het bestand '" + path + "' wordt niet bewerkt: het hoofddeel '" + name +
                           "' van het document ontbreekt in het archief" +
                           (namedBy.empty() ? std::string() : " (genoemd in " + namedBy + ")"));
}

// One run text of a paragraph with its characters; slot -1 marks a break.
struct Piece {
    pugi::xml_node node;
    DocChars text;
};

struct Paragraph {
    std::vector<Piece> pieces;
    DocChars text;
    std::vector<std::pair<int, std::size_t>> where;  // per character: piece index and offset in it
};

// The run texts and breaks of one paragraph, in document order. Walks the elements below the paragraph
// without recursion, so that any nesting depth costs no stack.
void Collect(pugi::xml_node paragraph, const std::string& prefix, Paragraph& p) {
    const std::string paragraphName = prefix + "p";
    const std::string textName = prefix + "t";
    pugi::xml_node child = paragraph.first_child();
    while (child) {
        bool descend = false;
        if (child.type() == pugi::node_element) {
            std::string_view name = child.name();
            if (name == paragraphName) {
                // A paragraph inside a text box is a paragraph of its own.
            } else if (name == textName) {
                Piece piece{child, Utf8ToChars(child.text().get())};
                int index = static_cast<int>(p.pieces.size());
                for (std::size_t k = 0; k < piece.text.size(); ++k) {
                    p.text.push_back(piece.text[k]);
                    p.where.emplace_back(index, k);
                }
                p.pieces.push_back(std::move(piece));
            } else if (name == prefix + "tab" || name == prefix + "br" || name == prefix + "cr") {
                p.text.push_back(kBreak);
                p.where.emplace_back(-1, 0);
            } else {
                descend = child.first_child() != nullptr;
            }
        }
        if (descend) {
            child = child.first_child();
            continue;
        }
        while (child != paragraph && !child.next_sibling()) {
            child = child.parent();
        }
        if (child == paragraph) {
            break;
        }
        child = child.next_sibling();
    }
}

std::vector<pugi::xml_node> AllParagraphs(pugi::xml_node root, const std::string& prefix) {
    std::vector<pugi::xml_node> result;
    struct Walker : pugi::xml_tree_walker {
        std::string name;
        std::vector<pugi::xml_node>* out = nullptr;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_element && name == n.name()) {
                out->push_back(n);
            }
            return true;
        }
    } walker;
    walker.name = prefix + "p";
    walker.out = &result;
    root.traverse(walker);
    return result;
}

}  // namespace

TDocxDocument::TDocxDocument(std::string path) : path_(std::move(path)), package_(ReadFileBytes(path_)) {
    std::string data = ReadMainPart(OpenPackage(package_, path_).get(), path_, mainPart_);
    std::size_t rootStart = 0;
    while ((rootStart = data.find('<', rootStart)) != std::string::npos && rootStart + 1 < data.size() &&
           (data[rootStart + 1] == '?' || data[rootStart + 1] == '!')) {
        ++rootStart;
    }
    prolog_ = data.substr(0, std::min(rootStart, data.size()));
    auto flags = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    pugi::xml_parse_result r = xml_.load_buffer(data.data(), data.size(), flags, pugi::encoding_utf8);
    if (!r) {
        throw TDocumentRefused("Het bestand '" + path_ +
                               "' heeft een beschadigd hoofddocument: " + r.description());
    }
    prefix_ = "w:";
    pugi::xml_node root = xml_.document_element();
    for (pugi::xml_attribute a : root.attributes()) {
        std::string_view name = a.name();
        if (std::string_view(a.value()) == kWordNamespace) {
            if (name == "xmlns") {
                prefix_.clear();
            } else if (name.starts_with("xmlns:")) {
                prefix_ = std::string(name.substr(6)) + ":";
            }
            break;
        }
    }
}

bool TDocxDocument::ReplaceAll(const std::string& findText, const std::string& replacement) {
    return Replace(Utf8ToChars(findText), Utf8ToChars(replacement), DocChars()) != TAddOutcome::NotFound;
}

TAddOutcome TDocxDocument::AddAfterAll(const std::string& findText, const std::string& addition) {
    return Replace(Utf8ToChars(findText), Utf8ToChars(findText + addition), Utf8ToChars(addition));
}

TAddOutcome TDocxDocument::Replace(const DocChars& needle, const DocChars& repl,
                                   const DocChars& unlessFollowedBy) {
    bool any = false;
    bool changed = false;
    for (pugi::xml_node pNode : AllParagraphs(xml_, prefix_)) {
        Paragraph p;
        Collect(pNode, prefix_, p);
        auto found = FindOccurrences(p.text, needle);
        if (found.empty()) {
            continue;
        }
        any = true;
        found = NotFollowedBy(p.text, found, needle.size(), unlessFollowedBy);
        if (found.empty()) {
            continue;
        }
        changed = true;
        // From the back, so that offsets of earlier characters stay valid while pieces shrink and grow.
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            std::size_t start = *it;
            for (std::size_t k = start + needle.size(); k-- > start;) {
                auto [piece, offset] = p.where[k];
                p.pieces[static_cast<std::size_t>(piece)].text.erase(offset, 1);
            }
            auto [piece, offset] = p.where[start];
            p.pieces[static_cast<std::size_t>(piece)].text.insert(offset, repl);
        }
        for (Piece& piece : p.pieces) {
            std::string value = CharsToUtf8(piece.text);
            if (value != piece.node.text().get()) {
                piece.node.text().set(value.c_str());
                if (!piece.node.attribute("xml:space")) {
                    piece.node.append_attribute("xml:space") = "preserve";
                }
            }
        }
    }
    if (!any) {
        return TAddOutcome::NotFound;
    }
    return changed ? TAddOutcome::Added : TAddOutcome::AlreadyThere;
}

std::string TDocxDocument::VisibleText() const {
    std::string out;
    for (pugi::xml_node pNode : AllParagraphs(xml_, prefix_)) {
        Paragraph p;
        Collect(pNode, prefix_, p);
        for (char32_t& c : p.text) {
            if (c == kBreak) {
                c = U'\t';
            }
        }
        out += CharsToUtf8(p.text);
        out += '\n';
    }
    return out;
}

void TDocxDocument::Save() {
    // The text before the root element (declaration and the line break after it) is kept as read; pugixml
    // would drop that white space.
    std::ostringstream stream;
    stream << prolog_;
    for (pugi::xml_node n = xml_.document_element(); n; n = n.next_sibling()) {
        n.print(stream, "", pugi::format_raw, pugi::encoding_utf8);
    }
    std::string data = stream.str();

    // The package is rebuilt in a private folder and then written over the file in one step, like every
    // other document, so that the file keeps its attributes and a link stays a link; every part but the main
    // one is copied as it was.
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "pelvan-docx-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        throw XOException("Kan '" + path_ + "' niet opslaan: " + std::strerror(errno));
    }
    struct FolderRemover {
        std::string folder;
        ~FolderRemover() {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } remover{folder};
    const std::string work = folder + "/package.docx";
    WriteFileAtomically(work, package_);
    int err = 0;
    zip_t* zip = zip_open(work.c_str(), 0, &err);
    if (!zip) {
        throw XOException("Kan '" + path_ + "' niet opslaan");
    }
    zip_int64_t index = zip_name_locate(zip, mainPart_.c_str(), ZIP_FL_NOCASE);
    zip_source_t* part = zip_source_buffer(zip, data.data(), data.size(), 0);
    bool ok = index >= 0 && part && zip_file_replace(zip, static_cast<zip_uint64_t>(index), part, 0) == 0;
    if (!ok) {
        if (part) {
            zip_source_free(part);
        }
        zip_discard(zip);
        throw XOException("Kan '" + path_ + "' niet opslaan");
    }
    if (zip_close(zip) != 0) {
        std::string reason = zip_strerror(zip);
        zip_discard(zip);
        throw XOException("Kan '" + path_ + "' niet opslaan: " + reason);
    }
    std::string package = ReadFileBytes(work);
    WriteFileAtomically(path_, package);
    package_ = std::move(package);
}
