// The population-size table: both layouts in both languages with their line breaks, the
// in-place change of the counts, the sums handed to the litter table, totals beyond 32 bits and
// the parents' shares.
#include "report/population_size_table.hpp"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "report/count_table_lines.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::crlf;
using testing::rep;

RunSettings settings_for(bool english, bool has_import) {
    RunSettings s = testing::species_settings(english);
    s.has_import = has_import;
    return s;
}

// Rows of cohort counts as the counting leaves them: males, male parents, imported male
// parents, females, female parents, imported female parents.
Table<std::int32_t> counts(std::initializer_list<std::array<std::int32_t, 6>> rows) {
    Table<std::int32_t> t(static_cast<int>(rows.size()), 6);
    int r = 1;
    for (const auto& row : rows) {
        for (int k = 1; k <= 6; ++k) t(r, k) = row[static_cast<std::size_t>(k - 1)];
        ++r;
    }
    return t;
}

struct Case {
    const char* what;
    bool english;
    bool has_import;
    std::vector<std::string> want;
};

TEST(PopulationSizeTable, BothLayoutsInBothLanguages) {
    const FloatModeGuard float_mode;
    const std::string r56 = " " + rep('_', 56);
    const std::vector<std::string> r80 = {" " + rep('_', 79), " _"};

    // Home-bred layout: 2001 males 10 (3 parents), females 12 (4); 2002 males 8 (0), females 9 (1).
    // Non-parents 7, 8 and 8, 8; sums 15 3 0 16 5 0; groups 31 and 8; uncounted 50 - 39 = 11.
    const std::vector<std::string> home_rows = {
        "    2001       7       3       8       4      15       7",
        "    2002       8       0       8       1      16       1"};
    // Import layout: 2001 10 3 2 / 12 4 1, 2002 5 1 0 / 6 2 3; non-parents 7, 8 and 4, 4;
    // sums 11 4 2 12 6 4; groups 23 10 6; uncounted 60 - 39 = 21.
    const std::vector<std::string> import_rows = {
        "    2001       7       3       2       8       4       1      15       7       3",
        "    2002       4       1       0       4       2       3       8       3       3"};

    std::vector<Case> cases;
    {
        Case c{"english home-bred", true, false, {}};
        c.want = {" " + std::string("           POPULATIONSIZE: number of pups born per year"), r56,
                  "   geb.      dogs       |    bitches    |      total     ",
                  "   jaar   unused fathers| unused mothers| unused parents ", r56};
        c.want.insert(c.want.end(), home_rows.begin(), home_rows.end());
        c.want.insert(
            c.want.end(),
            {r56, "  total       15       3      16       5      31       8", r56,
             // 37 + 12 + 1 + 10 + 12 columns, then the separating blank; the last
             // text does not fit into the 7 columns left.
             " total number of animals in pedigree " + num12(50) + "  of which " + num12(11) + " ",
             "  without year of birth."});
        cases.push_back(c);
    }
    {
        Case c{"dutch home-bred: plural words in the group head", false, false, {}};
        c.want = {"            POPULATIEOMVANG: aantal lam geboren per jaar", r56,
                  "   geb.      rammen     |    ooien      |     totaal     ",
                  "   jaar   nt.fok  vaders| nt.fok moeders| nt.fok  ouders ", r56};
        c.want.insert(c.want.end(), home_rows.begin(), home_rows.end());
        c.want.insert(
            c.want.end(),
            {r56, " totaal       15       3      16       5      31       8", r56,
             " totaal aantal dieren in stamboom " + num12(50) + "  waarvan " + num12(11) + " ",
             "  zonder geboortejaar."});
        cases.push_back(c);
    }
    {
        Case c{"english import layout: 80-column heads break", true, true, {}};
        c.want = {"           POPULATION SIZE: number of pups born per year"};
        c.want.insert(c.want.end(), r80.begin(), r80.end());
        // 49 columns up to the female word; the last 32-character text takes a line of its own.
        // The column heads follow the group head directly, with no rule between them.
        c.want.insert(c.want.end(), {"   geb.          dogs           |        bitches ",
                                     "        |          total         "});
        c.want.insert(
            c.want.end(),
            {"   jaar   total  fathers fathers|  total mothers mothers|  total parents parents",
             "  ",
             "           own     own    other |   own    own    other |   own    own    other ",
             "  "});
        c.want.insert(c.want.end(), r80.begin(), r80.end());
        c.want.insert(c.want.end(), import_rows.begin(), import_rows.end());
        c.want.insert(c.want.end(), r80.begin(), r80.end());
        c.want.push_back(
            "  total       11       4       2      12       6       4      23      10       6");
        c.want.insert(c.want.end(), r80.begin(), r80.end());
        c.want.insert(c.want.end(), {" total number of animals in pedigree " + num12(60) +
                                         "  of which " + num12(21) + " ",
                                     "  without year of birth."});
        cases.push_back(c);
    }
    {
        Case c{"dutch import layout: singular words, group head breaks after 50", false, true, {}};
        c.want = {"            POPULATIEOMVANG: aantal lam geboren per jaar"};
        c.want.insert(c.want.end(), r80.begin(), r80.end());
        c.want.insert(c.want.end(), {"   geb.           ram           |         ooi     ",
                                     "       |           totaal       "});
        c.want.insert(
            c.want.end(),
            {"   jaar   totaal  vaders  vaders| totaal moeders moeders| totaal  ouders  ouders",
             "  ",
             "           in NL   in NL  import|  in NL   in NL  import|  in NL   in NL  import",
             "  "});
        c.want.insert(c.want.end(), r80.begin(), r80.end());
        c.want.insert(c.want.end(), import_rows.begin(), import_rows.end());
        c.want.insert(c.want.end(), r80.begin(), r80.end());
        c.want.push_back(
            " totaal       11       4       2      12       6       4      23      10       6");
        c.want.insert(c.want.end(), r80.begin(), r80.end());
        c.want.insert(c.want.end(), {" totaal aantal dieren in stamboom " + num12(60) +
                                         "  waarvan " + num12(21) + " ",
                                     "  zonder geboortejaar."});
        cases.push_back(c);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table<std::int32_t> cc = c.has_import ? counts({{10, 3, 2, 12, 4, 1}, {5, 1, 0, 6, 2, 3}})
                                              : counts({{10, 3, 0, 12, 4, 0}, {8, 0, 0, 9, 1, 0}});
        Array1<std::int32_t> sums;
        StringSink report;
        write_population_size_table(report, settings_for(c.english, c.has_import), 2002, 2001, 2,
                                    cc, sums, c.has_import ? 60 : 50);
        EXPECT_EQ(report.bytes(), crlf(c.want));

        // Columns 1 and 4 keep the non-parents; the others are untouched.
        const std::vector<std::array<std::int32_t, 6>> after =
            c.has_import
                ? std::vector<std::array<std::int32_t, 6>>{{7, 3, 2, 8, 4, 1}, {4, 1, 0, 4, 2, 3}}
                : std::vector<std::array<std::int32_t, 6>>{{7, 3, 0, 8, 4, 0}, {8, 0, 0, 8, 1, 0}};
        for (int t = 1; t <= 2; ++t)
            for (int k = 1; k <= 6; ++k)
                EXPECT_EQ(cc(t, k),
                          after[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(k - 1)])
                    << "row " << t << " column " << k;
        const std::array<std::int32_t, 6> want_sums =
            c.has_import ? std::array<std::int32_t, 6>{11, 4, 2, 12, 6, 4}
                         : std::array<std::int32_t, 6>{15, 3, 0, 16, 5, 0};
        ASSERT_EQ(sums.size(), 6);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(sums[k], want_sums[static_cast<std::size_t>(k - 1)]);
    }
}

