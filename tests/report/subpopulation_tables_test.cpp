// The subpopulation tables: births and descent with codes cut to 8 characters, the within and
// between kinship tables with codes at 20 characters, the pair list and its two head lines, the
// pair values printed as stored, and a table with more than 999 pairs written whole.
#include "report/subpopulation_tables.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::rep;

// The blank lines that open each block are 12 spaces, not empty strings, so the comparisons fail
// if the writer emits a bare line end.
const std::string kBlank = rep(' ', 12);
// One leading blank and then the underscores: 57 columns around the births and descent tables. The
// kinship tables use the longer rule of 74 columns. Both are fixed and do not grow with the number
// of subpopulations.
const std::string kRule56 = " " + rep('_', 56);
const std::string kRule73 = " " + rep('_', 73);

// Builds the settings that the two writers share. The subpopulation count comes from the code
// list, so the two cannot disagree, and the order of the codes fixes the column order and the
// numbers 1, 2, 3 used in the pair heads.
RunSettings settings_for(bool english, const std::vector<std::string>& codes) {
    RunSettings settings;
    settings.english = english;
    settings.n_subpopulations = static_cast<int>(codes.size());
    for (const auto& code : codes) settings.subpopulation_codes.push_back(SubpopText(code));
    settings.young_word = english ? "lamb" : "lam";
    settings.young_plural = english ? "lambs" : "lammeren";
    return settings;
}

// Joins the split lines again with CR LF and compares the result with the raw bytes, so a bare LF,
// a missing end on the last line or stray bytes fail here even when the line texts are right.
// EXPECT does not stop the test, so the lines are still returned and the caller's comparison runs
// as well.
std::vector<std::string> crlf_checked_lines(const StringSink& sink) {
    std::string joined;
    for (const auto& line : sink.lines()) joined += line + "\r\n";
    EXPECT_EQ(sink.bytes(), joined);
    return sink.lines();
}

TEST(SubpopulationTables, TwoSubpopulationsInEnglish) {
    // A named local, so it stays alive until the end of the test and covers both writer calls.
    FloatModeGuard guard;
    // The second code is longer than 8 characters: "Southern" in the births and descent
    // tables, all of it in the kinship tables. The second subpopulation has no young with
    // known parents: a row of zeros. The English descent head takes the plural young word.
    const RunSettings settings = settings_for(true, {"North", "SouthernHighlands"});
    // Rows are years counted from the first year, columns are subpopulations, both from 1. Element
    // (1, 2) is never set and is expected to print as 0. The totals run down the columns: 4 + 1 =
    // 5 and 0 + 3 = 3.
    Table<std::int32_t> births(2, 2);
    births(1, 1) = 4;
    births(2, 1) = 1;
    births(2, 2) = 3;
    // The row is the group of the young, the column that of the parents: element (1, 2) = 2
    // appears in the North row under Southern. Row 2 stays unset to give the line of zeros.
    Table<std::int32_t> descent(2, 2);
    descent(1, 1) = 6;
    descent(1, 2) = 2;
    StringSink report;
    // The last year comes before the first year, followed by the number of years, which must match
    // the rows of the births table. That 2 is not the subpopulation count: the test with three
    // subpopulations passes 2 here too.
    write_subpopulation_tables(report, settings, 2001, 2000, 2, births, descent);
    // Comparing whole vectors checks the order and number of lines as well as their text. Every
    // cell is 8 columns wide, so the 8-column label and two codes or counts make 24.
    EXPECT_EQ(crlf_checked_lines(report), (std::vector<std::string>{
                                              kBlank,
                                              "      SUBPOPULATIONs in population",
                                              kRule56,
                                              "  jaar  North   Southern",
                                              kRule56,
                                              "    2000       4       0",
                                              "    2001       1       3",
                                              kRule56,
                                              " total         5       3",
                                              kRule56,
                                              kBlank,
                                              "      Descent of Breed varieties in population",
                                              kRule56,
                                              "                            parents",
                                              "lambs   North   Southern",
                                              kRule56,
                                              "North          6       2",
                                              "Southern       0       0",
                                              kRule56,
                                          }));

    // Columns 1 to 4: inbreeding and kinship of each subpopulation; column 5 the pair (1, 2)
    // as stored (0.5 prints 0.5000, not halved). The second subpopulation has no value in
    // 2000 and prints 0.0000.
    Table<float> kinship(2, 5);
    // The width of 5 is two columns for each of 2 subpopulations plus 2 x 1 / 2 = 1 pair.
    const float values[2][5] = {{0.0125f, 0.25f, 0.0f, 0.0f, 0.3125f},
                                {0.0625f, 0.1875f, 0.05f, 0.125f, 0.5f}};
    // The table counts from 1 and the array from 0, hence the subtractions.
    for (int t = 1; t <= 2; ++t)
        for (int c = 1; c <= 5; ++c) kinship(t, c) = values[t - 1][c - 1];
    // The sink is used again, so it must be emptied first, or the births and descent lines would
    // stand before the kinship tables in the next comparison.
    report.clear();
    write_subpop_kinship_tables(report, settings, 2001, 2000, 2, kinship);
    // Here the year head does follow the language, unlike in the births table. Values take 10
    // columns, so each code of 20 columns spans its inbreeding and kinship pair.
    EXPECT_EQ(crlf_checked_lines(report), (std::vector<std::string>{
                                              kBlank,
                                              "      Inbreeding and Kinship within Subpopulations",
                                              kRule73,
                                              "        North               SouthernHighlands   ",
                                              "  year  inbreeding  kinship inbreeding  kinship ",
                                              kRule73,
                                              "    2000    0.0125    0.2500    0.0000    0.0000",
                                              "    2001    0.0625    0.1875    0.0500    0.1250",
                                              kRule73,
                                              kBlank,
                                              "      Kinship between Subpopulations",
                                              "           1 - North               ",
                                              "           2 - SouthernHighlands   ",
                                              kRule73,
                                              " subpop1         1",
                                              " subpop2         2",
                                              kRule73,
                                              "    2000    0.3125",
                                              "    2001    0.5000",
                                              kRule73,
                                          }));
}

