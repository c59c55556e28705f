#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A list of 32-bit integers (id lists, lists parallel to combo-box items). Each list carries an identifier of
// its own that shows up in the debug log when it is made and freed.
class TIntegerList {
  public:
    TIntegerList();
    TIntegerList(const TIntegerList& other);
    TIntegerList& operator=(const TIntegerList& other);
    ~TIntegerList();

    void Add(std::int32_t AInteger);
    // Inserts before position Index (0..Count()).
    void Insert(int Index, std::int32_t AInteger);
    int IndexOf(std::int32_t AInteger) const;
    // Removes the first occurrence; returns its former position or -1.
    int Remove(std::int32_t AInteger);
    void Delete(int Index);
    // Raise XOException on an empty list.
    std::int32_t First() const;
    std::int32_t Last() const;

    std::int32_t GetInteger(int Index) const;
    void SetInteger(int Index, std::int32_t Value);
    std::int32_t operator[](int Index) const { return GetInteger(Index); }

    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }
    const std::vector<std::int32_t>& Items() const { return items_; }
    const std::string& GUID() const { return guid_; }

  private:
    void CheckIndex(int Index) const;

    std::string guid_;
    std::vector<std::int32_t> items_;
};