TEST(PopulationSizeTable, TotalsBeyond32BitsPrintAsterisksAndHandOnSaturatedSums) {
    const FloatModeGuard float_mode;
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // Non-parent males sum to 2^32 over three years (wrapped to 32 bits: 0); with the one
    // female the both-sexes total is beyond the range as well (wrapped: 1).
    Table<std::int32_t> cc =
        counts({{most, 0, 0, 0, 0, 0}, {most, 0, 0, 0, 0, 0}, {2, 0, 0, 1, 0, 0}});
    Array1<std::int32_t> sums;
    StringSink report;
    write_population_size_table(report, settings_for(true, false), 2002, 2000, 3, cc, sums, 1000);
    const std::vector<std::string> lines = report.lines();
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[5], "    2000********       0       0       0********       0");
    EXPECT_EQ(lines[7], "    2002       2       0       1       0       3       0");
    EXPECT_EQ(lines[9], "  total ********       0       1       0********       0");
    const std::vector<std::int32_t> handed_on(sums.begin(), sums.end());
    EXPECT_EQ(handed_on, (std::vector<std::int32_t>{most, 0, 0, 1, 0, 0}));
}

// The share of the young that became parents, over all birth years but the four latest.
TEST(PopulationSizeTable, ParentSharesLeaveOutTheFourLatestYears) {
    const FloatModeGuard float_mode;
    struct ShareCase {
        const char* what;
        bool english;
        int n_years;
        // Rows to set (1-based), the rest zero.
        std::vector<std::pair<int, std::array<std::int32_t, 6>>> rows;
        std::vector<std::string> block; // empty: the table ends with the animals line
    };
    const std::string plus = rep('+', 86);
    // Rows after the window hold parents only: counted in, they would raise both shares.
    const std::array<std::int32_t, 6> late = {5, 5, 0, 5, 5, 0};
    const ShareCase cases[] = {
        {"six years: no share block", true, 6, {{1, {10, 2, 0, 10, 5, 0}}, {3, late}}, {}},
        // Window 1..3: males non-parents 8 + 4, parents 2 + 2: 400 / 16 = 25.0;
        // females non-parents 5 + 7, parents 5 + 3: 800 / 20 = 40.0.
        {"seven years",
         true,
         7,
         {{1, {10, 2, 0, 10, 5, 0}},
          {3, {6, 2, 0, 10, 3, 0}},
          {4, late},
          {5, late},
          {6, late},
          {7, late}},
         {"    ", plus, "  25.0% of the male pups     will become father later in life",
          "  40.0% of the female pups     will become mother later in life", plus}},
        // Window 1..6: males 8 + 0 non-parents, 2 + 4 parents: 600 / 14 = 42.857 -> 42.9;
        // females 5 and 5: 50.0. The Dutch lines use the plural word at full width.
        {"ten years, dutch",
         false,
         10,
         {{1, {10, 2, 0, 10, 5, 0}}, {6, {4, 4, 0, 0, 0, 0}}, {7, late}, {10, late}},
         {"    ", plus, "  42.9% van de mannelijke lammeren  wordt later vader",
          "  50.0% van de vrouwelijke lammeren wordt later moeder", plus}},
        // Window 1..7: males 8 + 2 non-parents, 2 + 1 parents: 300 / 13 = 23.08 -> 23.1;
        // no female in the window: 0 / 0 prints NaN.
        {"eleven years, no female in the window",
         true,
         11,
         {{1, {10, 2, 0, 0, 0, 0}}, {7, {3, 1, 0, 0, 0, 0}}, {8, late}, {11, late}},
         {"    ", plus, "  23.1% of the male pups     will become father later in life",
          "   NaN% of the female pups     will become mother later in life", plus}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.what);
        Table<std::int32_t> cc(c.n_years, 6);
        for (const auto& [t, row] : c.rows)
            for (int k = 1; k <= 6; ++k) cc(t, k) = row[static_cast<std::size_t>(k - 1)];
        Array1<std::int32_t> sums;
        StringSink report;
        write_population_size_table(report, settings_for(c.english, false), 2000 + c.n_years - 1,
                                    2000, c.n_years, cc, sums, 1000);
        const std::vector<std::string> lines = report.lines();
        // Head 5 lines, the rows, rule, total, rule and the two lines of the animals line.
        const std::size_t table_lines = 5 + static_cast<std::size_t>(c.n_years) + 5;
        ASSERT_EQ(lines.size(), table_lines + c.block.size());
        EXPECT_EQ(lines[table_lines - 1],
                  c.english ? "  without year of birth." : "  zonder geboortejaar.");
        const std::vector<std::string> tail(lines.begin() + static_cast<long>(table_lines),
                                            lines.end());
        EXPECT_EQ(tail, c.block);
    }
}

} // namespace
} // namespace tarmelo