TEST(SubpopulationTables, ThreeSubpopulationsInDutch) {
    FloatModeGuard guard;
    // Two codes share their first 8 characters and look alike in the births and descent
    // tables. The Dutch descent head takes the singular young word; the births head is
    // "  jaar  " in both languages. Pairs (1,2), (1,3), (2,3) in columns 7, 8, 9.
    const RunSettings settings = settings_for(false, {"Highland", "HighlandWest", "Isle"});
    // Two years by three subpopulations. The different dimensions make swapped indices show. The
    // last column totals 3 + 7 = 10.
    Table<std::int32_t> births(2, 3);
    births(1, 1) = 1;
    births(1, 2) = 2;
    births(1, 3) = 3;
    births(2, 3) = 7;
    // The entries are deliberately not symmetric: (2, 3) is 2 but (3, 2) is 1, so a transposed
    // table would not match.
    Table<std::int32_t> descent(3, 3);
    descent(1, 1) = 2;
    descent(2, 2) = 4;
    descent(2, 3) = 2;
    descent(3, 1) = 1;
    descent(3, 2) = 1;
    StringSink report;
    write_subpopulation_tables(report, settings, 2006, 2005, 2, births, descent);
    // The 8-column fields have no separator, so a code that fills its field touches the next one,
    // while "Isle" keeps its trailing blanks.
    EXPECT_EQ(crlf_checked_lines(report), (std::vector<std::string>{
                                              kBlank,
                                              "      SUBPOPULATIEs in populatie",
                                              kRule56,
                                              "  jaar  HighlandHighlandIsle    ",
                                              kRule56,
                                              "    2005       1       2       3",
                                              "    2006       0       0       7",
                                              kRule56,
                                              " totaal        1       2      10",
                                              kRule56,
                                              kBlank,
                                              "      Afstamming RASCODEs in populatie",
                                              kRule56,
                                              "                            ouders",
                                              "lam     HighlandHighlandIsle    ",
                                              kRule56,
                                              "Highland       2       0       0",
                                              "Highland       0       4       2",
                                              "Isle           1       1       0",
                                              kRule56,
                                          }));

    Table<float> kinship(2, 9);
    // Nine different values, so any exchange of two columns is visible. Columns 1 to 6 go to the
    // within table and 7 to 9 to the between table.
    const float first[9] = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.7f, 0.8f, 0.9f};
    for (int c = 1; c <= 9; ++c) kinship(1, c) = first[c - 1];
    kinship(2, 7) = 0.123456f; // 0.1235
    // Column 8 of this year stays unset, so the zero for pair (1, 3) must appear between two
    // filled cells.
    kinship(2, 9) = 0.25f;
    report.clear();
    write_subpop_kinship_tables(report, settings, 2006, 2005, 2, kinship);
    // The Dutch heads are exactly 20 columns for each subpopulation (7 + 1 + 12) and therefore run
    // together. The pair heads read downwards: 1 over 2, 1 over 3, 2 over 3.
    EXPECT_EQ(crlf_checked_lines(report),
              (std::vector<std::string>{
                  kBlank,
                  "      Inteelt en Verwantschap binnen Subpopulaties",
                  kRule73,
                  "        Highland            HighlandWest        Isle                ",
                  "  jaar  inteelt verwantschapinteelt verwantschapinteelt verwantschap",
                  kRule73,
                  "    2005    0.0100    0.0200    0.0300    0.0400    0.0500    0.0600",
                  "    2006    0.0000    0.0000    0.0000    0.0000    0.0000    0.0000",
                  kRule73,
                  kBlank,
                  "      Verwantschap tussen Subpopulaties",
                  "           1 - Highland            ",
                  "           2 - HighlandWest        ",
                  "           3 - Isle                ",
                  kRule73,
                  " subpop1         1         1         2",
                  " subpop2         2         3         3",
                  kRule73,
                  "    2005    0.7000    0.8000    0.9000",
                  "    2006    0.1235    0.0000    0.2500",
                  kRule73,
              }));
}

