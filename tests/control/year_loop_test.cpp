// The year loop: every per-year row of one small pedigree worked out by hand, an empty year in
// the middle, colours listed twice, the breeder remainder columns, and the runs without colour,
// breeder or import columns.
#include "control/year_loop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "support/pedigree_builder.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;

template <class T> std::vector<T> row_of(const Table<T>& table, int t) {
    auto r = table.row(t);
    return {r.begin(), r.end()};
}

class YearLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // Records 1 to 3: a home-bred father, an imported and a home-bred mother.
        const std::vector<AnimalRecord> records = {
            {.sex = 1,
             .is_parent = true,
             .dam_age_days = -1,
             .sire_age_days = -1,
             .n_offspring = 3},
            {.sex = 2,
             .imported = true,
             .is_parent = true,
             .dam_age_days = -1,
             .sire_age_days = -1,
             .n_offspring = 2},
            {.sex = 2,
             .is_parent = true,
             .dam_age_days = -1,
             .sire_age_days = -1,
             .n_offspring = 2},
            {.birth_year = 2000,
             .sex = 1,
             .colour = "black",
             .breeder = "Top",
             .is_parent = true,
             .sire = 1,
             .dam = 2,
             .dam_age_days = 365,
             .sire_age_days = 1095,
             .n_offspring = 2},
            {.birth_year = 2000,
             .sex = 1,
             .colour = "red",
             .breeder = "Top",
             .imported = true,
             .is_parent = true,
             .dam_age_days = -1,
             .sire_age_days = -1,
             .n_offspring = 4},
            {.birth_year = 2000,
             .sex = 2,
             .breeder = "Other",
             .sire = 1,
             .dam = 2,
             .dam_age_days = 730,
             .sire_age_days = 366},
            {.birth_year = 2000,
             .sex = 2,
             .colour = "Onbekend",
             .is_parent = true,
             .sire = 1,
             .dam = 3,
             .dam_age_days = 731,
             .sire_age_days = -5,
             .n_offspring = 1},
            {.birth_year = 2000,
             .sex = 2,
             .colour = "white",
             .breeder = "Top",
             .imported = true,
             .is_parent = true,
             .sire = 1,
             .dam = 3,
             .dam_age_days = -1,
             .sire_age_days = -1,
             .n_offspring = 2},
            {.birth_year = 2002,
             .sex = 1,
             .colour = "black",
             .breeder = "Other",
             .sire = 4,
             .dam = 7,
             .dam_age_days = -1,
             .sire_age_days = 730},
        };
        testing::load_records(run, records, 2000, 3);
        run.year_tables.n_father_age_classes = 3; // oldest father 1095 days
        run.year_tables.n_mother_age_classes = 2; // oldest mother 731 days

        RunSettings& s = run.settings;
        s.english = true;
        s.has_colour = s.has_breeder = s.has_import = true;
        // "black" is listed twice: classes 1 and 3.
        const char* colours[] = {"black", "red", "black", "Onbekend", "niet erkend"};
        s.n_colours = 5;
        s.colour_names = Array1<ColourText>(5);
        for (int c = 1; c <= 5; ++c) s.colour_names[c] = colours[c - 1];
        run.breeder_names = Array1<BreederText>(2);
        run.breeder_names[1] = "Top";
        run.breeder_names[2] = "Other";
        run.n_top_breeders = 1;
        run.year_tables.breeder_counts.allocate(3, 4);
    }

    FloatModeGuard guard;
    RunState run;
    testing::TestIo test_io;
    StringSink& console = test_io.console;
    RunIo& io = test_io.io;
};

