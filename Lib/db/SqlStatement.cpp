/*
 * Builds SQL with parameters as a list of parts, each either literal text or an index into
 * values_, the anonymous values, which print as :p1, :p2 and so on in order; named_ holds values
 * bound by name. Appending with += shifts the other statement's indexes past this one's values and
 * merges its named bindings, refusing one name with two different values. TSqlParamValue is a
 * small tagged value that writes itself into a TFbParam, compares and prints for logs. Helpers
 * escape LIKE patterns with '!' and expand printf-style patterns whose %s arguments may be
 * statement fragments.
 */
#include "SqlStatement.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "FbQuery.h"
#include "XODateTime.h"

// ---- TSqlParamValue ----

TSqlParamValue TSqlParamValue::Text(std::string value) {
    TSqlParamValue v;
    v.kind_ = Kind::Text;
    v.text_ = std::move(value);
    return v;
}

TSqlParamValue TSqlParamValue::Integer(std::int64_t value) {
    TSqlParamValue v;
    v.kind_ = Kind::Integer;
    v.integer_ = value;
    return v;
}

TSqlParamValue TSqlParamValue::Float(double value) {
    TSqlParamValue v;
    v.kind_ = Kind::Float;
    v.number_ = value;
    return v;
}

TSqlParamValue TSqlParamValue::DateTime(double value) {
    TSqlParamValue v;
    v.kind_ = Kind::DateTime;
    v.number_ = value;
    return v;
}

void TSqlParamValue::ApplyTo(TFbParam& param) const {
    switch (kind_) {
        case Kind::Null:
            param.Clear();
            break;
        case Kind::Text:
            param.SetAsString(text_);
            break;
        case Kind::Integer:
            param.SetAsInteger(integer_);
            break;
        case Kind::Float:
            param.SetAsFloat(number_);
            break;
        case Kind::DateTime:
            param.SetAsDateTime(number_);
            break;
    }
}

std::string TSqlParamValue::LogText() const {
    switch (kind_) {
        case Kind::Null:
            return "NULL";
        case Kind::Text:
            return "'" + text_ + "'";
        case Kind::Integer:
            return std::to_string(integer_);
        case Kind::Float:
            return fmt::sprintf("%g", number_);
        case Kind::DateTime:
            return FormatDateTime("dd-mm-yyyy hh:nn:ss", number_);
    }
    return "";
}

bool operator==(const TSqlParamValue& a, const TSqlParamValue& b) {
    if (a.kind_ != b.kind_) {
        return false;
    }
    switch (a.kind_) {
        case TSqlParamValue::Kind::Null:
            return true;
        case TSqlParamValue::Kind::Text:
            return a.text_ == b.text_;
        case TSqlParamValue::Kind::Integer:
            return a.integer_ == b.integer_;
        case TSqlParamValue::Kind::Float:
        case TSqlParamValue::Kind::DateTime:
            // Float and DateTime share number_ but kinds are compared first, so equal numbers of
            // the two kinds are unequal.
            return a.number_ == b.number_;
    }
    return false;
}

// ---- TSqlStatement ----

namespace {

// Compares ASCII letters without case, so Id and ID name the same binding.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The names of the anonymous parameters: "p" and a number.
bool IsAnonymousName(const std::string& name) {
    // A p in either case and at least one digit: p1 and P07 match, p and pX do not.
    if (name.size() < 2 || (name[0] != 'p' && name[0] != 'P')) {
        return false;
    }
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

bool IsParamName(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
        return false;
    }
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$')) {
            return false;
        }
    }
    return true;
}

}  // namespace

TSqlStatement::TSqlStatement(std::string text) {
    // Empty text adds no part, so an empty statement adds nothing when appended.
    if (!text.empty()) {
        parts_.push_back({std::move(text), -1});
    }
}

// A null pointer is taken as empty text.
TSqlStatement::TSqlStatement(const char* text) : TSqlStatement(std::string(text ? text : "")) {}

TSqlStatement TSqlStatement::Value(TSqlParamValue value) {
    TSqlStatement s;
    s.Add(std::move(value));
    return s;
}

TSqlStatement& TSqlStatement::Add(TSqlParamValue value) {
    // The part records the index the value gets by the next push; the first Add gets index 0 and
    // prints as :p1.
    parts_.push_back({std::string(), static_cast<int>(values_.size())});
    values_.push_back(std::move(value));
    return *this;
}

