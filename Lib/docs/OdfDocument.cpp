/*
 * Edits OpenDocument text packages: the constructor checks the zip package and loads content.xml
 * and, when present, styles.xml as XML parts. Edit and StoryText walk each part's paragraphs,
 * decide each one's story from its ancestors and gather its text into a TParagraphText; Edit then
 * writes changed text nodes back and marks the part changed. Save serialises only the marked parts
 * into the package. Namespace prefixes are read per part from its root element, so element names
 * are compared as prefix plus local name.
 */
#include "OdfDocument.h"

#include <algorithm>
#include <utility>

#include "DocumentText.h"
#include "ParagraphText.h"
#include "XOException.h"

namespace {

// The same limit as for the parts of a .docx package.
constexpr std::uint64_t kMaxPartBytes = 64ull * 1024 * 1024;
// Upper bound passed to ReadPart for the short mimetype entry.
constexpr std::uint64_t kMaxMimetypeBytes = 1024;
constexpr const char* kTextNamespace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kOfficeNamespace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr const char* kDrawNamespace = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";

// The part of a qualified name after the first colon, or the whole name: "style:master-page" gives
// "master-page".
std::string_view LocalName(std::string_view name) {
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The prefixes that the root element of a part gives to the namespaces read here.
struct Prefixes {
    std::string text;
    std::string office;
    std::string draw;

    explicit Prefixes(const pugi::xml_node& root)
        : text(NamespacePrefix(root, kTextNamespace, "text:")),
          office(NamespacePrefix(root, kOfficeNamespace, "office:")),
          draw(NamespacePrefix(root, kDrawNamespace, "draw:")) {}
    // Ordinary paragraphs and headings both count as paragraphs.
    bool IsParagraph(std::string_view name) const { return name == text + "p" || name == text + "h"; }
};

// The story of a paragraph, from the nearest element around it that decides one; false when the paragraph
// holds no text that a reader sees as such (deleted text kept for change tracking, or outside the headers
// and footers of styles.xml).
bool ParagraphStory(pugi::xml_node paragraph, const Prefixes& ns, bool inStyles, TStory& story) {
    // This pass runs over all ancestors first, so a tracked-changes element further out wins over
    // a note or header nearer to the paragraph.
    for (pugi::xml_node n = paragraph.parent(); n; n = n.parent()) {
        const std::string_view name = n.name();
        if (name == ns.text + "tracked-changes") {
            return false;
        }
    }
    // The nearest deciding ancestor wins: a paragraph in a text box inside a footnote is
    // TextBoxes, not Footnotes.
    for (pugi::xml_node n = paragraph.parent(); n; n = n.parent()) {
        const std::string_view name = n.name();
        if (name == ns.text + "note") {
            // Any note-class other than "endnote", or none at all, counts as a footnote.
            story = std::string_view(n.attribute((ns.text + "note-class").c_str()).value()) == "endnote"
                        ? TStory::Endnotes
                        : TStory::Footnotes;
            return true;
        }
        if (name == ns.office + "annotation") {
            story = TStory::Comments;
            return true;
        }
        if (name == ns.draw + "text-box") {
            story = TStory::TextBoxes;
            return true;
        }
        // The headers and footers of a page style: of every page, of even pages ("-left") and of the first.
        if (LocalName(n.parent().name()) == "master-page") {
            const std::string_view local = LocalName(name);
            if (local.starts_with("header")) {
                story = TStory::Header;
                return true;
            }
            if (local.starts_with("footer")) {
                story = TStory::Footer;
                return true;
            }
        }
    }
    // No deciding ancestor: body text in content.xml, while in styles.xml such paragraphs are left
    // out.
    story = TStory::Body;
    return !inStyles;
}

// The text nodes and separators of one paragraph, in document order, without recursion. Notes, comments
// and drawings inside a paragraph hold paragraphs of their own (a note's citation is a number the office
// program writes); spaces written as elements, tabs and line breaks separate words.
void Collect(pugi::xml_node paragraph, const Prefixes& ns, TParagraphText& p) {
    // Depth-first walk with a cursor instead of recursion: descend into an element that has
    // children, otherwise climb until a node with a next sibling or the paragraph itself is
    // reached.
    pugi::xml_node child = paragraph.first_child();
    while (child) {
        bool descend = false;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Each text node becomes one piece, so a changed piece can be written back to exactly
            // that node.
            p.AddPiece(child, Utf8ToChars(child.value()));
        } else if (child.type() == pugi::node_element) {
            const std::string_view name = child.name();
            // These subtrees are not entered: nested paragraphs, notes and comments are found and
            // edited as paragraphs of their own, anything in the draw namespace is skipped whole,
            // and tracked deletions are not visible text.
            if (ns.IsParagraph(name) || name == ns.text + "note" || name == ns.office + "annotation" ||
                name.starts_with(ns.draw) || name == ns.text + "tracked-changes") {
                // Read as paragraphs of their own, or no text of this paragraph.
            } else if (name == ns.text + "s" || name == ns.text + "tab" || name == ns.text + "line-break") {
                // A break keeps the words on either side apart, so no match runs across a space
                // element, tab or line break.
                p.AddBreak();
            } else {
                // Any other element, a span for one, is entered for its text; an empty one is
                // stepped over.
                descend = child.first_child() != nullptr;
            }
        }
        if (descend) {
            child = child.first_child();
            continue;
        }
        // Example: after the last text node of a span that ends the paragraph, this climbs to the
        // span and then to the paragraph, and the loop ends.
        while (child != paragraph && !child.next_sibling()) {
            child = child.parent();
        }
        if (child == paragraph) {
            break;
        }
        child = child.next_sibling();
    }
}

// Every paragraph element under root in document order, nested ones included; the walker visits
// all descendants, and returning true keeps the walk going.
std::vector<pugi::xml_node> AllParagraphs(pugi::xml_node root, const Prefixes& ns) {
    std::vector<pugi::xml_node> result;
    struct Walker : pugi::xml_tree_walker {
        const Prefixes* ns = nullptr;
        std::vector<pugi::xml_node>* out = nullptr;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_element && ns->IsParagraph(n.name())) {
                out->push_back(n);
            }
            return true;
        }
    } walker;
    walker.ns = &ns;
    walker.out = &result;
    root.traverse(walker);
    return result;
}

}  // namespace

