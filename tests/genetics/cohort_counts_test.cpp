// Counting one birth-year cohort: parents by sex and import, offspring per parent, import
// crosses, litters and distinct sires.
#include "genetics/cohort_counts.hpp"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "common/float_mode.hpp"

namespace tarmelo {
namespace {

// Table test of one cohort at a time. The expected counts run home-bred males, home-bred male
// parents, imported male parents, then the same three for females. The statistics are mean,
// standard deviation and largest offspring number, again males before females. Home-bred and
// imported parents are pooled in them: the last case takes its mean of 3 from females with 0, 3
// and 6 offspring, the 3 being an imported one.
TEST(CountCohortParents, CountsAndOffspringStatistics) {
    FloatModeGuard guard;
    struct Case {
        const char* name;
        std::vector<AnimalRecord> members;
        std::array<std::int32_t, 6> counts;
        std::array<float, 6> statistics;
    };
    const std::vector<Case> cases = {
        {"one home-bred male parent of three",
         {{.sex = 1, .is_parent = true, .n_offspring = 3}},
         {1, 1, 0, 0, 0, 0},
         {3.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f}},
        // mean (1 + 4) / 2 = 2.5; squares 2.25 + 2.25 = 4.5 over k - 1 = 1; sqrt 4.5 = 2.1213203
        {"two male parents, divisor k - 1",
         {{.sex = 1, .is_parent = true, .n_offspring = 1},
          {.sex = 1, .is_parent = true, .n_offspring = 4}},
         {2, 2, 0, 0, 0, 0},
         {2.5f, 2.1213203f, 4.0f, 0.0f, 0.0f, 0.0f}},
        {"imported male parents only",
         {{.sex = 1, .imported = true, .is_parent = true, .n_offspring = 2},
          {.sex = 1, .imported = true, .is_parent = true, .n_offspring = 2},
          {.sex = 1}},
         {1, 0, 2, 0, 0, 0},
         {2.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f}},
        {"imported female that is no parent counts nowhere",
         {{.sex = 2, .imported = true}},
         {0, 0, 0, 0, 0, 0},
         {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        // females 0, 3, 6: mean 3, squares 9 + 0 + 9 = 18 over 2 = 9, sd 3; the male with
        // unknown sex 0 counts in neither half
        {"female parents beside a home-bred male",
         {{.sex = 2, .is_parent = true, .n_offspring = 0},
          {.sex = 1},
          {.sex = 2, .imported = true, .is_parent = true, .n_offspring = 3},
          {.sex = 0, .is_parent = true, .n_offspring = 50},
          {.sex = 2, .is_parent = true, .n_offspring = 6}},
         {1, 0, 0, 2, 2, 1},
         {0.0f, 0.0f, 0.0f, 3.0f, 3.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::int32_t, 6> counts{};
        std::array<float, 6> statistics{};
        // Prefilled with a value no case expects, so an entry that the call leaves unwritten fails
        // even where the expected value is 0.
        counts.fill(-7);
        statistics.fill(-7.0f);
        count_cohort_parents(c.members, counts, statistics);
        EXPECT_EQ(counts, c.counts);
        // The standard deviation is typed as a rounded decimal, so the floats are compared within
        // a few units in the last place, while the counts above must match exactly.
        for (std::size_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(statistics[k], c.statistics[k]) << k;
    }
}

// The counts row has five entries where six are needed; the statistics row has its full length and
// the cohort is empty, so the short row alone is left to cause the throw.
TEST(CountCohortParents, RejectsShortRows) {
    std::array<std::int32_t, 5> counts{};
    std::array<float, 6> statistics{};
    EXPECT_THROW(count_cohort_parents({}, counts, statistics), std::logic_error);
}

// Row of 102 entries: entry 1 holds the litters, entry 2 the distinct sires, and entry 2 + size
// the litters of that size, with 100 and more sharing entry 102. A litter of 3 therefore adds to
// entry 5.
TEST(CountLitters, FirstMemberRulesAndSizes) {
    struct Case {
        const char* name;
        std::vector<AnimalRecord> members;
        // Entries not listed here are expected to be 0.
        std::vector<std::pair<int, int>> nonzero; // (entry, value), 1-based entries
    };
    std::vector<AnimalRecord> one_dam_150(150, AnimalRecord{.sire = 4, .dam = 9});
    const std::vector<Case> cases = {
        {"single home-bred member with both parents",
         {{.sire = 4, .dam = 9}},
         {{1, 1}, {2, 1}, {3, 1}}},
        {"imported middle member still counts in the size",
         {{.sire = 4, .dam = 9}, {.imported = true, .sire = 4, .dam = 9}, {.sire = 4, .dam = 9}},
         {{1, 1}, {2, 1}, {5, 1}}},
        {"imported first member: no litter, no sire",
         {{.imported = true, .sire = 4, .dam = 9}, {.sire = 4, .dam = 9}, {.sire = 4, .dam = 9}},
         {}},
        {"150 members of one dam land in the last column", one_dam_150, {{1, 1}, {2, 1}, {102, 1}}},
        {"same sire, different dams",
         {{.sire = 4, .dam = 9}, {.sire = 4, .dam = 8}},
         {{1, 2}, {2, 1}, {3, 2}}},
        {"unknown sire still makes a litter; unknown dam makes none",
         {{.sire = 0, .dam = 9}, {.sire = 5, .dam = 0}, {.sire = 0, .dam = 9}},
         {{1, 1}, {2, 1}, {4, 1}}},
        // dam 9's litter opens at member 1 (home-bred), dam 8's first member is imported;
        // sire 5 first seen at the imported member 2
        {"interleaved litters",
         {{.sire = 4, .dam = 9},
          {.imported = true, .sire = 5, .dam = 8},
          {.sire = 5, .dam = 9},
          {.sire = 5, .dam = 8}},
         {{1, 1}, {2, 1}, {4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int32_t> expected(102, 0);
        for (auto [entry, value] : c.nonzero) expected[static_cast<std::size_t>(entry - 1)] = value;
        // Starts at -3, so the call has to clear the row itself and not merely add to it.
        std::vector<std::int32_t> litters(102, -3);
        count_litters(c.members, litters);
        EXPECT_EQ(litters, expected);
    }
}

// The litter rules as a plain scan: each home-bred member is compared with every earlier one,
// and each new litter with the whole cohort.
std::vector<std::int32_t> litters_by_scan(const std::vector<AnimalRecord>& c) {
    std::vector<std::int32_t> out(102, 0);
    for (std::size_t i = 0; i < c.size(); ++i) {
        // An imported member opens nothing, but the loop below still finds it as an earlier
        // member. A litter or sire first seen at an imported animal is therefore never counted for
        // later home-bred ones.
        if (c[i].imported) continue;
        bool dam_seen = false, sire_seen = false;
        for (std::size_t j = 0; j < i; ++j) {
            dam_seen = dam_seen || c[j].dam == c[i].dam;
            sire_seen = sire_seen || c[j].sire == c[i].sire;
        }
        if (c[i].dam != 0 && !dam_seen) {
            int size = 0;
            // Sizes count the whole cohort, imported members included, not just those from i
            // onwards that are home-bred.
            for (const AnimalRecord& r : c) size += r.dam == c[i].dam ? 1 : 0;
            ++out[0];
            // Zero-based index: size 1 goes to index 2, sizes of 100 and more to index 101, the
            // last one.
            ++out[static_cast<std::size_t>(1 + std::min(size, 100))];
        }
        // Independent of the dam test, so a member with an unknown dam can still add its sire.
        if (c[i].sire != 0 && !sire_seen) ++out[1];
    }
    return out;
}

TEST(CountLitters, MatchesThePlainScanOnRandomCohorts) {
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Parents are drawn from 0 (unknown) upwards. With 2 dams the 300 members split three
        // ways, about 100 each, so sizes fall on both sides of the cap; with 40 dams litters
        // average about 7.
        const int dams = round % 4 == 0 ? 2 : 40; // few dams give litters of 100 and more
        std::vector<AnimalRecord> c(300);
        for (AnimalRecord& r : c) {
            r.dam = std::uniform_int_distribution<int>(0, dams)(rng);
            r.sire = std::uniform_int_distribution<int>(0, 15)(rng);
            r.imported = std::uniform_int_distribution<int>(0, 4)(rng) == 0;
        }
        std::vector<std::int32_t> litters(102);
        count_litters(c, litters);
        EXPECT_EQ(litters, litters_by_scan(c));
    }
}

// The entry follows from the parents' import flags: 1, plus 1 for an imported father, plus 2 for
// an imported mother. Record 7, with father 1 and mother 4, goes to entry 3.
TEST(CountImportCrosses, ParentsImportFlags) {
    // Records: 1 home-bred father, 2 imported father, 3 home-bred mother, 4 imported mother.
    Array1<AnimalRecord> animals(10);
    animals[2].imported = true;
    animals[4].imported = true;
    auto child = [&](int r, int sire, int dam, bool imported) {
        animals[r].sire = sire;
        animals[r].dam = dam;
        animals[r].imported = imported;
    };
    child(5, 1, 3, false); // entry 1
    child(6, 2, 3, false); // entry 2
    child(7, 1, 4, false); // entry 3
    child(8, 2, 4, false); // entry 4
    child(9, 2, 0, false); // mother unknown: none
    child(10, 2, 4, true); // imported itself: none
    const std::vector<std::int32_t> members = {5, 6, 7, 8, 9, 10, 8, 0, 11}; // 0, 11: off the array
    // Nonzero start values show that the call overwrites the row; adding to it would give 10 or
    // 11.
    std::array<std::int32_t, 4> crosses{9, 9, 9, 9};
    count_import_crosses(animals, members, crosses);
    // Entry 4 is 2 because record 8 stands twice in the member list and is counted each time;
    // numbers 0 and 11 add nothing.
    EXPECT_EQ(crosses, (std::array<std::int32_t, 4>{1, 1, 1, 2}));
}

} // namespace
} // namespace tarmelo