TSqlStatement& TSqlStatement::DropLeadingText(std::size_t count) {
    // The first pass only checks that the first count characters are literal text in leading text
    // parts, so a refusal leaves the statement unchanged; the second pass erases them and removes
    // emptied parts. With parts "WHERE " and a value, 6 drops the first part and 7 throws.
    std::size_t left = count;
    std::size_t part = 0;
    while (left > 0 && part < parts_.size() && parts_[part].value < 0) {
        const std::size_t take = std::min(left, parts_[part].text.size());
        left -= take;
        ++part;
    }
    if (left > 0) {
        throw XOException("SQL-opdracht begint niet met " + std::to_string(count) +
                          " tekens tekst: " + Text());
    }
    left = count;
    while (left > 0) {
        Part& first = parts_.front();
        const std::size_t take = std::min(left, first.text.size());
        first.text.erase(0, take);
        left -= take;
        if (first.text.empty()) {
            parts_.erase(parts_.begin());
        }
    }
    return *this;
}

void TSqlStatement::AddNamed(const std::string& name, const TSqlParamValue& value) {
    if (!IsParamName(name)) {
        throw XOException("SQL-parameter '" + name + "': ongeldige naam");
    }
    if (IsAnonymousName(name)) {
        throw XOException("SQL-parameter '" + name +
                          "': namen van de vorm p<nummer> zijn voor naamloze parameters");
    }
    // Names match without case; an equal value for a known name is accepted and keeps the first
    // spelling, a different value throws.
    for (const auto& [existing, bound] : named_) {
        if (SameName(existing, name)) {
            if (bound == value) {
                return;
            }
            throw XOException("SQL-parameter '" + name + "' krijgt twee verschillende waarden: " +
                              bound.LogText() + " en " + value.LogText());
        }
    }
    named_.emplace_back(name, value);
}

TSqlStatement& TSqlStatement::Bind(const std::string& name, TSqlParamValue value) {
    AddNamed(name, value);
    return *this;
}

TSqlStatement& TSqlStatement::operator+=(const TSqlStatement& other) {
    // Check the names first, so that a refused composition leaves this statement as it was.
    TSqlStatement checked = *this;
    for (const auto& [name, value] : other.named_) {
        checked.AddNamed(name, value);
    }
    // The other statement's indexes move past these values: with 2 values here, its index 0
    // becomes 2 and prints as :p3.
    const int offset = static_cast<int>(checked.values_.size());
    for (const Part& part : other.parts_) {
        checked.parts_.push_back({part.text, part.value < 0 ? -1 : part.value + offset});
    }
    checked.values_.insert(checked.values_.end(), other.values_.begin(), other.values_.end());
    *this = std::move(checked);
    return *this;
}

std::string TSqlStatement::Text() const {
    return Text([](const std::string& name, const TSqlParamValue&) { return ":" + name; });
}

std::string TSqlStatement::Text(
    const std::function<std::string(const std::string& name, const TSqlParamValue& value)>& placeholder)
    const {
    std::string text;
    for (const Part& part : parts_) {
        if (part.value < 0) {
            text += part.text;
        } else {
            // Index 0 is named p1, the same numbering Params() uses.
            text += placeholder("p" + std::to_string(part.value + 1),
                                values_[static_cast<std::size_t>(part.value)]);
        }
    }
    return text;
}

std::vector<std::pair<std::string, TSqlParamValue>> TSqlStatement::Params() const {
    // Named bindings come first, then p1, p2 and on; AddNamed refuses p<number> names, so the two
    // sets never clash.
    std::vector<std::pair<std::string, TSqlParamValue>> params = named_;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        params.emplace_back("p" + std::to_string(i + 1), values_[i]);
    }
    return params;
}

bool TSqlStatement::IsEmpty() const {
    if (!values_.empty()) {
        return false;
    }
    for (const Part& part : parts_) {
        if (!part.text.empty()) {
            return false;
        }
    }
    return true;
}

std::string TSqlStatement::LogText() const {
    std::string text = Text();
    for (const auto& [name, value] : Params()) {
        text += "\n  :" + name + " = " + value.LogText();
    }
    return text;
}