TOdfDocument::TOdfDocument(std::string path)
    : path_(std::move(path)), package_(std::make_unique<TZipPackage>(path_, "geldig OpenDocument-document")) {
    // An archive with no entries is refused as empty before any part is looked for.
    if (package_->EntryNames().empty()) {
        throw TDocumentRefused("Het bestand '" + path_ +
                               "' is geen geldig OpenDocument-document: het is leeg");
    }
    std::string mimetype;
    if (!package_->ReadPart("mimetype", kMaxMimetypeBytes, mimetype)) {
        throw TDocumentRefused("Het bestand '" + path_ +
                               "' wordt niet bewerkt: het deel 'mimetype' ontbreekt in het archief");
    }
    // The prefix accepts every OpenDocument text media type, the template one included; the quoted
    // type is cut to 80 characters.
    if (!mimetype.starts_with("application/vnd.oasis.opendocument.text")) {
        throw TDocumentRefused("Het bestand '" + path_ + "' wordt niet bewerkt: het is geen tekstdocument (" +
                               mimetype.substr(0, 80) + ")");
    }
    std::string data;
    if (!package_->ReadPart("content.xml", kMaxPartBytes, data)) {
        throw TDocumentRefused("Het bestand '" + path_ +
                               "' wordt niet bewerkt: het deel 'content.xml' ontbreekt in het archief");
    }
    // content.xml is always parts_[0]; Edit and StoryText rely on this order to tell the two parts
    // apart.
    parts_.push_back(std::make_unique<TXmlPart>(package_->Locate("content.xml"), TStory::Body, data, path_));
    // styles.xml is optional; when it is absent only content.xml is searched.
    if (package_->ReadPart("styles.xml", kMaxPartBytes, data)) {
        parts_.push_back(
            std::make_unique<TXmlPart>(package_->Locate("styles.xml"), TStory::Header, data, path_));
    }
}

TOdfDocument::~TOdfDocument() = default;

TEditResult TOdfDocument::Edit(const std::string& findText, const std::string& replacement,
                               const std::string& unlessFollowedBy, TEditMode mode) {
    const DocChars needle = Utf8ToChars(findText);
    const DocChars repl = Utf8ToChars(replacement);
    const DocChars unless = Utf8ToChars(unlessFollowedBy);
    TEditResult result;
    // i > 0 marks styles.xml, whose paragraphs count only inside page-style headers and footers.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        TXmlPart& part = *parts_[i];
        const Prefixes ns(part.Xml().document_element());
        for (pugi::xml_node pNode : AllParagraphs(part.Xml(), ns)) {
            TStory story = TStory::Body;
            if (!ParagraphStory(pNode, ns, i > 0, story)) {
                continue;
            }
            TParagraphText p;
            Collect(pNode, ns, p);
            // With any mode other than Apply only counts are made and no piece is marked changed.
            auto [found, changed] = p.Edit(needle, repl, unless, mode == TEditMode::Apply);
            result.Found += static_cast<int>(found);
            // Found is summed over all stories, Changed is kept per story.
            result.Changed[story] += static_cast<int>(changed);
            for (TParagraphText::Piece& piece : p.Pieces()) {
                if (!piece.changed) {
                    continue;
                }
                std::string value = CharsToUtf8(piece.text);
                // Comparing with the node's current value keeps a part unmarked when the edit left
                // its text the same, as when a word is replaced by itself.
                if (value != piece.node.value()) {
                    piece.node.set_value(value.c_str());
                    part.Changed = true;
                }
            }
        }
    }
    return result;
}

std::string TOdfDocument::StoryText(TStory wanted) const {
    std::string out;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const TXmlPart& part = *parts_[i];
        const Prefixes ns(part.Xml().document_element());
        for (pugi::xml_node pNode : AllParagraphs(part.Xml(), ns)) {
            TStory story = TStory::Body;
            if (!ParagraphStory(pNode, ns, i > 0, story) || story != wanted) {
                continue;
            }
            TParagraphText p;
            Collect(pNode, ns, p);
            DocChars text = p.Text();
            // Breaks come back as tabs, so each paragraph stays on one line of the result.
            std::replace(text.begin(), text.end(), kParagraphBreak, U'\t');
            out += CharsToUtf8(text) + '\n';
        }
    }
    return out;
}

void TOdfDocument::Save() {
    std::vector<std::pair<std::string, std::string>> changed;
    for (const auto& part : parts_) {
        if (part->Changed) {
            changed.emplace_back(part->Name(), part->Serialize());
        }
    }
    // Nothing changed: the package file is not touched at all.
    if (changed.empty()) {
        return;
    }
    package_->Save(changed);
    // Reached only after package_->Save returns, so a save that throws leaves the parts marked as
    // changed.
    for (const auto& part : parts_) {
        part->Changed = false;
    }
}
