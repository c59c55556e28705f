#pragma once

#include <string>
#include <vector>

// The items of a checked drop-down list and the setting value of its ticks: the ticked item texts
// separated by ";".

// One item of a checked list: its text and the id of its own row, so that a tick selects that row even
// where the table's numbering has gaps.
struct TCheckListItem {
    int Id = 0;
    std::string Text;
};

// The ids of the ticked items, in the list's order, from a setting value (letter case free, blanks around
// a text ignored). Raises TSettingError naming the setting and its items for a text that is no item.
std::vector<int> TicksFromSetting(const std::string& Name, const std::string& Value,
                                  const std::vector<TCheckListItem>& Items);
// The setting value of ticks (the inverse).
std::string TicksToSetting(const std::vector<int>& Ids, const std::vector<TCheckListItem>& Items);
