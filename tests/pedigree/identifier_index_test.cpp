// The identifier index: identifiers match exactly apart from trailing blanks, and the first
// record of an identifier keeps it.
#include "pedigree/identifier_index.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/pedigree_builder.hpp"

namespace tarmelo {
namespace {

TEST(IdentifierIndex, MatchesLikeIdentifiersDo) {
    const RunState run = testing::make_run({{"NL-123"}, {" NL-9"}, {"NL-123"}});
    const auto index = index_records(run.animals, run.n_animals);

    struct Case {
        const char* key;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"NL-123", 1},       // the first of the two records
        {"NL-123      ", 1}, // trailing blanks do not count
        {" NL-123", 0},      // leading blanks do
        {"nl-123", 0},       // and so does case
        {"NL-12", 0},        {" NL-9", 2}, {"NL-9", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key '") + c.key + "'");
        EXPECT_EQ(index.find(std::string_view(c.key)), c.expected);
        EXPECT_EQ(index.find(IdText(c.key)), c.expected);
    }
    EXPECT_EQ(index.size(), 2u);
}

TEST(IdentifierIndex, StaysValidWhileRecordsAreAppended) {
    RunState run = testing::make_run({{"A"}, {"B"}});
    auto index = index_records(run.animals, run.n_animals);
    for (int i = 3; i <= 5000; ++i) { // reallocates the array and grows the index many times
        AnimalRecord r;
        r.id = "X" + std::to_string(i);
        run.animals.push_back(r);
        ASSERT_TRUE(index.insert(run.animals[i].id, i));
    }
    EXPECT_FALSE(index.insert(IdText("A"), 5000));
    EXPECT_EQ(index.find(IdText("A")), 1);
    EXPECT_EQ(index.find(IdText("B")), 2);
    for (int i = 3; i <= 5000; ++i) ASSERT_EQ(index.find(IdText("X" + std::to_string(i))), i);
}

TEST(IdentifierIndex, KeepsEveryKeyWhileGrowingFarBeyondItsFirstSize) {
    // Full-width keys that share long prefixes, so the bytes past the first eight matter.
    Array1<IdText> keys;
    IdentifierIndex<ListedIdentifier> index(ListedIdentifier{&keys}, 4);
    const int n = 50000;
    auto key = [](int i) { return "HERDBOOK-NUMBER-0000000-" + std::to_string(i); };
    for (int i = 1; i <= n; ++i) {
        keys.push_back(IdText(key(i)));
        ASSERT_TRUE(index.insert(keys[i], i));
    }
    EXPECT_EQ(index.size(), static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) ASSERT_EQ(index.find(IdText(key(i))), i) << key(i);
    EXPECT_EQ(index.find(IdText(key(n + 1))), 0);
}

} // namespace
} // namespace tarmelo
