// The per-year counting a subpopulation section shares with the year loop: one section's rows
// from its own members only, its results over all members, and 64-bit sums of ages.
#include "genetics/year_statistics.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/float_mode.hpp"

namespace tarmelo {
namespace {

template <class T> std::vector<T> row_of(const Table<T>& table, int t) {
    auto r = table.row(t);
    return {r.begin(), r.end()};
}

// Records 1, 3 and 4 form the section; record 2 is born in the same year but outside it.
class SectionYears : public ::testing::Test {
protected:
    void SetUp() override {
        const FloatModeGuard float_mode;
        animals = Array1<AnimalRecord>(4);
        animals[1] = {.birth_year = 2000,
                      .sex = 1,
                      .colour = "red",
                      .breeder = "B   ",
                      .is_parent = true,
                      .dam_age_days = 800,
                      .sire_age_days = 400,
                      .n_offspring = 3,
                      .gen_equivalent = 1.0f,
                      .complete_generations = 1};
        animals[2] = {.birth_year = 2000,
                      .sex = 2,
                      .colour = "black",
                      .breeder = "B",
                      .is_parent = true,
                      .dam_age_days = -1,
                      .sire_age_days = 1000,
                      .n_offspring = 9,
                      .gen_equivalent = 0.5f};
        animals[3] = {.birth_year = 2000,
                      .sex = 2,
                      .colour = "blue",
                      .dam_age_days = 365,
                      .sire_age_days = 731,
                      .n_offspring = 1};
        animals[4] = {.birth_year = 2001,
                      .sex = 1,
                      .colour = "red",
                      .breeder = "B",
                      .dam_age_days = -1,
                      .sire_age_days = -1};
        const BirthYearCohorts all(animals, 4, 2000, 2);
        cohorts = all.filtered(membership);

        tables.n_father_age_classes = 2;
        tables.n_mother_age_classes = 2;
        allocate_year_loop_tables(tables, 2, 4);
        allocate_completeness_tables(tables, 2);
        allocate_breeder_counts(tables, 2, 1);
        counting.import_crosses = true;
        counting.colours = true;
        counting.breeders = true;
        counting.completeness = true;
        // "red" is listed twice: classes 1 and 3; class 4 takes the rest.
        Array1<ColourText> colour_names(3);
        colour_names[1] = "red";
        colour_names[2] = "blue";
        colour_names[3] = "red";
        counting.colour_classes = CodeClasses::of_names(colour_names, 3);
        counting.breeder_classes = CodeClasses::of_names(Array1<BreederText>(1, "B"), 1);
        counting.n_top_breeders = 1;
        for (int t = 1; t <= 2; ++t) count_year(animals, cohorts.members(t), t, counting, tables);
    }

