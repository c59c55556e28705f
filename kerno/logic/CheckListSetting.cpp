/*
 * Converts between the ticked ids of a checked list and its ';'-separated setting text.
 * TicksFromSetting splits the value, matches each trimmed piece to the item texts with SameText,
 * and throws TSettingError listing all item texts for a piece that matches none. TicksToSetting
 * writes the texts back. Both give their result in the order of Items, not of the input.
 */
#include "CheckListSetting.h"

#include <algorithm>

#include "Format.h"
#include "ReportModule.h"
#include "ReportSettings.h"
#include "xolib.h"

namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string ItemTexts(const std::vector<TCheckListItem>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i > 0 ? "; " : "") + items[i].Text;
    }
    return text;
}

}  // namespace

std::vector<int> TicksFromSetting(const std::string& Name, const std::string& Value,
                                  const std::vector<TCheckListItem>& Items) {
    std::vector<int> ids;
    std::size_t start = 0;
    // The '<=' reads the piece after the last ';', or the whole value when there is no ';'. For
    // "a;;b;" the pieces are "a", "", "b" and "", and the empty ones are skipped.
    while (start <= Value.size()) {
        std::size_t end = Value.find(';', start);
        if (end == std::string::npos) {
            end = Value.size();
        }
        const std::string text = Trim(Value.substr(start, end - start));
        start = end + 1;
        if (text.empty()) {
            continue;
        }
        bool found = false;
        for (const TCheckListItem& item : Items) {
            // Every item with a matching text is ticked, so two items sharing a text are both
            // selected.
            if (SameText(item.Text, text)) {
                found = true;
                if (!Contains(ids, item.Id)) {
                    ids.push_back(item.Id);
                }
            }
        }
        if (!found) {
            throw TSettingError(
                Format("Ongeldige waarde '%s' voor %s: vink aan met de teksten, gescheiden door ';', van: %s",
                       QuotedSettingValue(text), Name, ItemTexts(Items)));
        }
    }
    // The list's own order, as ticking in the list gives them.
    std::vector<int> ordered;
    // Rebuilt in the order of Items; an id repeated in Items appears once.
    for (const TCheckListItem& item : Items) {
        if (Contains(ids, item.Id) && !Contains(ordered, item.Id)) {
            ordered.push_back(item.Id);
        }
    }
    return ordered;
}

std::string TicksToSetting(const std::vector<int>& Ids, const std::vector<TCheckListItem>& Items) {
    std::string value;
    for (const TCheckListItem& item : Items) {
        if (Contains(Ids, item.Id)) {
            // Ids that belong to no item are dropped without an error.
            value += (value.empty() ? "" : ";") + item.Text;
        }
    }
    return value;
}
