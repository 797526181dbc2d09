/*
 * Exercises TStringList, a list of strings with a number kept beside each item, whose items can
 * also be read as name=value pairs. Each test builds its own list, so none depends on what another
 * left behind. The tests go from case-blind lookups and edits by name, through the sorted mode
 * chosen in the constructor and an explicit Sort, to edits by index and the fault raised for an
 * index out of range.
 */
#include <gtest/gtest.h>

#include <functional>

#include "parse/UStringList.h"

TEST(StringList, LookupsIgnoreLetterCase) {
    TStringList list;
    list.Add("Alpha");
    list.Add("beta=Two");
    list.Add("GAMMA=three=3");
    EXPECT_EQ(list.IndexOf("ALPHA"), 0);
    EXPECT_EQ(list.IndexOf("alph"), -1);
    EXPECT_EQ(list.IndexOfName("BETA"), 1);
    EXPECT_EQ(list.IndexOfName("Alpha"), -1) << "an item without '=' has no name";
    EXPECT_EQ(list.Value("gamma"), "three=3") << "only the first '=' separates";
    EXPECT_EQ(list.Names(2), "GAMMA");
    EXPECT_EQ(list.ValueFromIndex(1), "Two");
    EXPECT_EQ(list.Value("delta"), "");
}

TEST(StringList, SetValueReplacesInPlaceAppendsOrDeletes) {
    TStringList list;
    list.Add("one=1");
    list.Add("two=2");
    list.SetValue("ONE", "7");
    list.SetValue("three", "3");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "ONE=7");
    EXPECT_EQ(list[2], "three=3");
    // An empty value deletes the entry: two=2 at index 1 goes, though the name is given in another
    // letter case.
    list.SetValue("Two", "");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOfName("two"), -1);
    list.SetValue("absent", ""); // deleting what is not there changes nothing
    EXPECT_EQ(list.Count(), 2);
}

TEST(StringList, SortedListKeepsOrderAndIgnoresDuplicates) {
    TStringList names(true);
    EXPECT_EQ(names.Add("CC"), 0);
    EXPECT_EQ(names.Add("aa"), 0);
    EXPECT_EQ(names.Add("BB"), 1);
    EXPECT_EQ(names.Add("AA"), -1) << "present in another letter case";
    EXPECT_EQ(names.Add(""), 0) << "the empty name sorts first";
    ASSERT_EQ(names.Count(), 4);
    EXPECT_EQ(names[1], "aa") << "keeps the case it was first added with";
    EXPECT_EQ(names.IndexOf("bb"), 2);
    // The list now reads "", aa, BB, CC. The text b sorts after aa and before BB, so a failed Find
    // still sets the index, here to 2.
    int at = -1;
    EXPECT_FALSE(names.Find("b", at));
    EXPECT_EQ(at, 2) << "insertion point";
}

TEST(StringList, SortIsCaseInsensitiveAndStable) {
    TStringList list;
    for (const char* s : {"the", "a", "The", "B", "the"}) {
        list.Add(s);
    }
    list.Sort();
    // Three items differ only in case and compare equal, so they must stay in the order added; an
    // unstable sort could move The.
    const std::vector<std::string> expected = {"a", "B", "the", "The", "the"};
    ASSERT_EQ(list.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i], expected[static_cast<std::size_t>(i)]);
    }
    int at = -1;
    EXPECT_TRUE(list.Find("THE", at));
    EXPECT_EQ(at, 2) << "the first of the equal items";
}

TEST(StringList, InsertDeleteAndObjects) {
    TStringList list;
    list.Add("b", 2);
    list.Insert(0, "a", 1);
    // An index equal to Count appends: two items are present, so 2 is the end.
    list.Insert(2, "c", 3);
    EXPECT_EQ(list[0], "a");
    EXPECT_EQ(list.GetObject(2), 3);
    list.PutObject(1, 20);
    list.Delete(0);
    EXPECT_EQ(list[0], "b");
    EXPECT_EQ(list.GetObject(0), 20);
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

TEST(StringList, BadIndexRaisesAFaultNamingIt) {
    TStringList list;
    list.Add("x");
    // The calls capture one list by reference, so the count checked after the loop shows that the
    // failed edits added and removed nothing.
    struct {
        const char* what;
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {"get past end", [&] { (void)list.Get(1); }, "List index out of bounds (1)"},
        {"get negative", [&] { (void)list.Get(-1); }, "List index out of bounds (-1)"},
        {"put", [&] { list.Put(5, "y"); }, "List index out of bounds (5)"},
        {"delete", [&] { list.Delete(1); }, "List index out of bounds (1)"},
        {"insert", [&] { list.Insert(2, "y"); }, "List index out of bounds (2)"},
        {"names", [&] { (void)list.Names(3); }, "List index out of bounds (3)"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no fault";
        } catch (const TListIndexError& fault) {
            EXPECT_STREQ(fault.what(), c.text) << c.what;
        }
    }
    EXPECT_EQ(list.Count(), 1);
}
