#include "DocxDocument.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>
#include <vector>

#include "DocumentText.h"
#include "ParagraphText.h"
#include "XOException.h"

namespace {

constexpr const char* kDefaultMainPart = "word/document.xml";
// The largest text part (main document, header, notes ...) that is unpacked. Templates hold a few hundred
// kilobytes of XML; a part that claims more is refused, so that a small crafted file cannot take all memory
// when it is unpacked.
constexpr std::uint64_t kMaxMainPartBytes = 64ull * 1024 * 1024;
// The package's own small parts (relationships, content types) are read up to this size.
constexpr std::uint64_t kMaxPackagePartBytes = 4ull * 1024 * 1024;
constexpr const char* kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kCompatibilityNamespace = "http://schemas.openxmlformats.org/markup-compatibility/2006";

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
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
std::pair<std::string, std::string> FindMainPart(const TZipPackage& package) {
    const std::string& path = package.Path();
    std::string data;
    if (package.ReadPart("_rels/.rels", kMaxPackagePartBytes, data)) {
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
    if (package.ReadPart("[Content_Types].xml", kMaxPackagePartBytes, data)) {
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

// The part that holds the relationships of a part: "word/_rels/document.xml.rels" for "word/document.xml".
std::string RelationshipsPart(const std::string& part) {
    std::size_t slash = part.rfind('/');
    std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder + "_rels/" + base + ".rels";
}

// The parts that hold the other stories of the document: the headers, footers, footnotes, endnotes and
// comments that the main part's relationships name, each once, in the order named.
std::vector<std::pair<std::string, TStory>> StoryParts(const TZipPackage& package,
                                                       const std::string& mainPart) {
    std::vector<std::pair<std::string, TStory>> parts;
    std::string data;
    const std::string relsName = RelationshipsPart(mainPart);
    if (!package.ReadPart(relsName, kMaxPackagePartBytes, data)) {
        return parts;
    }
    static const std::pair<const char*, TStory> kKinds[] = {{"/header", TStory::Header},
                                                            {"/footer", TStory::Footer},
                                                            {"/footnotes", TStory::Footnotes},
                                                            {"/endnotes", TStory::Endnotes},
                                                            {"/comments", TStory::Comments}};
    const std::size_t slash = mainPart.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : mainPart.substr(0, slash + 1);
    pugi::xml_document rels = ParsePackageXml(data, package.Path(), relsName);
    std::set<std::string> seen{AsciiLower(mainPart)};
    for (pugi::xml_node r : rels.document_element().children()) {
        if (LocalName(r.name()) != "Relationship" ||
            std::string_view(r.attribute("TargetMode").value()) == "External") {
            continue;
        }
        std::string_view type = r.attribute("Type").value();
        for (const auto& [suffix, story] : kKinds) {
            if (!type.ends_with(suffix)) {
                continue;
            }
            std::string target = r.attribute("Target").value();
            std::string name = PartName(target.starts_with("/") ? target : folder + target);
            for (const std::string& candidate : {name, PercentDecoded(name)}) {
                std::string stored = package.Locate(candidate);
                if (!stored.empty()) {
                    if (seen.insert(AsciiLower(stored)).second) {
                        parts.emplace_back(stored, story);
                    }
                    break;
                }
            }
        }
    }
    return parts;
}

// The run texts and breaks of one paragraph, in document order. Walks the elements below the paragraph
// without recursion, so that any nesting depth costs no stack.
void Collect(pugi::xml_node paragraph, const std::string& prefix, TParagraphText& p) {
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
                p.AddPiece(child, Utf8ToChars(child.text().get()));
            } else if (name == prefix + "tab" || name == prefix + "br" || name == prefix + "cr") {
                p.AddBreak();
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

// Where a paragraph counts: in a text box it belongs to the text boxes whatever part holds it. A paragraph of
// the fallback that older readers show instead of a drawing repeats one of the drawing's own: it is edited
// alike, but counted once (counted false).
TStory ParagraphStory(pugi::xml_node paragraph, TStory partStory, const std::string& prefix,
                      const std::string& compatibilityPrefix, bool& counted) {
    TStory story = partStory;
    counted = true;
    const std::string textBox = prefix + "txbxContent";
    const std::string fallback = compatibilityPrefix + "Fallback";
    for (pugi::xml_node n = paragraph.parent(); n; n = n.parent()) {
        if (textBox == n.name()) {
            story = TStory::TextBoxes;
        } else if (fallback == n.name()) {
            counted = false;
        }
    }
    return story;
}

std::string WordPrefix(const pugi::xml_node& root) {
    return NamespacePrefix(root, kWordNamespace, "w:");
}

}  // namespace

TDocxDocument::TDocxDocument(std::string path)
    : path_(std::move(path)), package_(std::make_unique<TZipPackage>(path_, "geldig .docx-document")) {
    auto [name, namedBy] = FindMainPart(*package_);
    std::string data;
    std::string mainPart;
    for (const std::string& candidate : {name, PercentDecoded(name)}) {
        if (!candidate.empty() && package_->ReadPart(candidate, kMaxMainPartBytes, data)) {
            mainPart = candidate;
            break;
        }
    }
    if (mainPart.empty()) {
        throw TDocumentRefused("Het bestand '" + path_ + "' wordt niet bewerkt: het hoofddeel '" + name +
                               "' van het document ontbreekt in het archief" +
                               (namedBy.empty() ? std::string() : " (genoemd in " + namedBy + ")"));
    }
    parts_.push_back(std::make_unique<TXmlPart>(mainPart, TStory::Body, data, path_));
    for (const auto& [part, story] : StoryParts(*package_, mainPart)) {
        if (package_->ReadPart(part, kMaxMainPartBytes, data)) {
            parts_.push_back(std::make_unique<TXmlPart>(part, story, data, path_));
        }
    }
}

TDocxDocument::~TDocxDocument() = default;

TEditResult TDocxDocument::Edit(const std::string& findText, const std::string& replacement,
                                const std::string& unlessFollowedBy, TEditMode mode) {
    const DocChars needle = Utf8ToChars(findText);
    const DocChars repl = Utf8ToChars(replacement);
    const DocChars unless = Utf8ToChars(unlessFollowedBy);
    const bool apply = mode == TEditMode::Apply;
    TEditResult result;
    for (const auto& part : parts_) {
        const pugi::xml_node root = part->Xml().document_element();
        const std::string prefix = WordPrefix(root);
        const std::string compatibility = NamespacePrefix(root, kCompatibilityNamespace, "mc:");
        for (pugi::xml_node pNode : AllParagraphs(part->Xml(), prefix)) {
            TParagraphText p;
            Collect(pNode, prefix, p);
            auto [found, changed] = p.Edit(needle, repl, unless, apply);
            if (found == 0) {
                continue;
            }
            bool counted = true;
            const TStory story = ParagraphStory(pNode, part->Story(), prefix, compatibility, counted);
            if (counted) {
                result.Found += static_cast<int>(found);
                result.Changed[story] += static_cast<int>(changed);
            }
            for (TParagraphText::Piece& piece : p.Pieces()) {
                if (!piece.changed) {
                    continue;
                }
                std::string value = CharsToUtf8(piece.text);
                if (value != piece.node.text().get()) {
                    piece.node.text().set(value.c_str());
                    if (!piece.node.attribute("xml:space")) {
                        piece.node.append_attribute("xml:space") = "preserve";
                    }
                    part->Changed = true;
                }
            }
        }
    }
    return result;
}

std::string TDocxDocument::StoryText(TStory story) const {
    std::string out;
    for (const auto& part : parts_) {
        const pugi::xml_node root = part->Xml().document_element();
        const std::string prefix = WordPrefix(root);
        const std::string compatibility = NamespacePrefix(root, kCompatibilityNamespace, "mc:");
        for (pugi::xml_node pNode : AllParagraphs(part->Xml(), prefix)) {
            bool counted = true;
            if (ParagraphStory(pNode, part->Story(), prefix, compatibility, counted) != story || !counted) {
                continue;
            }
            TParagraphText p;
            Collect(pNode, prefix, p);
            DocChars text = p.Text();
            std::replace(text.begin(), text.end(), kParagraphBreak, U'\t');
            out += CharsToUtf8(text) + '\n';
        }
    }
    return out;
}

std::string TDocxDocument::VisibleText() const {
    const auto& main = *parts_.front();
    const std::string prefix = WordPrefix(main.Xml().document_element());
    std::string out;
    for (pugi::xml_node pNode : AllParagraphs(main.Xml(), prefix)) {
        TParagraphText p;
        Collect(pNode, prefix, p);
        DocChars text = p.Text();
        std::replace(text.begin(), text.end(), kParagraphBreak, U'\t');
        out += CharsToUtf8(text) + '\n';
    }
    return out;
}

void TDocxDocument::Save() {
    // Every part but the changed ones is copied as it was.
    std::vector<std::pair<std::string, std::string>> changed;
    for (const auto& part : parts_) {
        if (part->Changed) {
            changed.emplace_back(part->Name(), part->Serialize());
        }
    }
    package_->Save(changed);
    for (const auto& part : parts_) {
        part->Changed = false;
    }
}
