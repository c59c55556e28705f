/*
 * Reads one worksheet out of an .xlsx package with libzip and pugixml and turns it into a
 * TXlsxSheet. Load opens the archive and parses the workbook, its relationships, the shared
 * strings and the styles. It then picks the sheet by position, follows its relationship to the
 * sheet part, and fills ColumnWidths and Cells. Shared strings and styles are first flattened into
 * vectors indexed the way cells refer to them. All XPath queries match on local-name(), so
 * namespace prefixes do not matter, and Find, Value, MaxRow and MaxColumn only read the map that
 * Load filled.
 */
#include "XlsxSheet.h"

#include <zip.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Format.h"

namespace {

struct ZipCloser {
    // zip_discard closes the archive without writing anything back, which suits an archive opened
    // read-only; ZipPtr runs it on every exit from Load, throws included.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

bool ReadEntry(zip_t* zip, const std::string& name, std::string& content) {
    zip_stat_t st;
    // The entry's uncompressed size from zip_stat sizes the buffer; an entry that is not in the
    // archive gives false.
    if (zip_stat(zip, name.c_str(), 0, &st) != 0) {
        return false;
    }
    zip_file_t* f = zip_fopen(zip, name.c_str(), 0);
    if (f == nullptr) {
        return false;
    }
    content.resize(static_cast<std::size_t>(st.size));
    zip_int64_t n = zip_fread(f, content.data(), st.size);
    zip_fclose(f);
    // A short read counts as failure, so a damaged entry is reported as missing rather than half
    // read.
    return n == static_cast<zip_int64_t>(st.size);
}

pugi::xml_document Parse(zip_t* zip, const std::string& name, bool required) {
    pugi::xml_document doc;
    std::string content;
    if (!ReadEntry(zip, name, content)) {
        // A required part that is absent throws; an optional one yields an empty document, on
        // which the later queries simply find no nodes.
        if (required) {
            throw XOException(Format("Onderdeel '%s' ontbreekt in het werkboek", name));
        }
        return doc;
    }
    // Present but malformed XML throws whether or not the part is required.
    if (!doc.load_buffer(content.data(), content.size())) {
        throw XOException(Format("Onderdeel '%s' van het werkboek is geen geldige XML", name));
    }
    return doc;
}

// Concatenated text of all <t> elements below a node (rich text runs included).
std::string TextOf(const pugi::xml_node& node) {
    std::string result;
    for (pugi::xpath_node t : node.select_nodes(".//*[local-name()='t']")) {
        result += t.node().text().get();
    }
    return result;
}

std::string BuiltInFormat(int id) {
    // Only ids 14 and 22 have a format text here; every other id without a custom numFmt gives "",
    // the general format.
    switch (id) {
        case 14:
            return "mm-dd-yy";
        case 22:
            return "m/d/yy h:mm";
        default:
            return "";
    }
}

}  // namespace

bool TXlsxSheet::ParseReference(const std::string& ref, int& row, int& col) {
    std::size_t i = 0;
    col = 0;
    // Only uppercase A-Z count, in base 26 without a zero digit: "AB" gives 1*26 + 2 = 28.
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        col = col * 26 + (ref[i] - 'A' + 1);
        ++i;
    }
    // No letters ("12") or nothing after the letters ("B") is not a reference.
    if (i == 0 || i == ref.size()) {
        return false;
    }
    // atoi reads the leading digits, so "B12" gives row 12; a row of 0 or no digits at all fails.
    row = std::atoi(ref.c_str() + i);
    return row > 0;
}

