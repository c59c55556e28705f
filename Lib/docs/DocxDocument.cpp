#include "DocxDocument.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "DocumentText.h"
#include "FileBytes.h"
#include "XOException.h"

namespace {

constexpr const char* kMainPart = "word/document.xml";
// The largest main document part that is unpacked. Templates hold a few hundred kilobytes of XML; a part that
// claims more is refused, so that a small crafted file cannot take all memory when it is unpacked.
constexpr zip_uint64_t kMaxMainPartBytes = 64ull * 1024 * 1024;
constexpr const char* kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Stands for a tab or line break inside a paragraph: it separates words but can never be part of a match.
constexpr char32_t kBreak = 0xFFFF;

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

std::string ReadMainPart(const std::string& path) {
    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(path.c_str(), ZIP_RDONLY, &err));
    if (!zip) {
        throw XOException("Het bestand '" + path + "' is geen geldig .docx-document");
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(zip.get(), kMainPart, 0, &st) != 0) {
        throw XOException("Het bestand '" + path + "' is geen bruikbaar .docx-document: het hoofddeel " +
                          kMainPart + " ontbreekt");
    }
    if ((st.valid & ZIP_STAT_SIZE) == 0 || st.size > kMaxMainPartBytes) {
        throw XOException("Het bestand '" + path + "' wordt niet bewerkt: het hoofddeel " + kMainPart +
                          " pakt uit tot meer dan " + std::to_string(kMaxMainPartBytes / (1024 * 1024)) +
                          " MB");
    }
    zip_file_t* f = zip_fopen(zip.get(), kMainPart, 0);
    if (!f) {
        throw XOException("Het bestand '" + path + "' kan niet worden gelezen");
    }
    std::string data(static_cast<std::size_t>(st.size), '\0');
    zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
        throw XOException("Het bestand '" + path + "' kan niet worden gelezen");
    }
    return data;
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

TDocxDocument::TDocxDocument(std::string path) : path_(std::move(path)) {
    std::string data = ReadMainPart(path_);
    std::size_t rootStart = 0;
    while ((rootStart = data.find('<', rootStart)) != std::string::npos && rootStart + 1 < data.size() &&
           (data[rootStart + 1] == '?' || data[rootStart + 1] == '!')) {
        ++rootStart;
    }
    prolog_ = data.substr(0, std::min(rootStart, data.size()));
    auto flags = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    pugi::xml_parse_result r = xml_.load_buffer(data.data(), data.size(), flags, pugi::encoding_utf8);
    if (!r) {
        throw XOException("Het bestand '" + path_ +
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

    namespace fs = std::filesystem;
    fs::path target(path_);
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".saving")).string();
    CopyFileAtomically(path_, temp);
    int err = 0;
    zip_t* zip = zip_open(temp.c_str(), 0, &err);
    if (!zip) {
        std::filesystem::remove(temp);
        throw XOException("Kan '" + path_ + "' niet opslaan");
    }
    zip_int64_t index = zip_name_locate(zip, kMainPart, 0);
    zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
    bool ok = index >= 0 && source && zip_file_replace(zip, static_cast<zip_uint64_t>(index), source, 0) == 0;
    if (!ok) {
        if (source) {
            zip_source_free(source);
        }
        zip_discard(zip);
        std::filesystem::remove(temp);
        throw XOException("Kan '" + path_ + "' niet opslaan");
    }
    if (zip_close(zip) != 0) {
        std::string reason = zip_strerror(zip);
        zip_discard(zip);
        std::filesystem::remove(temp);
        throw XOException("Kan '" + path_ + "' niet opslaan: " + reason);
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp);
        throw XOException("Kan '" + path_ + "' niet opslaan: " + ec.message());
    }
}
