/*
 * Builds pieces of SQL text and reads fields of the current record of a result set. Text is quoted
 * by doubling single quotes and may be cut to a character limit. Numbers get the regional decimal
 * separator. Date, time and generator literals are picked per database kind, and the Interbase
 * date-time uses English month names from FormatDateTimeEnglish. The OrNull and After1905 variants
 * give NULL for values out of range, and the field readers return a default for null.
 */
#include "xodblib.h"

#include <array>
#include <cstdio>
#include <utility>

#include "Format.h"
#include "FormatSettings.h"
#include "XODateTime.h"

std::string EscapeSQLString(const std::string& Value, int MaxLength) {
    std::string result;
    result.reserve(Value.size() + 4);
    // The limit counts characters of the result, the doubled quotes included. A multi-byte character is never
    // cut in half, and neither is a doubled quote: half of one would end the literal early.
    int chars = 0;
    for (const char c : Value) {
        // A byte whose top two bits are 10 continues a UTF-8 character. Only lead bytes count
        // against the limit, so once a lead byte fits, its continuation bytes are always appended.
        const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (MaxLength > 0 && startsCharacter) {
            const int width = c == '\'' ? 2 : 1;
            // Worked example: "O'B" with MaxLength 3 takes O (1) and the quote (1+2=3), then stops
            // at B (4>3), giving "O''". With MaxLength 2 the quote does not fit (3>2), giving "O".
            if (chars + width > MaxLength) {
                break;
            }
            chars += width;
        }
        result += c;
        if (c == '\'') {
            result += '\'';
        }
    }
    return result;
}

std::string FormatFloatShort(double Value) {
    char buf[64];
    // "%12.5f" pads to at least twelve characters with five decimals, so 12.5 becomes "
    // 12.50000" and 3 becomes "     3.00000".
    std::snprintf(buf, sizeof buf, "%12.5f", Value);
    std::string text(buf);
    for (char& c : text) {
        if (c == '.') {
            c = FormatSettings.DecimalSeparator;
        }
    }
    const auto b = text.find_first_not_of(' ');
    text = b == std::string::npos ? "" : text.substr(b, text.find_last_not_of(' ') - b + 1);
    // Trailing zeros are stripped only when a separator is present, so "100" keeps its zeros.
    if (text.find_first_of(".,") != std::string::npos) {
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
    }
    if (text.empty()) {
        text = "0";
    }
    // After zero-stripping, "3,00000" becomes "3,", and the bare separator is removed here to give
    // "3".
    if (text.back() == '.' || text.back() == ',') {
        text.pop_back();
    }
    return text;
}

std::string FormatDateTimeEnglish(const std::string& Format, TDateTime Value) {
    static const std::array<std::pair<const char*, const char*>, 12> months = {{{"jan", "Jan"},
                                                                                {"feb", "Feb"},
                                                                                {"mrt", "Mar"},
                                                                                {"apr", "Apr"},
                                                                                {"mei", "May"},
                                                                                {"jun", "Jun"},
                                                                                {"jul", "Jul"},
                                                                                {"aug", "Aug"},
                                                                                {"sep", "Sep"},
                                                                                {"okt", "Oct"},
                                                                                {"nov", "Nov"},
                                                                                {"dec", "Dec"}}};
    std::string result = FormatDateTime(Format, Value);
    // Only lower-case names are matched, and only the first occurrence of each name is replaced.
    for (const auto& [search, replacement] : months) {
        const auto pos = result.find(search);
        if (pos != std::string::npos) {
            result.replace(pos, 3, replacement);
        }
    }
    return result;
}

std::string DateTimeToSQL(TDatabaseType DatabaseType, TDateTime Value) {
    switch (DatabaseType) {
        case dtInterbase:
            // With an English month name, the literal does not depend on Dutch month names, for
            // example cast('05-Mar-2020 14:30' as timestamp).
            return "cast('" + FormatDateTimeEnglish("dd-mmm-yyyy hh:nn", Value) + "' as timestamp)";
        case dtOracle:
            return "to_date('" + FormatDateTime("yyyy/mm/dd:hh:nn", Value) + "', 'yyyy/mm/dd:hh24:mi')";
        case dtMySql:
            return "str_to_date('" + FormatDateTime("yyyy-m-d:h:n", Value) + "', '%Y-%m-%d:%H:%i:%s')";
    }
    return "";
}

