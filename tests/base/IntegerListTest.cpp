/*
 * Tests the integer list, the key-value pair, the string wrapper and the version info compiled
 * into this test program. Each list and each pair gets its own 32-character GUID, even a copy with
 * the same items. First and Last throw on an empty list.
 */
#include <gtest/gtest.h>

#include "IntegerList.h"
#include "KeyValue.h"
#include "XOException.h"
#include "XOString.h"
#include "XOVersionInfo.h"

TEST(IntegerList, ListOperations) {
    TIntegerList list;
    EXPECT_EQ(list.GUID().size(), 32u);
    EXPECT_THROW(list.First(), XOException);
    try {
        list.Last();
    } catch (const XOException& e) {
        EXPECT_STREQ(e.what(), "Last failed: No values in list");
    }
    list.Add(5);
    list.Add(7);
    list.Add(5);
    list.Insert(0, 1);
    EXPECT_EQ(list.Items(), (std::vector<std::int32_t>{1, 5, 7, 5}));
    EXPECT_EQ(list.First(), 1);
    EXPECT_EQ(list.Last(), 5);
    EXPECT_EQ(list.IndexOf(5), 1);
    EXPECT_EQ(list.IndexOf(9), -1);
    // Remove takes out the first 5, at index 1, and returns that index; a value not present gives
    // -1.
    EXPECT_EQ(list.Remove(5), 1);
    EXPECT_EQ(list.Items(), (std::vector<std::int32_t>{1, 7, 5}));
    EXPECT_EQ(list.Remove(9), -1);
    list.SetInteger(0, 2);
    EXPECT_EQ(list[0], 2);
    EXPECT_THROW(list.GetInteger(3), XOException);
    // Index 5 lies past the end of a three-item list, so Insert throws.
    EXPECT_THROW(list.Insert(5, 1), XOException);
    TIntegerList copy = list;
    EXPECT_NE(copy.GUID(), list.GUID());
    EXPECT_EQ(copy.Items(), list.Items());
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(IntegerList, KeyValueAndString) {
    TKeyValue<int, int> kv(3, 9);
    EXPECT_EQ(kv.Key(), 3);
    EXPECT_EQ(kv.Value(), 9);
    kv.SetValue(10);
    EXPECT_EQ(kv.Value(), 10);
    EXPECT_EQ(kv.GUID().size(), 32u);
    const TKeyValue<int, int> other(3, 9);
    EXPECT_NE(kv.GUID(), other.GUID());
    TString s("tekst");
    EXPECT_EQ(s.Text(), "tekst");
}

TEST(VersionInfo, CompiledInStringsAndFileTimes) {
    TXOVersionInfo info;
    EXPECT_EQ(info.ProductName(), "Pelvan");
    EXPECT_FALSE(info.FileVersion().empty());
    EXPECT_EQ(info.FileVersion(), info.Value(vtFileVersion));
    EXPECT_EQ(info.InternalName(), "base_tests");
    EXPECT_EQ(info.OriginalFileName(), "base_tests");
    EXPECT_GT(info.LastModificationTime(), EncodeDate(2020, 1, 1));
    // The modification time may lie at most one day after now.
    EXPECT_LE(info.LastModificationTime(), Now() + 1);
    EXPECT_GT(info.CreationTime(), 0);
}
