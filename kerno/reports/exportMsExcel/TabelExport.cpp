/*
 * Lists the user tables from the database catalog and accepts a typed table name only when it
 * matches one of them. It then reads that table whole as text and serializes it as tab-separated
 * lines. CheckedExportTableName must come before ReadExportTable, which opens the name it gets as
 * a quoted identifier. TabelExportText picks Windows-1252 or UTF-8 with a byte-order mark, and
 * WriteTabelExport writes the result to the file.
 */
#include "TabelExport.h"

#include "FileBytes.h"
#include "Format.h"
#include "QueryCloser.h"
#include "Win1252.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"
#include "xolib.h"

std::vector<std::string> DatabaseTableNames(TFbBaseDatabase& Database) {
    std::vector<std::string> names;
    TFbQuery& q = Database.OpenQuery(
        "select rdb$relation_name from rdb$relations where rdb$view_blr is null and "
        "coalesce(rdb$system_flag, 0) = 0 order by rdb$relation_name",
        ltDebug);
    TQueryCloser closer(q);
    for (; !q.Eof(); q.Next()) {
        // Catalog names are padded with blanks; TrimRight removes them, so comparisons and quoting
        // use the bare name.
        names.push_back(TrimRight(q.Fields(0).AsString()));
    }
    return names;
}

namespace {

// A typed text as it may stand in a message: cut to 80 characters and without control characters.
std::string Shown(const std::string& text) {
    std::string shown;
    for (char c : text) {
        // A text of exactly 80 characters is shown whole; a longer one shows its first 80 followed
        // by "...".
        if (shown.size() >= 80) {
            return shown + "...";
        }
        // Bytes below 0x20 become spaces; the cast keeps bytes from 0x80 up, which a signed char
        // would make negative.
        shown += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return shown;
}

// The name between double quotes, as the database reads a name in its exact spelling.
std::string QuotedName(const std::string& name) {
    // A quote inside the name is doubled: a"b becomes "a""b".
    return "\"" + ReplaceAll(name, "\"", "\"\"") + "\"";
}

}  // namespace

std::optional<std::string> CheckedExportTableName(TFbBaseDatabase& Database, const std::string& Typed) {
    const std::string name = Trim(Typed);
    if (name.empty()) {
        throw XOException("Vul de naam van een tabel in.");
    }
    // This check comes before the table list, so the name gives nullopt in any case.
    if (SameText(name, "gebruiker")) {
        return std::nullopt;
    }
    for (const std::string& table : DatabaseTableNames(Database)) {
        if (SameText(table, name)) {
            return table;
        }
    }
    throw XOException(Format("De tabel '%s' bestaat niet in de database.", Shown(name)));
}

void ReadExportTable(TFbBaseDatabase& Database, const std::string& CheckedName, TResultTable& Table,
                     const std::function<void(int, int)>& Progress) {
    Table = TResultTable{};
    Table.SheetName = CheckedName;
    // The name comes from the catalog and is quoted, so the database's exact spelling is used.
    TFbQuery& q = Database.OpenTable(QuotedName(CheckedName));
    TQueryCloser closer(q);
    for (int f = 0; f < q.FieldCount(); ++f) {
        Table.AddColumn(q.Fields(f).FieldName());
    }
    const int total = q.RecordCount();
    int done = 0;
    for (; !q.Eof(); q.Next()) {
        std::vector<TResultCell> cells;
        cells.reserve(static_cast<std::size_t>(q.FieldCount()));
        for (int f = 0; f < q.FieldCount(); ++f) {
            cells.push_back(TResultCell::OfText(q.Fields(f).AsString()));
        }
        Table.AddRow(std::move(cells));
        if (Progress) {
            Progress(++done, total);
        }
    }
}

namespace {

std::string FieldText(const std::string& value) {
    // Example: a"b is written as it is, while a value that starts with a quote or holds a tab or
    // line break is quoted: "x becomes """x""".
    const bool quote =
        value.find_first_of("\t\r\n") != std::string::npos || (!value.empty() && value[0] == '"');
    return quote ? "\"" + ReplaceAll(value, "\"", "\"\"") + "\"" : value;
}

void AppendLine(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += '\t';
        }
        out += FieldText(fields[i]);
    }
    out += "\r\n";
}

}  // namespace

std::string TabelExportText(const TResultTable& Table) {
    std::string text;
    std::vector<std::string> fields;
    for (const auto& column : Table.Columns) {
        fields.push_back(column.Caption);
    }
    AppendLine(text, fields);
    for (const auto& row : Table.Rows) {
        fields.clear();
        for (const auto& cell : row.Cells) {
            fields.push_back(cell.Text);
        }
        AppendLine(text, fields);
    }
    const std::string ansi = Utf8ToWin1252(text);
    // The round trip equals the input only when no character was lost in Windows-1252.
    if (Win1252ToUtf8(ansi) == text) {
        return ansi;
    }
    return "\xEF\xBB\xBF" + text;
}

void WriteTabelExport(const TResultTable& Table, const std::string& FileName) {
    WriteFileAtomically(FileName, TabelExportText(Table));
}