TSqlStatement operator+(TSqlStatement a, const TSqlStatement& b) {
    a += b;
    return a;
}

TSqlStatement operator+(const std::string& a, const TSqlStatement& b) {
    return TSqlStatement(a) + b;
}

TSqlStatement operator+(const char* a, const TSqlStatement& b) {
    return TSqlStatement(a) + b;
}

TSqlStatement operator+(TSqlStatement a, const std::string& b) {
    a += TSqlStatement(b);
    return a;
}

TSqlStatement operator+(TSqlStatement a, const char* b) {
    a += TSqlStatement(b);
    return a;
}

TSqlStatement SqlValue(const std::string& text) {
    return TSqlStatement::Value(TSqlParamValue::Text(text));
}

TSqlStatement SqlValue(const char* text) {
    return TSqlStatement::Value(TSqlParamValue::Text(text ? text : ""));
}

TSqlStatement SqlValue(int value) {
    return TSqlStatement::Value(TSqlParamValue::Integer(value));
}

TSqlStatement SqlValue(std::int64_t value) {
    return TSqlStatement::Value(TSqlParamValue::Integer(value));
}

TSqlStatement SqlDateTime(double value) {
    return TSqlStatement::Value(TSqlParamValue::DateTime(value));
}

// The separator is literal text between parts and never before the first; no parts give an empty
// statement. Each += also merges named bindings, so one name bound to two values in different
// parts throws.
TSqlStatement JoinSql(const std::vector<TSqlStatement>& parts, const std::string& separator) {
    TSqlStatement result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result += TSqlStatement(separator);
        }
        result += parts[i];
    }
    return result;
}

// ---- LIKE patterns ----

std::string EscapeLikeText(const std::string& text) {
    // Each '!', '%' or '_' gets a '!' before it, so a LIKE with ESCAPE '!' matches them literally:
    // 50%_off becomes 50!%!_off.
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '!' || c == '%' || c == '_') {
            result += '!';
        }
        result += c;
    }
    return result;
}

std::string ContainsPattern(const std::string& text) {
    return "%" + EscapeLikeText(text) + "%";
}

std::string PrefixPattern(const std::string& text) {
    return EscapeLikeText(text) + "%";
}

// ---- SqlFormat ----

namespace sqlformat_detail {

// Walks the pattern once, gathering literal text and formatted arguments into text. A fragment
// argument first flushes the gathered text as a literal part, then is appended with +=, keeping
// its values and bindings in order. %% gives one %, and arguments are used in order and must match
// the conversions in number.
TSqlStatement Build(const std::string& pattern, std::initializer_list<TArg> args) {
    TSqlStatement result;
    std::string text;
    auto next = args.begin();
    const std::size_t n = pattern.size();
    for (std::size_t i = 0; i < n;) {
        if (pattern[i] != '%') {
            text += pattern[i++];
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '%') {
            text += '%';
            i += 2;
            continue;
        }
        // One conversion: flags, width, precision and length up to the conversion letter.
        std::size_t j = i + 1;
        // Skips flags, width, precision and length up to the conversion letter; for "%-10.3lf" the
        // spec is the whole "%-10.3lf".
        while (j < n &&
               std::string_view("-+ #0123456789.hlLqjzt").find(pattern[j]) != std::string_view::npos) {
            ++j;
        }
        if (j >= n) {
            throw XOException("Format error in '" + pattern + "': unfinished conversion");
        }
        const std::string spec = pattern.substr(i, j - i + 1);
        if (next == args.end()) {
            throw XOException("Format error in '" + pattern + "': too few arguments");
        }
        if (next->fragment) {
            // A fragment fits only %s; %d with a fragment throws.
            if (pattern[j] != 's') {
                throw XOException("Format error in '" + pattern + "': a statement fragment needs %s");
            }
            result += TSqlStatement(text);
            text.clear();
            result += *next->fragment;
        } else {
            try {
                text += next->format(spec);
            } catch (const fmt::format_error& e) {
                throw XOException("Format error in '" + pattern + "': " + e.what());
            }
        }
        ++next;
        i = j + 1;
    }
    if (next != args.end()) {
        throw XOException("Format error in '" + pattern + "': too many arguments");
    }
    // The trailing text is flushed; when it is empty no part is added.
    result += TSqlStatement(text);
    return result;
}

}  // namespace sqlformat_detail
