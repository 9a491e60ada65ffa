// Subpopulation sections: the kinship table's annual increases, the section's rates, its
// counting whatever the presence flags say, its console lines in both languages, a section
// without males, an empty subpopulation, the animals line of a section that does not hold every
// animal, and the same bytes from the run's writer and from the writer of handed-over arrays.
#include "report/subpopulation_analysis.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/birth_year_cohorts.hpp"
#include "common/float_mode.hpp"
#include "common/line_sink.hpp"
#include "report/count_table_lines.hpp"
#include "support/scenario.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::padded;
using testing::rep;

using testing::table_of;

template <class T> std::vector<T> row_of(const Table<T>& table, int t) {
    auto r = table.row(t);
    return {r.begin(), r.end()};
}

std::vector<float> rates_of(const Array1<float>& rates) {
    return {rates.begin(), rates.end()};
}

TEST(SectionKinshipTable, AnnualIncreasesOnlyWhereTheYearIsInbred) {
    const FloatModeGuard float_mode;
    // F = 0, 0.25, 0, 0.5 and f = 0.5, 0.75, 0.875, 0.9375 over four years.
    const Table<float> block =
        table_of<float>({{0.0f, 0.5f}, {0.25f, 0.75f}, {0.0f, 0.875f}, {0.5f, 0.9375f}});
    const Table<float> k = section_kinship_table(block, 4);
    ASSERT_EQ(k.rows(), 4);
    ASSERT_EQ(k.cols(), kSectionKinshipColumns);
    // Row 1 never has increases. Row 2: 0.25 / 1 and (0.75 - 0.5) / (1 - 0.5). Row 3: F = 0,
    // so f's rise to 0.875 gives nothing either. Row 4: (0.5 - 0) / 1 and
    // (0.9375 - 0.875) / (1 - 0.875) = 0.0625 / 0.125.
    EXPECT_EQ(row_of(k, 1), (std::vector<float>{0.0f, 0.5f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row_of(k, 2), (std::vector<float>{0.25f, 0.75f, 0.25f, 0.5f, 0, 0, 0}));
    EXPECT_EQ(row_of(k, 3), (std::vector<float>{0.0f, 0.875f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row_of(k, 4), (std::vector<float>{0.5f, 0.9375f, 0.5f, 0.5f, 0, 0, 0}));
}

TEST(SectionKinshipTable, TakesTheSubpopulationsTwoColumns) {
    // S = 3: subpopulation 2 owns columns 3 and 4; the pair columns 7 to 9 are not its own.
    const Table<float> subpop_kinship =
        table_of<float>({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {11, 12, 13, 14, 15, 16, 17, 18, 19}});
    const Table<float> block = subpopulation_columns(subpop_kinship, 2);
    ASSERT_EQ(block.cols(), kSubpopulationColumns);
    EXPECT_EQ(row_of(block, 1), (std::vector<float>{3, 4}));
    EXPECT_EQ(row_of(block, 2), (std::vector<float>{13, 14}));
}

TEST(SectionRates, TwoPointFromTheFirstYearWithExponentOneOverNAndSlopesOfTheValues) {
    const FloatModeGuard float_mode;
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        Table<float> block;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        // n = 2: 1 - (0.25 / 1)^(1/2) = 0.5 (the exponent 1/(n - 1) would give 0.75) and
        // 1 - (0.5 / 0.5)^(1/2) = 0. Slopes: x mean 3 / 2 truncated to 1, so Sxx = 0 + 1 and
        // Sxy = 1 x (0.75 - 0.375) = 0.375 for F (the textbook slope is 0.75); f is constant.
        {"two years", table_of<float>({{0.0f, 0.5f}, {0.75f, 0.5f}}), {0.5f, 0.0f, 0.375f, 0.0f}},
        // n = 4, points 1 and 4: F: 1 - (0.0625 / 1)^(1/4) = 0.5; f = 0.25, 0.25, 0.25,
        // 0.8125: 1 - (0.1875 / 0.75)^(1/4) = 1 - 0.25^(1/4) = 1 - 0.7071068 = 0.2928932.
        // F slope: x mean 2, dx = -1, 0, 1, 2, mean F 1.9375 / 4 = 0.484375, Sxy = 0.484375 +
        // 0.015625 + 2 x 0.453125 = 1.40625, Sxx = 6: 0.234375. f slope: mean 1.5625 / 4 =
        // 0.390625, Sxy = 0.140625 - 0.140625 + 2 x 0.421875 = 0.84375: 0.140625.
        {"four years",
         table_of<float>({{0.0f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.25f}, {0.9375f, 0.8125f}}),
         {0.5f, 0.2928932f, 0.234375f, 0.140625f}},
        // One birth year: the ratio is 1, so both two-point rates are 0; the slopes divide 0 by 0.
        {"one year", table_of<float>({{0.25f, 0.5f}}), {0.0f, 0.0f, nan, nan}},
        // Falling values give negative rates: 1 - (1 / 0.75)^(1/2) = 1 - 1.1547005; slopes: x mean
        // 1, Sxy = 1 x (0 - 0.125), Sxx = 1.
        {"falling",
         table_of<float>({{0.25f, 0.25f}, {0.0f, 0.0f}}),
         {-0.1547005f, -0.1547005f, -0.125f, -0.125f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> got = rates_of(section_inbreeding_rates(c.block, c.block.rows()));
        ASSERT_EQ(got.size(), 4u);
        for (std::size_t r = 0; r < 4; ++r) {
            SCOPED_TRACE(r + 1);
            if (std::isnan(c.expected[r])) {
                EXPECT_TRUE(std::isnan(got[r]));
            } else {
                EXPECT_FLOAT_EQ(got[r], c.expected[r]);
                if (c.expected[r] == 0.0f) EXPECT_FALSE(std::signbit(got[r]));
            }
        }
    }
}

// A small processed pedigree on the years 2000 and 2001. Record 1 is a male of A, the first
// record of the whole array; B holds two generations of females only.
class SectionOfFemales : public ::testing::Test {
protected:
    void SetUp() override {
        animals = Array1<AnimalRecord>(4);
        animals[1] = {.id = "M1",
                      .birth_year = 2000,
                      .sex = 1,
                      .colour = "red",
                      .breeder = "K1",
                      .subpopulation = "A",
                      .is_parent = true,
                      .nr = 1,
                      .dam_age_days = -1,
                      .sire_age_days = -1,
                      .n_offspring = 2};
        animals[2] = {.id = "F1",
                      .birth_year = 2000,
                      .sex = 2,
                      .colour = "red",
                      .breeder = "K1",
                      .subpopulation = "B",
                      .is_parent = true,
                      .nr = 2,
                      .dam_age_days = -1,
                      .sire_age_days = -1,
                      .n_offspring = 2};
        for (int i = 3; i <= 4; ++i) {
            animals[i] = {.id = i == 3 ? "F2" : "F3",
                          .birth_year = 2001,
                          .sex = 2,
                          .colour = i == 3 ? "red" : "blue",
                          .breeder = "K2",
                          .subpopulation = "B",
                          .nr = i,
                          .sire = 1,
                          .dam = 2,
                          .dam_age_days = 800,
                          .sire_age_days = 400,
                          .gen_equivalent = 1.0f,
                          .complete_generations = 1};
        }
        cohorts = BirthYearCohorts(animals, 4, 2000, 2);

        settings.english = true;
        settings.n_subpopulations = 3;
        settings.subpopulation_codes = Array1<SubpopText>(3);
        settings.subpopulation_codes[1] = "A";
        settings.subpopulation_codes[2] = "B";
        settings.subpopulation_codes[3] = "Q";
        settings.n_colours = 1; // no colour column
        settings.colour_names = Array1<ColourText>(1, "red");
        breeder_names = Array1<BreederText>(1, "geen fokkers");
        // Subpopulation B is the second: columns 3 and 4; F and f of 2001 only.
        subpop_kinship =
            table_of<float>({{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0.125f, 0.25f, 0, 0, 0, 0, 0}});
    }

    // With a colour, a breeder and an import column: all ten tables.
    void with_every_column() {
        settings.has_colour = settings.has_breeder = settings.has_import = true;
        settings.n_colours = 3;
        settings.colour_names = Array1<ColourText>(3);
        settings.colour_names[1] = "red";
        settings.colour_names[2] = "Onbekend";
        settings.colour_names[3] = "niet erkend";
        n_top_breeders = 1;
        breeder_names = Array1<BreederText>(2);
        breeder_names[1] = "K1";
        breeder_names[2] = "K2";
    }

    void analyse(int s) {
        analyse_subpopulation(console, report, settings, animals, 4, s, 2, 2000, 2001,
                              n_top_breeders, breeder_names,
                              subpopulation_columns(subpop_kinship, s), cohorts);
    }

    Array1<AnimalRecord> animals;
    BirthYearCohorts cohorts;
    RunSettings settings;
    int n_top_breeders = 0;
    Array1<BreederText> breeder_names;
    Table<float> subpop_kinship;
    StringSink console;
    StringSink report;
};

TEST_F(SectionOfFemales, CountsEverythingWhateverThePresenceFlagsSay) {
    const FloatModeGuard float_mode;
    const std::vector<std::uint8_t> membership = subpopulation_membership(animals, 4, "B");
    EXPECT_EQ(membership, (std::vector<std::uint8_t>{0, 0, 1, 1, 1}));
    StringSink sink;
    const SubpopulationSection section = count_section_tables(
        sink, settings, animals, 4, membership, cohorts, 2, 2, 2000, n_top_breeders, breeder_names,
        subpopulation_columns(subpop_kinship, 2));
    const YearTables& y = section.tables;

    // Oldest father 400 days (1 class), oldest mother 800 days (2 classes).
    EXPECT_EQ(y.n_father_age_classes, 1);
    EXPECT_EQ(y.n_mother_age_classes, 2);
    EXPECT_EQ(row_of(y.father_age_counts, 2), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(row_of(y.mother_age_counts, 2), (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(y.mean_father_age(2, 1), 400.0f / 365.0f);
    EXPECT_EQ(y.mean_parent_age[2], 800.0f / 365.0f);
    // 2000: F1, a home-bred female parent; 2001: F2 and F3.
    EXPECT_EQ(row_of(y.cohort_counts, 1), (std::vector<std::int32_t>{0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(row_of(y.cohort_counts, 2), (std::vector<std::int32_t>{0, 0, 0, 2, 0, 0}));
    // No import column, yet both young of 2001 count as home-bred crosses.
    EXPECT_EQ(row_of(y.import_cross_counts, 2), (std::vector<std::int32_t>{2, 0, 0, 0}));
    // No colour column: the one column holds every member.
    EXPECT_EQ(row_of(y.colour_counts, 1), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(row_of(y.colour_counts, 2), (std::vector<std::int32_t>{2}));
    // No breeder column: the others' animals and the year's home-bred parents.
    EXPECT_EQ(row_of(y.breeder_counts, 1), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(row_of(y.breeder_counts, 2), (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(y.mean_gen_equivalent(2, 1), 1.0f);
    EXPECT_EQ(row_of(y.complete_generation_shares, 2), (std::vector<float>{1, 0, 0, 0, 0}));
    // No male in B: record 1 of the whole array, which belongs to A.
    EXPECT_EQ(y.top_male, 1);
    EXPECT_EQ(y.top_female, 2);
    EXPECT_EQ(row_of(section.kinship_table, 2),
              (std::vector<float>{0.125f, 0.25f, 0.125f, 0.25f, 0, 0, 0}));
}

TEST_F(SectionOfFemales, ConsoleLinesInBothLanguages) {
    const FloatModeGuard float_mode;
    const std::string b = padded("B", 20);
    struct Case {
        bool english;
        std::vector<std::string> expected;
    };
    // The year line does not fit after the year: it ends with the separating blank and its text
    // goes on on a second line. maxages is English in both languages.
    const std::vector<Case> cases = {
        {true,
         {" velmora data per year for " + b, " maxages = " + num12(1) + num12(2),
          " type " + b + "year " + num12(2000) + " ",
          " determined ages of parents, number of animals per colour type, etc.",
          " type " + b + "year " + num12(2001) + " ",
          " determined ages of parents, number of animals per colour type, etc."}},
        {false,
         {" velmora gegevens per jaar voor " + b, " maxages = " + num12(1) + num12(2),
          " type " + b + "jaar " + num12(2000) + " ",
          " leeftijden ouders, aantallen per kleur, topfokker etc. bepaald",
          " type " + b + "jaar " + num12(2001) + " ",
          " leeftijden ouders, aantallen per kleur, topfokker etc. bepaald"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        settings.english = c.english;
        console = StringSink();
        analyse(2);
        EXPECT_EQ(split_lines(console.bytes()), c.expected);
    }
}

TEST_F(SectionOfFemales, EmptySubpopulationGetsTwoConsoleLinesAndNoSection) {
    const std::string q = padded("Q", 20);
    struct Case {
        bool english;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {true, {" velmora data per year for " + q, " No animals present with breed code " + q}},
        {false, {" velmora gegevens per jaar voor " + q, " Geen dieren aanwezig met rascode " + q}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        settings.english = c.english;
        console = StringSink();
        analyse(3);
        EXPECT_EQ(split_lines(console.bytes()), c.expected);
        EXPECT_EQ(report.bytes(), "");
    }
}

TEST_F(SectionOfFemales, BannerAnimalsLineAndTheWholeArraysFirstRecordAsMale) {
    const FloatModeGuard float_mode;
    analyse(2);
    const std::vector<std::string> lines = split_lines(report.bytes());
    const std::string stars = " " + rep(' ', 10) + rep('*', 42);
    const std::vector<std::string> banner = {" " + rep(' ', 10), stars,
                                             " " + rep(' ', 10) + "*" + padded("B", 20) + "*",
                                             stars, " " + rep(' ', 10)};
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), banner);
    // Without an import column the home-bred layout's title follows at once.
    EXPECT_EQ(lines[5], "            POPULATIONSIZE: number of  born per year");

    auto find = [&](const std::string& line) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return i;
        return lines.size();
    };
    // The section counts 3 of the 4 records; M1, born in 2000 but outside B, counts as without
    // year of birth.
    const std::size_t animals_line =
        find(" total number of animals in pedigree " + num12(4) + "  of which " + num12(1) + " ");
    ASSERT_LT(animals_line + 1, lines.size());
    EXPECT_EQ(lines[animals_line + 1], "  without year of birth.");

    const std::size_t male = find(" Male with the highest number of offspring in the population");
    ASSERT_LT(male + 2, lines.size());
    EXPECT_EQ(lines[male + 2], " id-code: " + padded("M1", 30));
    const std::size_t female =
        find(" Female with the highest number of offspring in the population");
    ASSERT_LT(female + 2, lines.size());
    EXPECT_EQ(lines[female + 2], " id-code: " + padded("F1", 30));
}

TEST_F(SectionOfFemales, HandedOverArraysWriteTheSameBytesAsTheRun) {
    const FloatModeGuard float_mode;
    with_every_column();
    analyse(2);

    const std::vector<std::uint8_t> membership = subpopulation_membership(animals, 4, "B");
    StringSink ignored;
    SubpopulationSection section = count_section_tables(
        ignored, settings, animals, 4, membership, cohorts, 2, 2, 2000, n_top_breeders,
        breeder_names, subpopulation_columns(subpop_kinship, 2));
    StringSink handed_over;
    write_subpopulation_report(handed_over, settings, animals, 4, 2, 2, 2000, 2001, section.tables,
                               n_top_breeders, breeder_names, section.kinship_table,
                               section.inbreeding_rates);
    EXPECT_EQ(handed_over.bytes(), report.bytes());
    // Every optional table is there: the import table's Dutch title, colours, breeders.
    EXPECT_NE(report.bytes().find("IMPORT: aantal"), std::string::npos);
    EXPECT_NE(report.bytes().find("COLOUR VARIETIES"), std::string::npos);
    EXPECT_NE(report.bytes().find("Main Breeders"), std::string::npos);
}

TEST(SectionAges, SumsOfAgesInDaysDoNotOverflow32Bits) {
    const FloatModeGuard float_mode;
    // Three fathers of 1,000,000,000 days: the sum of 3e9 days passes 32 bits.
    Array1<AnimalRecord> animals(3);
    for (int i = 1; i <= 3; ++i) {
        animals[i] = {.birth_year = 2000,
                      .sex = 2,
                      .subpopulation = "A",
                      .nr = i,
                      .dam_age_days = -1,
                      .sire_age_days = 1'000'000'000};
    }
    RunSettings settings;
    settings.subpopulation_codes = Array1<SubpopText>(1, "A");
    settings.n_colours = 1;
    const BirthYearCohorts cohorts(animals, 3, 2000, 1);
    const std::vector<std::uint8_t> membership = subpopulation_membership(animals, 3, "A");
    StringSink console;
    const SubpopulationSection section =
        count_section_tables(console, settings, animals, 3, membership, cohorts, 1, 1, 2000, 0,
                             Array1<BreederText>(1, "geen fokkers"), Table<float>(1, 2));
    EXPECT_EQ(section.tables.mean_father_age(1, 1), 1.0e9f / 365.0f);
    EXPECT_EQ(section.tables.mean_parent_age[1], 1.0e9f / 365.0f);
}

TEST(SectionMembership, OnePassGivesEverySectionWhatItsOwnPassGives) {
    // Codes: "A", "B", "A" again (both sections of "A" take the same animals) and " C".
    RunSettings settings;
    settings.n_subpopulations = 4;
    settings.subpopulation_codes.assign(4, SubpopText());
    settings.subpopulation_codes[1] = "A";
    settings.subpopulation_codes[2] = "B";
    settings.subpopulation_codes[3] = "A   ";
    settings.subpopulation_codes[4] = " C";
    const char* codes[] = {"A", "B ", "C", " C", "", "a", "A", "B"};
    Array1<AnimalRecord> animals(8);
    for (int i = 1; i <= 8; ++i) animals[i].subpopulation = codes[i - 1];
    const std::vector<std::int32_t> entries = listed_code_entries(animals, 8, settings);
    EXPECT_EQ(entries, (std::vector<std::int32_t>{0, 1, 2, 0, 4, 0, 0, 1, 2}));
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(membership_of_listed(entries, settings, s),
                  subpopulation_membership(animals, 8, settings.subpopulation_codes[s]))
            << "subpopulation " << s;
    }
    EXPECT_THROW(membership_of_listed(entries, settings, 5), std::logic_error);
}

} // namespace
} // namespace tarmelo
