// The import table (Dutch in every report), the pedigree-completeness table and the
// generation-interval table with the interval it hands to the inbreeding table.
#include "report/import_and_ancestry_tables.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "report/count_table_lines.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::crlf;
using testing::rep;

// Passing true or false also picks the species words: "pup" and "pups" in English, "lam" and
// "lammeren" in Dutch.
RunSettings settings_for(bool english) { return testing::species_settings(english); }

// One value per birth year: row r takes v[r - 1], because Table counts from 1 and the vector from
// 0. An empty list gives a table of 0 rows.
Table<float> column(const std::vector<float>& v) {
    Table<float> t(static_cast<int>(v.size()), 1);
    for (int r = 1; r <= t.rows(); ++r) t(r, 1) = v[static_cast<std::size_t>(r - 1)];
    return t;
}

// One expected text serves both languages. The title says "pups" even under the Dutch settings,
// whose plural is "lammeren", so neither the language nor the species words may reach this table.
TEST(ImportTable, DutchInBothLanguagesWithoutLeadingBlankLine) {
    // Rows are the years 2001 and 2002, columns the four crosses in the order of the printed
    // heads. The total line sums down each column: 5 + 3 = 8, 1 + 0 = 1, 2 + 0 = 2, 0 + 1 = 1.
    Table<std::int32_t> crosses(2, 4);
    const std::int32_t values[2][4] = {{5, 1, 2, 0}, {3, 0, 0, 1}};
    for (int t = 1; t <= 2; ++t)
        for (int k = 1; k <= 4; ++k) crosses(t, k) = values[t - 1][k - 1];
    // The bytes are compared exactly, so trailing blanks count, and so does the difference between
    // the 52-character rules around the head and the 53-character rules around the totals.
    const std::string want = crlf({
        "            IMPORT: aantal pups geboren uit nederlandse of importouders",
        " " + rep('_', 52),
        "   geb.   NL x NL  imp. x NL  NL x imp imp. x imp.   ",
        "  jaar ",
        " " + rep('_', 52),
        "      2001         5         1         2         0",
        "      2002         3         0         0         1",
        " " + rep('_', 53),
        " totaal          8         1         2         1",
        " " + rep('_', 53),
    });
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "english" : "dutch");
        StringSink report;
        // The years are passed as last, first, count: 2002, 2001, 2. The count must match the
        // span, as it sets how many table rows are needed.
        write_import_table(report, settings_for(english), 2002, 2001, 2, crosses);
        EXPECT_EQ(report.bytes(), want);
    }
}

