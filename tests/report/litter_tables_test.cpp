// The litter table (rows, the total line on the population-size sums with its unguarded
// quotients, the closing line with seven or more years) and the offspring table.
#include "report/litter_tables.hpp"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "report/count_table_lines.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::padded;
using testing::crlf;
using testing::rep;

// Checks the litter table and the offspring table against expected lines worked out by hand. The
// tests fill small count tables, write them into an in-memory StringSink and compare the collected
// text, line ends included where the whole report is compared. Settings carry the language, and a
// test that covers both languages keeps the numeric rows shared and varies only the words around
// them. The last test passes tables that are too small and expects std::logic_error with nothing
// written.
RunSettings settings_for(bool english) { return testing::species_settings(english); }

// Array1 counts from 1 and std::array from 0, hence the shift: v[0] lands in a[1] and v[5] in
// a[6]. The total line takes non-parents from elements 1 and 4, and fathers from elements 2 and 3.
Array1<std::int32_t> sums_of(const std::array<std::int32_t, 6>& v) {
    Array1<std::int32_t> a(6);
    for (int k = 1; k <= 6; ++k) a[k] = v[static_cast<std::size_t>(k - 1)];
    return a;
}

TEST(LitterTable, RowsAndTotalInBothLanguages) {
    // Declared first so that it stays in place until the test ends, covering every write in the
    // loop.
    const FloatModeGuard float_mode;
    // 2001: 3 litters of 2, 5 and 100 or more young (P = 107), 2 fathers:
    //       107 / 3 = 35.67, 3 / 2 = 1.50, 107 / 2 = 53.50.
    // 2002: 2 litters of 4 (P = 8), no known father: 4.00 and zeros.
    // 2003: no litter.
    Table<std::int32_t> litters(3, 102);
    // Column 1 is the year's number of litters, column 2 its number of fathers, and column 2 + s
    // the litters of s young. Column 1 must agree with the size columns: here 1 + 1 + 1 = 3.
    litters(1, 1) = 3, litters(1, 2) = 2, litters(1, 2 + 2) = 1, litters(1, 2 + 5) = 1;
    // Column 102 = 2 + 100 is the last one, so its litters count as 100 young each: 2 + 5 + 100 =
    // 107.
    litters(1, 102) = 1;
    // Column 2 stays 0 for this year. A year row prints 0.00 for a quotient without fathers,
    // whereas the total line prints Infinity or NaN.
    litters(2, 1) = 2, litters(2, 2 + 4) = 2;
    const Table<std::int32_t> cohort_counts(3, 6);
    // Non-parents 15 + 16 = 31, fathers 3 + 1 = 4, litters 5:
    // 31 / 5 = 6.20, 5 / 4 = 1.25, 31 / 4 = 7.75.
    const Array1<std::int32_t> sums = sums_of({15, 3, 1, 16, 5, 0});
    // The total line does not add up the rows: their young would give (107 + 8) / 5 = 23.00 and
    // their fathers 2, but the line shows 6.20 and 4 from the sums. Only its litter count, 3 + 2 +
    // 0 = 5, comes from the table.
    const std::vector<std::string> body = {
        " " + rep('_', 48),
        "    2001       3   35.67       2    1.50   53.50",
        "    2002       2    4.00       0    0.00    0.00",
        "    2003       0    0.00       0    0.00    0.00",
        " " + rep('_', 48),
        " totaal        5    6.20       4    1.25    7.75", // Dutch label in both languages
        " " + rep('_', 48)};

    struct Case {
        bool english;
        std::vector<std::string> head;
    };
    // The rule under the title is 47 long in English and 48 in Dutch, while the rules in the
    // shared body are 48 in both.
    const Case cases[] = {
        {true,
         {rep(' ', 12), "      Number of parents and litter size per year", " " + rep('_', 47),
          "   Y of   number   pups/  number   nests  pups/ ",
          "  birth   nests     nest fathers /father father "}},
        {false,
         {rep(' ', 12), "            aantal ouders en nestgrootte per jaar", " " + rep('_', 48),
          "   geb.   aantal   lammeren/  aantal  nesten  lammeren/ ",
          "   jaar   nesten    nest  vaders  /vader  vader "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "english" : "dutch");
        std::vector<std::string> want = c.head;
        want.insert(want.end(), body.begin(), body.end());
        StringSink report;
        // The last year comes before the first, and the count must match the span: 2003 - 2001 + 1
        // = 3.
        write_litter_table(report, settings_for(c.english), 2003, 2001, 3, litters, cohort_counts,
                           sums);
        EXPECT_EQ(report.bytes(), crlf(want));
    }
}

TEST(LitterTable, TotalLineWithoutLittersOrFathersAndTheClosingLine) {
    const FloatModeGuard float_mode;
    struct Case {
        const char* what;
        int n_years;
        std::int32_t litters_first_year;
        std::array<std::int32_t, 6> sums;
        std::vector<std::string> tail; // the total line and what follows it
    };
    const std::string rule = " " + rep('_', 48);
    // Infinity fills its eight columns completely, so it touches the number before it with no
    // blank between. The six-year and seven-year cases sit on either side of the limit for the
    // closing line.
    const Case cases[] = {
        // 3 non-parents / 0 litters = Infinity; 0 litters / 0 fathers = NaN.
        {"no litter",
         2,
         0,
         {2, 0, 0, 1, 0, 0},
         {" totaal        0Infinity       0     NaNInfinity", rule}},
        // 31 / 5 = 6.20; 5 / 0 and 31 / 0 are Infinity.
        {"no father",
         2,
         5,
         {15, 0, 0, 16, 0, 0},
         {" totaal        5    6.20       0InfinityInfinity", rule}},
        // Nothing at all: 0 / 0 everywhere.
        {"empty section",
         6,
         0,
         {0, 0, 0, 0, 0, 0},
         {" totaal        0     NaN       0     NaN     NaN", rule}},
        // Seven or more years: one more line of three blanks.
        {"seven years",
         7,
         5,
         {15, 0, 0, 16, 0, 0},
         {" totaal        5    6.20       0InfinityInfinity", rule, "    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table<std::int32_t> litters(c.n_years, 102);
        // Only the first year has litters, so this value is also the litter count of the total
        // line. The fifth element of the sums is 0 in every case, which shows that the count is
        // not taken from there.
        litters(1, 1) = c.litters_first_year;
        litters(1, 2 + 1) = c.litters_first_year; // litters of one young, no father known
        StringSink report;
        write_litter_table(report, settings_for(true), 2000 + c.n_years - 1, 2000, c.n_years,
                           litters, Table<std::int32_t>(c.n_years, 6), sums_of(c.sums));
        const std::vector<std::string> lines = report.lines();
        // Zero-based index of the total line: six lines up to the rule above the rows, one row per
        // year, then one more rule. With two years that is 6 + 2 + 1 = 9.
        const std::size_t total_at = 6 + static_cast<std::size_t>(c.n_years) + 1;
        // Has to stop the test on a mismatch, because the iterator range below would start past
        // the end of a shorter report.
        ASSERT_EQ(lines.size(), total_at + c.tail.size());
        EXPECT_EQ(
            std::vector<std::string>(lines.begin() + static_cast<long>(total_at), lines.end()),
            c.tail);
    }
}

TEST(OffspringTable, RowsAndTopParentsInBothLanguages) {
    const FloatModeGuard float_mode;
    Table<float> stats(2, 6);
    // 3.125 is an exact half at two decimals and goes to the even digit; 100000.00 needs nine
    // columns and prints asterisks.
    const float row1[6] = {2.5f, 1.25f, 6.0f, 3.125f, 0.5f, 4.0f};
    for (int k = 1; k <= 6; ++k) stats(1, k) = row1[k - 1];
    // The rest of this row stays 0, so the asterisks are confined to one field and the columns
    // after it must keep their places.
    stats(2, 1) = 100000.0f;
    AnimalRecord male;
    male.name = "Bello van de Hoeve", male.id = "NHSB 123456", male.birth_year = 1998;
    male.n_offspring = 57;
    AnimalRecord female;
    female.name = "Asta", female.id = "NHSB 200001", female.birth_year = 2000;
    female.n_offspring = 12;

    // Columns 3 and 6 are maxima, printed without decimals but with the point. Each row is 8 + 6 x
    // 8 = 56 wide, the length of the rule above it.
    const std::vector<std::string> rows = {
        " " + rep('_', 56), "    2001    2.50    1.25      6.    3.12    0.50      4.",
        "    2002********    0.00      0.    0.00    0.00      0.", "    ", rep('+', 86)};
    struct Case {
        bool english;
        std::vector<std::string> head;
        std::vector<std::string> blocks;
    };
    // Names and id-codes are expected padded to 50 and 30 characters, so the trailing blanks
    // belong to the compared text.
    const Case cases[] = {
        {true,
         {rep(' ', 12), "      total number OFFSPRING/PARENT per year of birth of parents",
          " " + rep('_', 56), "   Y of           dogs          |        bitches        |",
          "  birth   mean   st.dev.    max.|  mean  st.dev.    max.|"},
         {rep(' ', 12), " Male with the highest number of offspring in the population",
          " name: " + padded("Bello van de Hoeve", 50), " id-code: " + padded("NHSB 123456", 30),
          " Year of birth: " + num12(1998), " Number of offspring: " + num12(57), rep(' ', 12),
          " Female with the highest number of offspring in the population",
          " name: " + padded("Asta", 50), " id-code: " + padded("NHSB 200001", 30),
          " Year of birth: " + num12(2000), " Number of offspring: " + num12(12)}},
        // Dutch: the singular species words in the head, the fixed words reu and teef in the
        // block titles whatever the species.
        {false,
         {rep(' ', 12), "      totaal aantal NAKOMELINGEN/OUDER per geboortejaar ouder",
          " " + rep('_', 56), "   geb.           ram         |         ooi         |",
          "   jaar   gemid. st.dev.    max.| gemid. st.dev.    max.|"},
         {rep(' ', 12), " reu met de meeste nakomelingen in de populatie",
          " naam: " + padded("Bello van de Hoeve", 50), " id-code: " + padded("NHSB 123456", 30),
          " geboortejaar: " + num12(1998), " aantal nakomelingen: " + num12(57), rep(' ', 12),
          " teef met de meeste nakomelingen in de populatie", " naam: " + padded("Asta", 50),
          " id-code: " + padded("NHSB 200001", 30), " geboortejaar: " + num12(2000),
          " aantal nakomelingen: " + num12(12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "english" : "dutch");
        std::vector<std::string> want = c.head;
        // The order matters: head, rows ending in a line of plus signs, the two parent blocks,
        // then a second line of plus signs that closes the report.
        want.insert(want.end(), rows.begin(), rows.end());
        want.insert(want.end(), c.blocks.begin(), c.blocks.end());
        want.push_back(rep('+', 86));
        StringSink report;
        write_offspring_table(report, settings_for(c.english), 2002, 2001, 2, stats, male, female);
        EXPECT_EQ(report.bytes(), crlf(want));
    }
}

TEST(LitterTables, TablesSmallerThanTheYearSpanAreRefused) {
    StringSink report;
    // One row for two years, while the other table and the sums have the right size, so only the
    // litter counts can cause the refusal.
    EXPECT_THROW(write_litter_table(report, settings_for(true), 2002, 2001, 2,
                                    Table<std::int32_t>(1, 102), Table<std::int32_t>(2, 6),
                                    sums_of({0, 0, 0, 0, 0, 0})),
                 std::logic_error);
    // Here the rows suffice but there are five columns, one less than the six statistics of a row.
    EXPECT_THROW(write_offspring_table(report, settings_for(true), 2002, 2001, 2,
                                       Table<float>(2, 5), AnimalRecord{}, AnimalRecord{}),
                 std::logic_error);
    // Both refused calls share this sink, so one check proves that each of them threw before
    // writing its first line.
    EXPECT_TRUE(report.bytes().empty());
}

} // namespace
} // namespace tarmelo