TXlsxSheet TXlsxSheet::Load(const std::string& fileName, int index) {
    int err = 0;
    ZipPtr zip(zip_open(fileName.c_str(), ZIP_RDONLY, &err));
    if (!zip) {
        throw XOException(Format("Het werkboek '%s' kan niet worden geopend", fileName));
    }
    pugi::xml_document workbook = Parse(zip.get(), "xl/workbook.xml", true);
    pugi::xml_document rels = Parse(zip.get(), "xl/_rels/workbook.xml.rels", true);
    pugi::xml_document shared = Parse(zip.get(), "xl/sharedStrings.xml", false);
    pugi::xml_document styles = Parse(zip.get(), "xl/styles.xml", false);

    TXlsxSheet result;
    auto sheets = workbook.select_nodes("//*[local-name()='sheet']");
    // The index is checked against the sheet elements in workbook order; the message shows index +
    // 1 as a 1-based number.
    if (index < 0 || static_cast<std::size_t>(index) >= sheets.size()) {
        throw XOException(Format("Het werkboek '%s' heeft geen werkblad %d", fileName, index + 1));
    }
    pugi::xml_node sheetNode = sheets[static_cast<std::size_t>(index)].node();
    result.Name = sheetNode.attribute("name").value();
    std::string relId = sheetNode.attribute("r:id").value();
    std::string target;
    // The sheet's r:id is compared with every Relationship; when several share that Id the last
    // one wins.
    for (pugi::xpath_node rel : rels.select_nodes("//*[local-name()='Relationship']")) {
        if (relId == rel.node().attribute("Id").value()) {
            target = rel.node().attribute("Target").value();
        }
    }
    // A target starting with "/xl/" is taken from the package root by dropping the slash; any
    // other is relative to xl/, so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (target.rfind("/xl/", 0) == 0) {
        target = target.substr(1);
    } else {
        target = "xl/" + target;
    }
    pugi::xml_document sheet = Parse(zip.get(), target, true);

    std::vector<std::string> strings;
    // Shared strings keep document order, so a cell's number is its position among the si
    // elements.
    for (pugi::xpath_node si : shared.select_nodes("//*[local-name()='si']")) {
        strings.push_back(TextOf(si.node()));
    }
    std::map<int, std::string> numFmts;
    for (pugi::xpath_node nf : styles.select_nodes("//*[local-name()='numFmt']")) {
        numFmts[nf.node().attribute("numFmtId").as_int()] = nf.node().attribute("formatCode").value();
    }
    std::vector<bool> fontBold;
    // fontBold is indexed by a font's position in fonts, the number an xf's fontId names; a font
    // is bold when it has any b child.
    for (pugi::xpath_node font : styles.select_nodes("//*[local-name()='fonts']/*[local-name()='font']")) {
        fontBold.push_back(!font.node().select_nodes("*[local-name()='b']").empty());
    }
    struct Xf {
        bool bold = false;
        bool wrap = false;
        std::string numFmt;
    };
    std::vector<Xf> xfs;
    for (pugi::xpath_node xf : styles.select_nodes("//*[local-name()='cellXfs']/*[local-name()='xf']")) {
        Xf x;
        auto fontId = static_cast<std::size_t>(xf.node().attribute("fontId").as_int());
        // A fontId beyond the fonts read, which is every fontId when styles.xml is absent, means
        // not bold.
        x.bold = fontId < fontBold.size() && fontBold[fontId];
        int numFmtId = xf.node().attribute("numFmtId").as_int();
        // A custom numFmt with the id wins over the built-in table.
        x.numFmt = numFmts.count(numFmtId) ? numFmts[numFmtId] : BuiltInFormat(numFmtId);
        // Matched by name suffix, so a prefixed alignment element is found as well.
        pugi::xml_node align = xf.node().find_child(
            [](pugi::xml_node n) { return std::string(n.name()).ends_with("alignment"); });
        x.wrap = align && align.attribute("wrapText").as_bool();
        xfs.push_back(x);
    }

    for (pugi::xpath_node col : sheet.select_nodes("//*[local-name()='col']")) {
        int min = col.node().attribute("min").as_int();
        int max = col.node().attribute("max").as_int();
        // Each col element sets its width on every column from min to max inclusive; a later col
        // covering the same column overwrites it.
        for (int c = min; c <= max; ++c) {
            result.ColumnWidths[c] = col.node().attribute("width").as_double();
        }
    }
    // Cells are the c children of each row under sheetData; one without a readable r reference is
    // skipped.
    for (pugi::xpath_node cx : sheet.select_nodes("//*[local-name()='sheetData']/*/*[local-name()='c']")) {
        pugi::xml_node c = cx.node();
        int row = 0, column = 0;
        if (!ParseReference(c.attribute("r").value(), row, column)) {
            continue;
        }
        TXlsxCell cell;
        std::string type = c.attribute("t").value();
        std::string v = c.child("v").text().get();
        // The t attribute picks the kind: s indexes the shared strings (out of range gives ""),
        // str takes v, inlineStr the text of is, b and e keep v, no t with a v is a number keeping
        // its text beside its value, and no t and no v leaves an empty Text cell.
        if (type == "s") {
            auto si = static_cast<std::size_t>(std::atoi(v.c_str()));
            cell.Text = si < strings.size() ? strings[si] : "";
        } else if (type == "inlineStr" || type == "str") {
            cell.Text = type == "str" ? v : TextOf(c.child("is"));
        } else if (type == "b") {
            cell.CellKind = TXlsxCellKind::Boolean;
            cell.Text = v;
        } else if (type == "e") {
            cell.CellKind = TXlsxCellKind::Error;
            cell.Text = v;
        } else if (!v.empty()) {
            cell.CellKind = TXlsxCellKind::Number;
            cell.Text = v;
            cell.Number = std::strtod(v.c_str(), nullptr);
        }
        // A missing s attribute reads as 0, so the cell takes the first xf; an index past the xfs
        // read leaves the default formatting.
        auto s = static_cast<std::size_t>(c.attribute("s").as_int());
        if (s < xfs.size()) {
            cell.Bold = xfs[s].bold;
            cell.Wrap = xfs[s].wrap;
            cell.NumberFormat = xfs[s].numFmt;
        }
        // A second cell with the same reference replaces the first.
        result.Cells[{row, column}] = cell;
    }
    return result;
}

const TXlsxCell* TXlsxSheet::Find(int row, int col) const {
    auto it = Cells.find({row, col});
    // The pointer points into Cells and stays valid until the map changes; nullptr when no cell
    // was read there.
    return it == Cells.end() ? nullptr : &it->second;
}

std::string TXlsxSheet::Value(int row, int col) const {
    const TXlsxCell* cell = Find(row, col);
    return cell == nullptr ? std::string() : cell->Text;
}

int TXlsxSheet::MaxRow() const {
    // Only stored cells count, so an empty sheet gives 0.
    int result = 0;
    for (const auto& [place, cell] : Cells) {
        result = std::max(result, place.first);
    }
    return result;
}

int TXlsxSheet::MaxColumn() const {
    // Same scan, on the column half of the key.
    int result = 0;
    for (const auto& [place, cell] : Cells) {
        result = std::max(result, place.second);
    }
    return result;
}