std::string DateTimeToSQLOrNull(TDatabaseType DatabaseType, TDateTime Value) {
    // Zero and negative values give NULL, so an unset date-time stays empty in the database.
    return Value <= 0 ? "NULL" : DateTimeToSQL(DatabaseType, Value);
}

std::string DateTimeToSQLAfter1905(TDatabaseType DatabaseType, TDateTime Value) {
    // The threshold is computed once, on the first call, and is shared by all later calls.
    static const TDateTime first1905 = EncodeDate(1905, 1, 1);
    return Value < first1905 ? "NULL" : DateTimeToSQL(DatabaseType, Value);
}

std::string TimeToSQL(TDatabaseType DatabaseType, TDateTime Value) {
    switch (DatabaseType) {
        case dtInterbase:
            return "'" + FormatDateTime("hh:nn", Value) + "'";
        case dtOracle:
            return "to_date('" + FormatDateTime("hh:nn", Value) + "', 'hh24:mi')";
        case dtMySql:
            return "str_to_date('" + FormatDateTime("h:n", Value) + "', '%H:%i')";
    }
    return "";
}

std::string TimeToSQLOrNull(TDatabaseType DatabaseType, TDateTime Value) {
    return Value <= 0 ? "NULL" : TimeToSQL(DatabaseType, Value);
}

std::string NextIDSQL(const std::string& GeneratorName, int Step, TDatabaseType DatabaseType) {
    switch (DatabaseType) {
        case dtInterbase:
            return Format("GEN_ID(%s,%d)", GeneratorName, Step);
        case dtOracle:
            return Format("%s.NEXTVAL", GeneratorName);
        case dtMySql:
            return Format("SELECT auto_increment FROM information_schema.tables WHERE table_name='%s')",
                          GeneratorName);
    }
    return "";
}

std::string FieldAsText(const TDataSet& DataSet, const std::string& FieldName) {
    return DataSet.FieldByName(FieldName).AsString();
}

std::string SafeFieldAsText(const TDataSet& DataSet, const std::string& FieldName) {
    const int index = DataSet.FindField(FieldName);
    // FindField returns a negative index for a name the result set lacks, which here gives ""
    // instead of an exception.
    return index < 0 ? "" : DataSet.Fields(index).AsString();
}

int FieldAsInteger(const TDataSet& DataSet, const std::string& FieldName, int Default) {
    const TFbField field = DataSet.FieldByName(FieldName);
    return field.IsNull() ? Default : field.AsInteger();
}

int SafeFieldAsInteger(const TDataSet& DataSet, const std::string& FieldName) {
    const int index = DataSet.FindField(FieldName);
    if (index < 0) {
        return 0;
    }
    const TFbField field = DataSet.Fields(index);
    // Both a missing field and a null value give 0.
    return field.IsNull() ? 0 : field.AsInteger();
}

bool FieldAsBoolean(const TDataSet& DataSet, const std::string& FieldName) {
    const TFbField field = DataSet.FieldByName(FieldName);
    // Only the value 1 counts as true. For example, 2, 0 and null all give false.
    return !field.IsNull() && field.AsInteger() == 1;
}

std::string FieldAsDateText(const TDataSet& DataSet, const std::string& FieldName,
                            const std::string& Format) {
    const TFbField field = DataSet.FieldByName(FieldName);
    if (field.IsNull()) {
        return "";
    }
    const TDateTime value = field.AsDateTime();
    // A non-null date of 0 or less is treated like null and gives "".
    return value <= 0 ? "" : FormatDateTime(Format, value);
}

TDateTime FieldAsDateTime(const TDataSet& DataSet, const std::string& FieldName) {
    const TFbField field = DataSet.FieldByName(FieldName);
    // Null gives 0, the same value DateTimeToSQLOrNull turns back into NULL.
    return field.IsNull() ? 0 : field.AsDateTime();
}
