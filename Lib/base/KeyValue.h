#pragma once

#include <string>

#include "xolib.h"

// Two values attached together to an item of a list or combo box (used as TKeyValue<int, int> for product
// types). Each pair carries an identifier of its own.
template <typename K, typename V>
class TKeyValue {
  public:
    TKeyValue(K Key, V Value) : guid_(NewGuidString()), key_(std::move(Key)), value_(std::move(Value)) {}

    const K& Key() const { return key_; }
    void SetKey(K Key) { key_ = std::move(Key); }
    const V& Value() const { return value_; }
    void SetValue(V Value) { value_ = std::move(Value); }
    const std::string& GUID() const { return guid_; }

  private:
    std::string guid_;
    K key_;
    V value_;
};