TEST(SubpopulationTables, MoreThan999PairsAreWrittenWhole) {
    FloatModeGuard guard;
    // 46 subpopulations: 92 within columns and 46 x 45 / 2 = 1035 pairs, beyond a three-digit
    // repeat count. Every line stays one line.
    std::vector<std::string> codes;
    for (int s = 1; s <= 46; ++s) codes.push_back("C" + std::to_string(s));
    const RunSettings settings = settings_for(true, codes);
    // One year and 1127 columns. Only the last one is set, so a writer that stops early or shifts
    // the pairs loses the 0.5 at the end of the row.
    Table<float> kinship(1, 92 + 1035);
    kinship(1, 92 + 1035) = 0.5f; // the pair (45, 46)
    StringSink report;
    write_subpop_kinship_tables(report, settings, 2000, 2000, 1, kinship);
    // The line count is asserted next, which ends the test on a mismatch, because the fixed
    // indices below would otherwise point at wrong lines or past the end.
    const auto lines = crlf_checked_lines(report);
    // Within block 8 lines, between head 2, the key 46, then rule, 2 pair heads, rule, row, rule.
    ASSERT_EQ(lines.size(), 8u + 2u + 46u + 6u);
    EXPECT_EQ(lines[3].size(), 8u + 46u * 20u);
    EXPECT_EQ(lines[6].size(), 8u + 92u * 10u);
    // Index 57 follows from 8 within lines, 2 head lines, 46 key lines and one rule (index 56).
    // The second head is 58, a rule is 59 and the single year is 60.
    const std::string& head1 = lines[57];
    const std::string& head2 = lines[58];
    const std::string& row = lines[60];
    // 1035 pairs of 10 columns give the 10350.
    EXPECT_EQ(head1.size(), 8u + 10350u);
    // The first 28 columns are the label and two cells, which with the second head read as pairs
    // (1, 2) and (1, 3): the second number runs fastest.
    EXPECT_EQ(head1.substr(0, 28), " subpop1         1         1");
    EXPECT_EQ(head1.substr(head1.size() - 10), "        45");
    EXPECT_EQ(head2.substr(0, 28), " subpop2         2         3");
    EXPECT_EQ(head2.substr(head2.size() - 10), "        46");
    EXPECT_EQ(row.size(), 8u + 10350u);
    // The last two cells are pairs (44, 46) and (45, 46), so the value must sit in the final cell
    // and not one earlier.
    EXPECT_EQ(row.substr(row.size() - 20), "    0.0000    0.5000");
}

} // namespace
} // namespace tarmelo
