/*
 * Renders a report result as semicolon-separated CSV, walking the sheets of ForEachResultSheet so
 * that it holds the same rows as the workbook. ResultCsv writes each sheet's header lines,
 * captions and rows through AppendLine, which quotes each field with CsvField. CsvCellText picks a
 * cell's text by column kind, using Fixed and General for numbers with a decimal comma.
 */
#include "ResultCsv.h"

#include <algorithm>
#include <cmath>

#include "Format.h"
#include "ResultSheets.h"
#include "XODateTime.h"

namespace {

std::string WithDecimalComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// A number without a negative zero ("-0,00" for a tiny negative amount reads as an error to a user).
std::string Fixed(double value, int decimals) {
    std::string text = Format("%.*f", decimals, value);
    // Only a sign, zeros and the point left means negative zero: -0.004 at two decimals prints
    // "-0.00" and becomes "0,00".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return WithDecimalComma(text);
}

std::string General(double value) {
    // -0.0 also equals 0 and is replaced so that %g never prints "-0"; 2.5 gives "2,5".
    return WithDecimalComma(Format("%.15g", value == 0 ? 0.0 : value));
}

void AppendLine(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ';';
        }
        out += CsvField(fields[i]);
    }
    out += '\n';
}

}  // namespace

std::string CsvField(const std::string& text) {
    // A comma does not force quotes, so decimal commas stay bare.
    if (text.find_first_of(";\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        // Each quote is doubled: a"b becomes "a""b".
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvCellText(TColumnKind kind, const TResultCell& cell) {
    // No value, NaN or infinity falls back to the text, whatever the kind.
    if (!cell.Value.has_value() || !std::isfinite(*cell.Value)) {
        return cell.Text;
    }
    const double value = *cell.Value;
    switch (kind) {
        case TColumnKind::Text:
        case TColumnKind::Identifier:
            return cell.Text;
        case TColumnKind::Date:
            return FormatDateTime("dd-mm-yyyy", value);
        case TColumnKind::DateTime:
            return FormatDateTime("dd-mm-yyyy hh:nn", value);
        case TColumnKind::Money:
            return Fixed(value, 2);
        case TColumnKind::Percentage:
            // The value is a fraction: 0.5 gives "50,0%".
            return Fixed(value * 100, 1) + "%";
        case TColumnKind::WholeNumber:
        case TColumnKind::Decimal:
        case TColumnKind::DayCount:
            return General(value);
    }
    return cell.Text;
}

std::string ResultCsv(const TReportResult& result) {
    std::string out = "\xEF\xBB\xBF";
    bool first = true;
    ForEachResultSheet(result, [&](const TResultSheet& sheet) {
        if (!first) {
            out += '\n';
        }
        first = false;
        for (const TSheetHeaderLine& line : sheet.Header) {
            AppendLine(out, {line.Text});
        }
        if (!sheet.Header.empty()) {
            out += '\n';
        }
        const TResultTable& table = sheet.Table;
        std::vector<std::string> fields;
        fields.reserve(table.Columns.size());
        for (const TResultColumn& column : table.Columns) {
            fields.push_back(column.Caption);
        }
        // Without columns no caption line is written, and each row then comes out as an empty
        // line.
        if (!fields.empty()) {
            AppendLine(out, fields);
        }
        for (const TResultRow& row : table.Rows) {
            fields.clear();
            for (std::size_t c = 0; c < table.Columns.size(); ++c) {
                // One field per column, taken by column index, so every line of the table has as
                // many fields as the table has columns.
                fields.push_back(CsvCellText(table.Columns[c].Kind, row.Cells[c]));
            }
            AppendLine(out, fields);
        }
    });
    return out;
}
