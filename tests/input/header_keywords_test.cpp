// The header keyword table and its exact, case-sensitive lookup.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "input/header_keywords.hpp"

namespace tarmelo {
namespace {

// Each keyword may occur once in the whole table, not just once per kind, so a word cannot stand
// for two kinds.
TEST(HeaderKeywords, TableHoldsEachKindsKeywordsOnceAndFitsSixteenCharacters) {
    std::map<int, int> per_kind;
    std::set<std::string_view> seen;
    for (const HeaderKeyword& k : header_keywords()) {
        ++per_kind[k.kind];
        EXPECT_TRUE(seen.insert(k.text).second) << "twice: " << k.text;
        // Header cells are cut to 16 characters before the lookup, so a longer keyword could not
        // match.
        EXPECT_LE(k.text.size(), 16u) << k.text;
    }
    // The counts add up to 163, the index of the last keyword, Import.
    const std::map<int, int> expected = {{1, 7}, {2, 27}, {3, 27}, {4, 4},  {5, 24},  {6, 24},
                                         {7, 8}, {8, 13}, {9, 8},  {10, 4}, {11, 16}, {12, 1}};
    EXPECT_EQ(per_kind, expected);
}

TEST(HeaderKeywords, LookupIsExactAndIgnoresOnlyTrailingBlanks) {
    struct Case {
        const char* name;
        int index;
        int kind;
    };
    // Indexes count from 1 through the kinds in order: kind 1 fills 1 to 7 and kind 2 fills 8 to
    // 34, so "mum" at 35 opens kind 3. A failed lookup gives 164, one past the table, with kind 0.
    const Case cases[] = {
        {"id", 1, 1},
        {"Dier", 7, 1},
        {"dad", 8, 2},
        {"Id vader", 34, 2},
        {"mum", 35, 3},
        {"Name", 64, 4},
        {"sire            ", 9, 2}, // trailing blanks do not count
        {"Geb datum", 134, 8},
        {"Subpopulatie", 162, 11},
        {"Import", 163, 12},
        {"import", 164, 0}, // only the capitalised word
        {"NAME", 164, 0},
        {" sire", 164, 0}, // a leading blank counts
        {"geb datum", 164, 0},
        {"", 164, 0},
        {"subpopulation co", 164, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeywordMatch m = find_header_keyword(c.name);
        EXPECT_EQ(m.index, c.index);
        EXPECT_EQ(m.kind, c.kind);
    }
}

} // namespace
} // namespace tarmelo