    std::vector<std::uint8_t> membership = {0, 1, 0, 1, 1};
    Array1<AnimalRecord> animals;
    BirthYearCohorts cohorts;
    YearCounting counting;
    YearTables tables;
};

TEST_F(SectionYears, CountsOnlyTheMembersOfEachYear) {
    // 2000: members 1 (male parent, 3 offspring) and 3 (home-bred female, no offspring).
    EXPECT_EQ(row_of(tables.cohort_counts, 1), (std::vector<std::int32_t>{1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(row_of(tables.offspring_stats, 1), (std::vector<float>{3, 0, 3, 0, 0, 0}));
    // Fathers 400 days (class 1) and 731 days (class 2); mothers 800 (class 2) and 365 (none).
    EXPECT_EQ(row_of(tables.father_age_counts, 1), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(row_of(tables.mother_age_counts, 1), (std::vector<std::int32_t>{0, 1}));
    // (400 + 731) / 2 and (800 + 365) / 2: 365 days is a known age.
    EXPECT_EQ(tables.mean_father_age(1, 1), 565.5f);
    EXPECT_EQ(tables.mean_mother_age(1, 1), 582.5f);
    // red counts in classes 1 and 3, blue in 2; the rest is 2 members - 3 classified.
    EXPECT_EQ(row_of(tables.colour_counts, 1), (std::vector<std::int32_t>{1, 1, 1, -1}));
    // Breeder "B   " is "B": one animal, one parent; 1 other animal; 1 + 0 - 1 other parents.
    EXPECT_EQ(row_of(tables.breeder_counts, 1), (std::vector<std::int32_t>{1, 1, 1, 0}));
    // gen_equivalent (1.0 + 0.0) / 2; one member of two with one complete generation.
    EXPECT_EQ(tables.mean_gen_equivalent(1, 1), 0.5f);
    EXPECT_EQ(row_of(tables.complete_generation_shares, 1), (std::vector<float>{0.5f, 0, 0, 0, 0}));

    // 2001: member 4 alone, ages unknown.
    EXPECT_EQ(row_of(tables.cohort_counts, 2), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row_of(tables.father_age_counts, 2), (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(tables.mean_father_age(2, 1), 0.0f);
    EXPECT_EQ(row_of(tables.colour_counts, 2), (std::vector<std::int32_t>{1, 0, 1, -1}));
    EXPECT_EQ(row_of(tables.breeder_counts, 2), (std::vector<std::int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(row_of(tables.complete_generation_shares, 2), (std::vector<float>(5, 0.0f)));
}

TEST_F(SectionYears, FinishesOverTheMembersOnly) {
    const FloatModeGuard float_mode;
    EXPECT_EQ(oldest_parent_classes(animals, 4, membership).fathers, 2);   // 731 / 365
    EXPECT_EQ(oldest_parent_classes(animals, 4, membership).mothers, 2);   // 800 / 365
    EXPECT_EQ(oldest_parent_classes(animals, 4, kEveryRecord).fathers, 2); // 1000 / 365
    // Members born 400 days before their known parents: -400 / 365 = -1 classes, not the 0 of
    // an unknown age; no member at all gives 0.
    Array1<AnimalRecord> early(1);
    early[1].sire_age_days = -400;
    early[1].dam_age_days = -400;
    EXPECT_EQ(oldest_parent_classes(early, 1, kEveryRecord).fathers, -1);
    EXPECT_EQ(oldest_parent_classes(early, 1, std::vector<std::uint8_t>{0, 0}).mothers, 0);

    finish_year_statistics(animals, 4, membership, tables);
    EXPECT_EQ(tables.mean_father_age(1, 1), 565.5f / 365.0f);
    EXPECT_EQ(tables.mean_parent_age[1], 565.5f / 365.0f);
    EXPECT_EQ(tables.mean_parent_age[2], 582.5f / 365.0f);
    EXPECT_EQ(tables.top_male, 1);
    EXPECT_EQ(tables.top_female, 3); // record 2 has more offspring but is no member

    // A section without a male shows record 1, the first of the whole array.
    YearTables females;
    finish_year_statistics(animals, 4, std::vector<std::uint8_t>{0, 0, 0, 1, 0}, females);
    EXPECT_EQ(females.top_male, 1);
    EXPECT_EQ(females.top_female, 3);
}

TEST(KnownAgeSums, MeanAgeDoesNotOverflowAbove32Bits) {
    const FloatModeGuard float_mode;
    Array1<AnimalRecord> animals(3);
    for (int i = 1; i <= 3; ++i) {
        animals[i].sire_age_days = 2'000'000'000;
        animals[i].dam_age_days = -1;
    }
    const std::vector<std::int32_t> members = {1, 2, 3};
    float father = 0.0f, mother = 7.0f;
    mean_parent_ages_in_days(animals, members, father, mother);
    EXPECT_EQ(father, 2.0e9f); // 6e9 / 3 in single precision
    EXPECT_EQ(mother, 7.0f);   // no known age: left as it was
}

} // namespace
} // namespace tarmelo
