// Parents' age tables: the fathers' and mothers' tables with their run-time column counts, the
// lines that replace a table without ages, and the blank lines between the blocks.
#include "report/parent_age_tables.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/line_sink.hpp"
#include "report/count_table_lines.hpp"

namespace tarmelo {
namespace {

using testing::crlf;
using testing::kBlank12;
using testing::rule;
using testing::table_of;

using Counts = std::vector<std::vector<std::int32_t>>;

// Writes the fathers' and then the mothers' age table into a StringSink and compares the text with
// expected lines. The number of age classes is passed separately from each count table and decides
// the number of columns; zero or less replaces the table with a message. The cases combine present
// and absent tables in both languages, since the blank lines between the blocks depend on which
// are there. Two further tests cover a very wide table and one with fewer columns than its
// classes.
TEST(ParentAgeTables, TablesAndNoAgeLinesInBothLanguages) {
    // The rule keeps its length of 56 whether the table has one class or three.
    const std::string r56 = rule(56);
    const std::string head_en = "   born                     age                     ";
    const std::string head_nl = "   geb.                     leeftijd                     ";
    // In the counts the outer list holds the years 2001 and 2002 and the inner one the age
    // classes. The class count is a field of its own so that a case can give -1, which no list
    // length could express.
    struct Case {
        const char* name;
        bool english;
        int fathers;
        Counts father_counts;
        int mothers;
        Counts mother_counts;
        std::vector<std::string> expected;
    };
    // Totals add each column over the years: the first case gives 3 + 1 = 4 and 0 + 5 = 5 for the
    // fathers. A table ends with its rule and the mothers' table opens with its own blank line,
    // while a message is followed by a blank line but, for the mothers, has none of its own before
    // it. The messages stay English in Dutch reports.
    const std::vector<Case> cases = {
        {"both tables, English labels the column numbers in Dutch too",
         true,
         2,
         {{3, 0}, {1, 5}},
         3,
         {{0, 2, 1}, {4, 0, 12}},
         {kBlank12,
          "                 AGE fathers",
          r56,
          head_en,
          "  jaar         1       2",
          r56,
          "    2001       3       0",
          "    2002       1       5",
          r56,
          " total         4       5",
          r56,
          kBlank12,
          "                 AGE mothers",
          r56,
          head_en,
          "  jaar         1       2       3",
          r56,
          "    2001       0       2       1",
          "    2002       4       0      12",
          r56,
          " total         4       2      13",
          r56}},
        {"both tables, Dutch",
         false,
         1,
         {{7}, {0}},
         2,
         {{1, 1}, {0, 3}},
         {kBlank12,
          "      LEEFTIJD vaders",
          r56,
          head_nl,
          "  jaar         1",
          r56,
          "    2001       7",
          "    2002       0",
          r56,
          " totaal        7",
          r56,
          kBlank12,
          "      LEEFTIJD moeders",
          r56,
          head_nl,
          "  jaar         1       2",
          r56,
          "    2001       1       1",
          "    2002       0       3",
          r56,
          " totaal        1       4",
          r56}},
        // Without fathers' ages: the message, its blank line, then the mothers' own blank line.
        {"no father's age: two blank lines before the mothers' table",
         false,
         0,
         {{}, {}},
         1,
         {{2}, {5}},
         {kBlank12, "  No fathers with Date of birth known", kBlank12, kBlank12,
          "      LEEFTIJD moeders", r56, head_nl, "  jaar         1", r56, "    2001       2",
          "    2002       5", r56, " totaal        7", r56}},
        {"no mother's age (a negative class count): the message after the fathers' table",
         true,
         1,
         {{1}, {1}},
         -1,
         {{}, {}},
         {kBlank12, "                 AGE fathers", r56, head_en, "  jaar         1", r56,
          "    2001       1", "    2002       1", r56, " total         2", r56,
          "  No mothers with Date of birth known", kBlank12}},
        {"no ages at all: the same lines in Dutch",
         false,
         0,
         {{}, {}},
         0,
         {{}, {}},
         {kBlank12, "  No fathers with Date of birth known", kBlank12,
          "  No mothers with Date of birth known", kBlank12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh settings for each case, with the language as the only field set.
        RunSettings settings;
        settings.english = c.english;
        StringSink report;
        write_parent_age_tables(report, settings, 2002, 2001, 2, c.fathers,
                                table_of(c.father_counts), c.mothers, table_of(c.mother_counts));
        EXPECT_EQ(report.lines(), c.expected);
        // The line comparison above makes a difference easy to read; this one also checks the line
        // ends.
        EXPECT_EQ(report.bytes(), crlf(c.expected));
    }
}

// More than 999 age classes: the three-digit repeat count does not cut the table.
TEST(ParentAgeTables, MoreThan999ClassesAreWrittenWhole) {
    // The smallest count that needs four digits.
    const int classes = 1000;
    Table<std::int32_t> fathers(1, classes);
    // The single count sits in the last class, so a table cut short anywhere would lose it.
    fathers(1, classes) = 9;
    RunSettings settings;
    settings.english = true;
    StringSink report;
    // One year, so first and last are equal and the count is 1. The mothers have no classes and
    // add only a message and a blank line.
    write_parent_age_tables(report, settings, 2001, 2001, 1, classes, fathers, 0,
                            Table<std::int32_t>(1, 0));
    const std::vector<std::string> lines = report.lines();
    // Ten lines for the fathers, from the opening blank to the rule under the total, plus the two
    // for the mothers. The fixed indexes below rely on this: 4 is the line of column numbers, 6
    // the row of 2001.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[4].size(), 8u + 8u * classes); // column numbers on one line
    EXPECT_EQ(lines[4].substr(lines[4].size() - 8), "    1000");
    // An 8-column label and 1000 fields of 8 make 8008 characters on one line.
    EXPECT_EQ(lines[6].size(), 8u + 8u * classes);
    EXPECT_EQ(lines[6].substr(0, 16), "    2001       0");
    EXPECT_EQ(lines[6].substr(lines[6].size() - 8), "       9");
}

TEST(ParentAgeTables, TableNarrowerThanItsClassesIsRefusedBeforeWriting) {
    RunSettings settings;
    StringSink report;
    // The fathers' table fits its one class; the mothers' has two columns for three classes. The
    // second table must therefore be checked before the first is written, or the sink would
    // already hold the fathers' block.
    EXPECT_THROW(write_parent_age_tables(report, settings, 2002, 2001, 2, 1,
                                         table_of<std::int32_t>({{1}, {2}}), 3,
                                         table_of<std::int32_t>({{1, 2}, {3, 4}})),
                 std::logic_error);
    EXPECT_EQ(report.bytes(), "");
}

} // namespace
} // namespace tarmelo
