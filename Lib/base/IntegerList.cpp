/*
 * Implements the integer list on a std::vector. Index checks raise XOException. Every
 * construction, copy and destruction writes a debug-log line keyed by a fresh identifier.
 */
#include "IntegerList.h"

#include <algorithm>

#include "XOException.h"
#include "uLog.h"
#include "xolib.h"

TIntegerList::TIntegerList() : guid_(NewGuidString()) {
    AppLog().AddLogFmt(ltDebug, "TIntegerList.Create: %s", guid_);
}

// A copy gets an identifier of its own; only the values are taken over.
TIntegerList::TIntegerList(const TIntegerList& other) : guid_(NewGuidString()), items_(other.items_) {
    AppLog().AddLogFmt(ltDebug, "TIntegerList.Create: %s", guid_);
}

// Keeps this list's identifier; only the values are replaced.
TIntegerList& TIntegerList::operator=(const TIntegerList& other) {
    items_ = other.items_;
    return *this;
}

TIntegerList::~TIntegerList() {
    AppLog().AddLogFmt(ltDebug, "TIntegerList.Destroy: %s", guid_);
}

void TIntegerList::CheckIndex(int Index) const {
    // Valid positions are 0..Count()-1; on an empty list every index fails.
    if (Index < 0 || Index >= Count()) {
        throw XOException(Format("List index out of bounds (%d)", Index));
    }
}

void TIntegerList::Add(std::int32_t AInteger) {
    items_.push_back(AInteger);
}

void TIntegerList::Insert(int Index, std::int32_t AInteger) {
    // Index == Count() is accepted here and appends at the end.
    if (Index < 0 || Index > Count()) {
        throw XOException(Format("List index out of bounds (%d)", Index));
    }
    items_.insert(items_.begin() + Index, AInteger);
}

int TIntegerList::IndexOf(std::int32_t AInteger) const {
    auto it = std::find(items_.begin(), items_.end(), AInteger);
    // Only the first match counts: for {5, 7, 5}, IndexOf(5) gives 0.
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TIntegerList::Remove(std::int32_t AInteger) {
    const int index = IndexOf(AInteger);
    if (index >= 0) {
        // Removes only that first match, so Remove(5) on {5, 7, 5} leaves {7, 5} and returns 0.
        items_.erase(items_.begin() + index);
    }
    return index;
}

void TIntegerList::Delete(int Index) {
    CheckIndex(Index);
    items_.erase(items_.begin() + Index);
}

std::int32_t TIntegerList::First() const {
    if (items_.empty()) {
        throw XOException("First failed: No values in list");
    }
    return items_.front();
}

std::int32_t TIntegerList::Last() const {
    if (items_.empty()) {
        throw XOException("Last failed: No values in list");
    }
    return items_.back();
}

std::int32_t TIntegerList::GetInteger(int Index) const {
    CheckIndex(Index);
    return items_[static_cast<std::size_t>(Index)];
}

void TIntegerList::SetInteger(int Index, std::int32_t Value) {
    CheckIndex(Index);
    items_[static_cast<std::size_t>(Index)] = Value;
}
