// Colour and main-breeder tables: legends, run-time column counts (the breeder numbers in
// fields of 16 over two count columns each), the total labels and the explanation line that
// runs onto a second line.
#include "report/colour_breeder_tables.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/line_sink.hpp"
#include "report/count_table_lines.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::crlf;
using testing::kBlank12;
using testing::padded;
using testing::rule;
using testing::table_of;

using Counts = std::vector<std::vector<std::int32_t>>;

// Builds the part of the settings that the colour table tests fill in. n_colours is taken from the
// list itself, so the count and the names cannot disagree; the caller has to include the two fixed
// classes in the list, because nothing is added here.
RunSettings colour_settings(bool english, const std::vector<std::string>& names) {
    RunSettings s;
    s.english = english;
    s.n_colours = static_cast<int>(names.size());
    s.colour_names = Array1<ColourText>(s.n_colours);
    // The settings array counts from 1 and the vector from 0, hence k - 1: names[0] becomes colour
    // 1 and heads the first count column.
    for (int k = 1; k <= s.n_colours; ++k)
        s.colour_names[k] = names[static_cast<std::size_t>(k - 1)];
    return s;
}

TEST(ColourTable, LegendRowsAndTotalsInBothLanguages) {
    // The rules keep this width whatever the number of classes: the rows below are 8 + 3 * 8 = 32
    // columns wide with three classes and 24 with two.
    const std::string r56 = rule(56);
    // Legend lines: I8, two blanks, the whole 40-character name.
    const std::string legend1 = "       1  " + padded("black", 40);
    // Class names are printed as the settings hold them, so these Dutch names also stand in the
    // English table.
    const std::string legend2 = "       2  " + padded("Onbekend", 40);
    const std::string legend3 = "       3  " + padded("niet erkend", 40);
    struct Case {
        const char* name;
        bool english;
        std::vector<std::string> colours;
        Counts counts;
        std::vector<std::string> expected;
    };
    // Each inner list of counts is one year, and the total row adds them by column: in the first
    // case 5 + 10 = 15, 0 + 1 = 1 and 2 + 0 = 2.
    const std::vector<Case> cases = {
        {"English, three classes",
         true,
         {"black", "Onbekend", "niet erkend"},
         {{5, 0, 2}, {10, 1, 0}},
         {kBlank12, "      COLOUR VARIETIES present in population", r56, legend1, legend2, legend3,
          r56, "  jaar         1       2       3", r56, "    2001       5       0       2",
          "    2002      10       1       0", r56, " total        15       1       2", r56}},
        // An empty colour list in the steer file still leaves the two fixed classes.
        {"Dutch, only the two fixed classes",
         false,
         {"Onbekend", "niet erkend"},
         {{0, 4}, {3, 0}},
         {kBlank12, "      KLEURSLAGEN aanwezig in populatie", r56,
          "       1  " + padded("Onbekend", 40), "       2  " + padded("niet erkend", 40), r56,
          "  jaar         1       2", r56, "    2001       0       4", "    2002       3       0",
          r56, " totaal        3       4", r56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringSink report;
        // With 2002, 2001 and two count rows, the first row is labelled 2001 and the second 2002.
        write_colour_table(report, colour_settings(c.english, c.colours), 2002, 2001, 2,
                           table_of(c.counts));
        EXPECT_EQ(report.lines(), c.expected);
        // lines() gives a readable difference on failure; the byte comparison also pins the line
        // ends, which lines() does not show.
        EXPECT_EQ(report.bytes(), crlf(c.expected));
    }
}

TEST(ColourTable, MoreThan999ClassesAreWrittenWhole) {
    std::vector<std::string> names(1001, "c");
    const RunSettings settings = colour_settings(true, names);
    Table<std::int32_t> counts(1, 1001);
    // A count in the last class shows up in the table only if the columns run all the way to 1001.
    counts(1, 1001) = 4;
    StringSink report;
    write_colour_table(report, settings, 2001, 2001, 1, counts);
    const std::vector<std::string> lines = report.lines();
    // Ten lines surround the legend: three before it (blank, title, rule) and seven after it
    // (rule, column numbers, rule, the one year, rule, totals, rule). The legend thus takes
    // indexes 3 to 1003, and the column numbers stand at 1001 + 4 = 1005.
    ASSERT_EQ(lines.size(), 1001u + 10u);
    const std::string& numbers = lines[1001 + 4];
    const std::string& row = lines[1001 + 6];
    const std::string& total = lines[1001 + 8];
    // 8 columns of label and 8 for each class, 8016 in all, on a single unwrapped line.
    EXPECT_EQ(numbers.size(), 8u + 8u * 1001u);
    EXPECT_EQ(numbers.substr(numbers.size() - 8), "    1001");
    EXPECT_EQ(row.substr(row.size() - 8), "       4");
    EXPECT_EQ(total.substr(0, 8), " total  ");
    EXPECT_EQ(total.substr(total.size() - 8), "       4");
}

TEST(MainBreedersTable, LegendColumnNumbersRowsAndTotals) {
    const std::string r56 = rule(56);
    struct Case {
        const char* name;
        bool english;
        int nb;
        std::vector<std::string> names;
        Counts counts;
        std::vector<std::string> expected;
    };
    // Counts hold a pair of columns for each top breeder and a last pair for the others, 2 * (nb +
    // 1) in all. The legend entry after the top breeders is the fixed text for the others, so the
    // last name given ("Smit", "geen fokkers") must not appear.
    const std::vector<Case> cases = {
        // Names keep 7 characters; the explanation line breaks before its third text
        // (1 + 38 + 8 = 47 columns used, 40 more do not fit in 80); each breeder number stands
        // in 16 columns over its two count columns; the total label is Dutch in English too.
        {"English, two top breeders",
         true,
         2,
         {"Jansen-Hoeve Groot", "Bos", "Smit"},
         {{4, 1, 2, 0, 7, 3}, {0, 0, 5, 2, 1, 1}},
         {kBlank12, "      Main Breeders  ", r56, "       1  Jansen-", "       2  Bos    ",
          "       3  others ", " for each breeder 1st colomn number of pups    ",
          "  bred, 2nd colomn number of parents bred", r56,
          "  jaar                 1               2               3", r56,
          "    2001       4       1       2       0       7       3",
          "    2002       0       0       5       2       1       1", r56,
          " totaal        4       1       7       2       8       4", r56}},
        // No top breeder: only the others' two columns; 1 + 29 + 8 = 38 columns, 44 more do
        // not fit.
        {"Dutch, no top breeder",
         false,
         0,
         {"geen fokkers"},
         {{3, 1}, {2, 2}},
         {kBlank12, "      belangrijkste Fokkers  ", r56, "       1  overige",
          " per fokker 1ste kolom aantal pups    ", "  gefokt, 2de kolom aantal ouderdieren gefokt",
          r56, "  jaar                 1", r56, "    2001       3       1",
          "    2002       2       2", r56, " totaal        5       3", r56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings settings;
        settings.english = c.english;
        // This word goes into the explanation line in both languages, in a field of 8 columns, and
        // so helps decide where that line breaks.
        settings.young_plural = "pups";
        Array1<BreederText> names(static_cast<int>(c.names.size()));
        for (int k = 1; k <= names.size(); ++k) names[k] = c.names[static_cast<std::size_t>(k - 1)];
        StringSink report;
        // nb is passed apart from the names, which here hold one entry more than there are top
        // breeders.
        write_main_breeders_table(report, settings, 2002, 2001, 2, c.nb, table_of(c.counts), names);
        EXPECT_EQ(report.lines(), c.expected);
        EXPECT_EQ(report.bytes(), crlf(c.expected));
    }
}

// Four columns would hold both top breeders but leave no pair for the others: 2 * (2 + 1) = 6.
TEST(MainBreedersTable, CountTableNarrowerThanTheBreedersIsRefusedBeforeWriting) {
    RunSettings settings;
    Array1<BreederText> names(2);
    StringSink report;
    // Two top breeders need 6 columns.
    EXPECT_THROW(write_main_breeders_table(report, settings, 2001, 2001, 1, 2,
                                           Table<std::int32_t>(1, 4), names),
                 std::logic_error);
    // The width has to be checked before the first line goes out, or a refused table would leave a
    // partial heading in the report.
    EXPECT_EQ(report.bytes(), "");
}

} // namespace
} // namespace tarmelo
