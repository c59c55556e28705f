#pragma once

#include <string>
#include <variant>
#include <vector>

#include "KeyValue.h"
#include "XOString.h"

// The items of a choice list as the lookups fill them: a text with an optional attached value, owned by
// the list itself (a combo box copies what it needs). A product type carries a key-value pair (product type,
// APV module or -1); most reference tables carry their integer id.
using TIntKeyValue = TKeyValue<int, int>;
using TComboValue = std::variant<std::monostate, int, TIntKeyValue, TString>;

struct TComboItem {
    std::string Text;
    TComboValue Value;

    bool HasValue() const { return !std::holds_alternative<std::monostate>(Value); }
    // The attached id, or nullptr.
    const int* Id() const { return std::get_if<int>(&Value); }
    // The attached pair, or nullptr.
    const TIntKeyValue* KeyValue() const { return std::get_if<TIntKeyValue>(&Value); }
    const TString* String() const { return std::get_if<TString>(&Value); }
};

using TComboItems = std::vector<TComboItem>;