TEST_F(YearLoop, FillsEveryRowOfTheYear) {
    run_year_loop(run, io);
    using I = std::vector<std::int32_t>;
    using F = std::vector<float>;

    // 2000: males 4 (home-bred parent) and 5 (imported parent); females 6, 7 (home-bred, 7 a
    // parent) and 8 (imported parent).
    EXPECT_EQ(row_of(run.year_tables.cohort_counts, 1), (I{1, 1, 1, 2, 1, 1}));
    // Male parents 2 and 4: mean 3, sd sqrt((1 + 1) / 1); female parents 1 and 2: mean 1.5,
    // sd sqrt((0.25 + 0.25) / 1).
    const F stats = row_of(run.year_tables.offspring_stats, 1);
    const F expected_stats = {3.0f, 1.4142135f, 4.0f, 1.5f, 0.70710677f, 2.0f};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(stats[k], expected_stats[k]) << k;
    // 4 and 6: home-bred father, imported mother; 7: both home-bred; 5 and 8 are imported.
    EXPECT_EQ(row_of(run.year_tables.import_cross_counts, 1), (I{1, 0, 2, 0}));
    // Dam 2: members 4, 6; dam 3: members 7, 8 (first home-bred): two litters of 2; one sire.
    I litters(102, 0);
    litters[0] = 2;
    litters[1] = 1;
    litters[3] = 2;
    EXPECT_EQ(row_of(run.year_tables.litter_counts, 1), litters);
    // Fathers 1095 (class 2), 366 (class 1), -5 (known, no class); mothers 365 (none), 730
    // (class 1), 731 (class 2).
    EXPECT_EQ(row_of(run.year_tables.father_age_counts, 1), (I{1, 1, 0}));
    EXPECT_EQ(row_of(run.year_tables.mother_age_counts, 1), (I{1, 1}));
    EXPECT_EQ(run.year_tables.mean_father_age(1, 1), 1456.0f / 3.0f); // (1095 + 366 - 5) / 3
    EXPECT_EQ(run.year_tables.mean_mother_age(1, 1), 1826.0f / 3.0f); // (365 + 730 + 731) / 3
    // black counts in 1 and 3, red in 2, "Onbekend" only by that name; the blank and "white"
    // colours are left: 5 - 4 = 1 in the last column.
    EXPECT_EQ(row_of(run.year_tables.colour_counts, 1), (I{1, 1, 1, 1, 1}));
    // Top: 4, 5, 8, all parents; others 5 - 3 = 2; their parents 1 + 1 - 3 = -1 because the
    // imported top parents are subtracted from the home-bred parents.
    EXPECT_EQ(row_of(run.year_tables.breeder_counts, 1), (I{3, 3, 2, -1}));

    // 2001: nobody born; every row zero, the remainder columns included.
    EXPECT_EQ(row_of(run.year_tables.cohort_counts, 2), I(6, 0));
    EXPECT_EQ(row_of(run.year_tables.litter_counts, 2), I(102, 0));
    EXPECT_EQ(row_of(run.year_tables.colour_counts, 2), I(5, 0));
    EXPECT_EQ(row_of(run.year_tables.breeder_counts, 2), I(4, 0));
    EXPECT_EQ(run.year_tables.mean_father_age(2, 1), 0.0f);

    // 2002: one black home-bred male of breeder Other; black listed twice pushes the remainder
    // to 1 - 2 = -1.
    EXPECT_EQ(row_of(run.year_tables.cohort_counts, 3), (I{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row_of(run.year_tables.import_cross_counts, 3), (I{1, 0, 0, 0}));
    EXPECT_EQ(row_of(run.year_tables.litter_counts, 3)[2], 1);
    EXPECT_EQ(row_of(run.year_tables.colour_counts, 3), (I{1, 0, 1, 0, -1}));
    EXPECT_EQ(row_of(run.year_tables.breeder_counts, 3), (I{0, 0, 1, 0}));
    EXPECT_EQ(row_of(run.year_tables.father_age_counts, 3), (I{1, 0, 0}));
    EXPECT_EQ(run.year_tables.mean_father_age(3, 1), 730.0f);
    EXPECT_EQ(run.year_tables.mean_mother_age(3, 1), 0.0f);

    const std::vector<std::string> lines = {
        " velmora data per jaar",
        " year " + num12(2000) + " determined ages parents, etc.",
        " year " + num12(2001) + " determined ages parents, etc.",
        " year " + num12(2002) + " determined ages parents, etc.",
    };
    EXPECT_EQ(console.lines(), lines);
}

TEST_F(YearLoop, WithoutColourBreederOrImportColumns) {
    RunSettings& s = run.settings;
    s.english = false;
    s.has_colour = s.has_breeder = s.has_import = false;
    run.year_tables.breeder_counts.allocate(3, 2);
    run_year_loop(run, io);
    EXPECT_EQ(s.n_colours, 1);
    EXPECT_EQ(run.year_tables.colour_counts.cols(), 1);
    for (int t = 1; t <= 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(run.year_tables.colour_counts(t, 1), 0);
        EXPECT_EQ(row_of(run.year_tables.import_cross_counts, t), std::vector<std::int32_t>(4, 0));
        EXPECT_EQ(row_of(run.year_tables.breeder_counts, t), std::vector<std::int32_t>(2, 0));
    }
    EXPECT_EQ(row_of(run.year_tables.cohort_counts, 1),
              (std::vector<std::int32_t>{1, 1, 1, 2, 1, 1}));
    const std::vector<std::string> lines = {
        " velmora gegevens per jaar",
        " jaar " + num12(2000) + " leeftijden ouders,  etc. bepaald",
        " jaar " + num12(2001) + " leeftijden ouders,  etc. bepaald",
        " jaar " + num12(2002) + " leeftijden ouders,  etc. bepaald",
    };
    EXPECT_EQ(console.lines(), lines);
}

TEST_F(YearLoop, MeanAgeSumsDoNotOverflow) {
    // Two fathers of 2,000,000,000 days in 2000: 4e9 exceeds the 32-bit range; the mean is
    // 2e9 days, exact in single precision.
    run.animals[4].sire_age_days = 2000000000;
    run.animals[6].sire_age_days = 2000000000;
    run.animals[7].sire_age_days = -1;
    run.year_tables.n_father_age_classes = 0;
    run_year_loop(run, io);
    EXPECT_EQ(run.year_tables.mean_father_age(1, 1), 2.0e9f);
}

} // namespace
} // namespace tarmelo