// The shares are printed as they are handed in, without scaling: 0.9 gives 0.90 although the head
// speaks of a percentage.
TEST(PedigreeCompletenessTable, FractionsUnderThePercentageHeadInBothLanguages) {
    const FloatModeGuard float_mode;
    // 0.125 is an exact half at two decimals: 0.12. A year without animals prints zeros.
    const Table<float> gen_equivalent = column({2.5f, 0.0f});
    // Only row 1 is filled below. Row 2 keeps the zeros the table starts with and yields the 2002
    // line.
    Table<float> shares(2, 5);
    const float row1[5] = {0.9f, 0.75f, 0.5f, 0.25f, 0.125f};
    for (int k = 1; k <= 5; ++k) shares(1, k) = row1[k - 1];
    // These lines hold no words, so both languages share them. The closing rule is 48 long,
    // against 64 for the rules around the head.
    const std::vector<std::string> body = {
        " " + rep('_', 64), "    2001      2.50        0.90    0.75    0.50    0.25    0.12",
        "    2002      0.00        0.00    0.00    0.00    0.00    0.00", " " + rep('_', 48)};
    struct Case {
        bool english;
        std::vector<std::string> head;
    };
    const Case cases[] = {
        {true,
         {rep(' ', 12), "            PEDIGREE COMPLETENESS", " " + rep('_', 64),
          "   Y of   average    | percentage animals with # of generations ",
          "   birth  generation | in pedigree completely known ",
          "          equivalent   |    1       2       3       4    >5  "}},
        {false,
         {rep(' ', 12), "            COMPLEETHEID stamboom", " " + rep('_', 64),
          "   geb.   gemiddeld    | percentage dieren met aantal generaties ",
          "   jaar   generatie    | in stamboom compleet bekend ",
          "          equivalent   |    1       2       3       4    >5  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "english" : "dutch");
        // The head is copied because the cases are const; the shared body is then appended to the
        // copy.
        std::vector<std::string> want = c.head;
        want.insert(want.end(), body.begin(), body.end());
        StringSink report;
        write_pedigree_completeness_table(report, settings_for(c.english), 2002, 2001, 2,
                                          gen_equivalent, shares);
        EXPECT_EQ(report.bytes(), crlf(want));
    }
}

// The 2003 row also pins the precision of the threshold. As a float, 0.1f is slightly larger than
// the double 0.1, so a comparison against the double would treat the father's age as known and
// print (0.1 + 4.0) / 2 = 2.05 instead of 4.10.
TEST(GenerationIntervalTable, ParentsMeanRowsAndTheIntervalInBothLanguages) {
    const FloatModeGuard float_mode;
    // 2001: both known, (3.5 + 2.5) / 2 = 3.00.
    // 2002: no father's age: the mothers' mean alone, 2.75.
    // 2003: a father's mean of exactly 0.1 counts as unknown: 0.1 + 4.0 = 4.10.
    // 2004: 0.125 is above 0.1: (0.125 + 3.0) / 2 = 1.5625 -> 1.56.
    // 2005: no ages: 0.00.
    const Table<float> fathers = column({3.5f, 0.0f, 0.1f, 0.125f, 0.0f});
    const Table<float> mothers = column({2.5f, 2.75f, 4.0f, 3.0f, 0.0f});
    const std::vector<std::string> rows = {" " + rep('_', 56),
                                           "    2001    3.50    2.50    3.00",
                                           "    2002    0.00    2.75    2.75",
                                           "    2003    0.10    4.00    4.10",
                                           "    2004    0.12    3.00    1.56",
                                           "    2005    0.00    0.00    0.00",
                                           " " + rep('_', 56)};
    // The two means belong to the whole span and are inputs of their own, not derived from the
    // yearly columns. That is why both cases can share the same year rows and still expect
    // different total lines.
    struct Case {
        bool english;
        float father_mean, mother_mean;
        float interval;
        std::vector<std::string> head;
        std::string total;
    };
    const Case cases[] = {
        // No mother's age over the span: the interval still halves the sum, (3 + 0) / 2.
        {true,
         3.0f,
         0.0f,
         1.5f,
         {rep(' ', 12), "      GENERATION INTERVAL  mean age parents at birth pups",
          " " + rep('_', 56), "  Y. of        mean age      ",
          "  birth   fathers  mothers   parents"},
         " total      3.00    0.00    1.50"},
        // The Dutch title joins the singular young word to its last word.
        {false,
         4.25f,
         3.5f,
         3.875f,
         {rep(' ', 12), "      GENERATIEINTERVAL  gemiddelde leeftijd ouders bij geboortelam",
          " " + rep('_', 56), "   geb.      gemiddelde leeftijd      ",
          "   jaar   vaders   moeders   ouders"},
         " totaal     4.25    3.50    3.88"}, // 3.875 is an exact half: the even digit 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "english" : "dutch");
        std::vector<std::string> want = c.head;
        want.insert(want.end(), rows.begin(), rows.end());
        want.insert(want.end(), {c.total, " " + rep('_', 56)});
        Array1<float> parent_means(2);
        // Element 1 is the fathers' mean and element 2 the mothers', in the order of the printed
        // columns.
        parent_means[1] = c.father_mean, parent_means[2] = c.mother_mean;
        // No case expects -1, so an interval that is never written fails the comparison below.
        float interval = -1.0f;
        StringSink report;
        write_generation_interval_table(report, settings_for(c.english), 2005, 2001, 5, fathers,
                                        mothers, parent_means, interval);
        EXPECT_EQ(report.bytes(), crlf(want));
        // The caller gets the unrounded value: the Dutch case prints 3.88 but returns (4.25 + 3.5)
        // / 2 = 3.875. Exact equality holds because these inputs and their halves are exact in
        // binary.
        EXPECT_EQ(interval, c.interval);
    }
}

// A NaN mean for the fathers must carry through (NaN + 2) / 2 into both the printed total and the
// returned interval; it must not fall back to the mothers' mean alone.
TEST(GenerationIntervalTable, UnknownMeansGiveNaNAndNoTrap) {
    const FloatModeGuard float_mode;
    Array1<float> parent_means(2);
    parent_means[1] = std::nanf(""), parent_means[2] = 2.0f;
    // Starting from 0, a number, means the NaN check below passes only if the call stores its
    // result.
    float interval = 0.0f;
    StringSink report;
    write_generation_interval_table(report, settings_for(true), 2001, 2001, 1, column({0.0f}),
                                    column({0.0f}), parent_means, interval);
    EXPECT_TRUE(std::isnan(interval));
    const std::vector<std::string> lines = report.lines();
    // With fewer than two lines the unsigned subtraction below would wrap and index out of range,
    // so the test stops here instead.
    ASSERT_GE(lines.size(), 2u);
    // The total is the last line but one, since a rule closes the table.
    EXPECT_EQ(lines[lines.size() - 2], " total       NaN    2.00     NaN");
}

// Each call has a single table that is too small: 2 rows for 3 years, then 4 share columns where 5
// are needed, then 1 row of fathers' ages for 2 years while the mothers' table fits.
TEST(ImportAndAncestryTables, TablesSmallerThanTheYearSpanAreRefused) {
    StringSink report;
    float interval = 7.0f;
    EXPECT_THROW(
        write_import_table(report, settings_for(false), 2003, 2001, 3, Table<std::int32_t>(2, 4)),
        std::logic_error);
    EXPECT_THROW(write_pedigree_completeness_table(report, settings_for(true), 2002, 2001, 2,
                                                   column({1.0f, 1.0f}), Table<float>(2, 4)),
                 std::logic_error);
    EXPECT_THROW(write_generation_interval_table(report, settings_for(true), 2002, 2001, 2,
                                                 column({1.0f}), column({1.0f, 1.0f}),
                                                 Array1<float>(2), interval),
                 std::logic_error);
    // The starting value survives, so the size check comes before the interval is assigned.
    EXPECT_EQ(interval, 7.0f);
    // All three calls share this sink, so its being empty shows that none of them wrote even a
    // head line before throwing.
    EXPECT_TRUE(report.bytes().empty());
}

} // namespace
} // namespace tarmelo
