// The identifier index: identifiers match exactly apart from trailing blanks, and the first
// record of an identifier keeps it.
#include "pedigree/identifier_index.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarmelo {
namespace {

TEST(IdentifierIndex, MatchesLikeIdentifiersDo) {
    IdentifierIndex index;
    ASSERT_TRUE(index.insert(IdText("NL-123"), 7));
    ASSERT_TRUE(index.insert(std::string_view(" NL-9"), 8));

    struct Case {
        const char* key;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"NL-123", 7},
        {"NL-123      ", 7},  // trailing blanks do not count
        {" NL-123", 0},       // leading blanks do
        {"nl-123", 0},        // and so does case
        {"NL-12", 0},
        {" NL-9", 8},
        {"NL-9", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key '") + c.key + "'");
        EXPECT_EQ(index.find(std::string_view(c.key)), c.expected);
        EXPECT_EQ(index.find(IdText(c.key)), c.expected);
    }
}

TEST(IdentifierIndex, FirstInsertOfAKeyWins) {
    IdentifierIndex index;
    EXPECT_TRUE(index.insert(IdText("A"), 3));
    EXPECT_FALSE(index.insert(IdText("A   "), 9));
    EXPECT_EQ(index.find(IdText("A")), 3);
    EXPECT_EQ(index.size(), 1u);
}

TEST(IdentifierIndex, KeepsEveryKeyWhileGrowingFarBeyondItsFirstSize) {
    // Full 30-character keys that share long prefixes, so chunks past the first 8 bytes matter.
    IdentifierIndex index(4);
    const int n = 50000;
    auto key = [](int i) { return "HERDBOOK-NUMBER-00000-" + std::to_string(i); };
    for (int i = 1; i <= n; ++i) ASSERT_TRUE(index.insert(IdText(key(i)), i));
    EXPECT_EQ(index.size(), static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) ASSERT_EQ(index.find(IdText(key(i))), i) << key(i);
    EXPECT_EQ(index.find(IdText(key(n + 1))), 0);
}

}  // namespace
}  // namespace tarmelo
