// Whole runs up to the end of the data-file reading: the console from the settings echo through
// "all records read", once with a header line and once with a column map (whose last line is
// not read). Later stages print after that line, so only this prefix is compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/expected_console.hpp"
#include "support/scenario.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::padded;
using testing::run_scenario;
using testing::ScenarioResult;

// The console lines up to and including the closing line of the reading.
std::vector<std::string> reading_prefix(const ScenarioResult& r, const std::string& closing) {
    // Finds the first line equal to the closing text; the match is exact, blanks included.
    const auto end = std::find(r.console_lines.begin(), r.console_lines.end(), closing);
    // Without the closing line the whole console is returned, so the comparison fails and shows
    // how far the run got.
    if (end == r.console_lines.end()) return r.console_lines;
    // The end of a range is exclusive, so + 1 takes in the closing line itself. The check above
    // keeps this inside the vector.
    return std::vector<std::string>(r.console_lines.begin(), end + 1);
}

// Adds at the end, so the calls must follow the order in which the run prints.
void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

std::string found(int c, std::string_view name) {
    return "  Name found for column " + num12(c) + " " + padded(name, 16);
}

// A subpopulation that is not in the settings is reported but does not stop the reading: the
// closing line still follows the error.
TEST(ReadingScenario, HeaderLineWithAnUnknownSubpopulation) {
    // The y after the language line goes with a data file that has a header; the Dutch scenario
    // has a column count and a map in that place. Next come two subpopulations, A and B, and one
    // colour, each list preceded by its count.
    const std::string steer =
        "Kennel Test\nped.csv\n;\nn\ndd-mm-yyyy\ndog\nm\nen\ny\n2\nA\nB\n1\nblack\n";
    const std::string data = "id;sire;dam;sex;birthdate;herd\n"
                             "D1;0;0;m;01-01-2010;A\n"
                             "D2;0;0;f;02-02-2010;B\n"
                             "D3;D1;D2;m;03-03-2012;C\n";
    const ScenarioResult r = run_scenario({{"tarmelo.ini", steer}, {"ped.csv", data}});

    // Built up in printing order: settings echo, banner, record count, cell lines, column
    // meanings, error, closing line. The output name ped.out comes from the data file's name, as
    // the settings do not give one.
    std::vector<std::string> expected =
        testing::english_header_echo("Kennel Test", "ped.csv", "ped.out", {"A", "B"}, {"black"});
    append(expected, testing::expected_banner());
    // Counts the lines of the file, not the animals: one header and three animals make 4.
    expected.push_back(" total number records = " + num12(4));
    append(expected, {found(1, "id"), found(2, "sire"), found(3, "dam"), found(4, "sex"),
                      found(5, "birthdate"), found(6, "herd")});
    append(expected,
           {
               " Column number " + num12(1) + "  is interpreted as id of animals",
               " Column number " + num12(2) + "  is interpreted as id of the fathers of animals",
               " Column number " + num12(3) + "  is interpreted as id of the mothers of animals",
               " Column number " + num12(4) + "  is interpreted as sex of animals",
               " Column number " + num12(5) + "  is interpreted as date of birth of animals",
               " Column number " + num12(6) + " ",
               "  is interpreted as the subpopulation to which the animals belong",
               " parameters will be estimated for the whole population and for each subpopulatio",
               " n seperately if more than 1",
               "   only subpopulations with names provided in input will be analysed",
           });
    // D3 has herd C, while the settings allow A and B. The name is shown as "-" because the file
    // has no name column. The identifier starts a new line, so the message takes four lines in
    // all.
    const std::vector<std::string> error = {
        " ERROR: ", " animal: " + padded("-", 50) + " no.: ", " " + padded("D3", 30),
        " of unknown subpopulation: " + padded("C", 20)};
    append(expected, error);
    expected.push_back(" all records read");
    EXPECT_EQ(reading_prefix(r, " all records read"), expected);

    // The error is the report file's first content.
    ASSERT_TRUE(r.has_report);
    // Stops the test if the report is shorter than the four lines that the next statement copies
    // from its start.
    ASSERT_GE(r.report_lines.size(), error.size());
    EXPECT_EQ(std::vector<std::string>(r.report_lines.begin(), r.report_lines.begin() + 4), error);
}

// Checks a map given in the settings together with merged delimiters and a text that is too long
// for its field.
TEST(ReadingScenario, DutchColumnMapLeavesTheLastLineUnread) {
    // Here 6 is the number of columns and the next line gives their kinds. The 0 after it means no
    // subpopulations, so no names follow; the 2 is followed by two colours.
    const std::string steer =
        "Stoeterij\npaarden.txt\n,\ny\njjjjmmdd\npaard\nh\nnl\n6\n1 2 3 7 8 9\n0\n2\nvos\nbruin\n";
    // Delimiters are merged, so ",," in the first line separates like ",". The last line, with
    // an identifier too long to store without a warning, must not be read.
    const std::string data = "H1,,0,0,h,20050301,vos\r\n"
                             "H2,H1,0,M,20060415," +
                             std::string(45, 'b') +
                             "\r\n"
                             "H3,H1,H2,m,20071231,bruin\r\n" +
                             std::string(35, 'X') + ",0,0,h,20100101,vos";
    const ScenarioResult r = run_scenario({{"tarmelo.ini", steer}, {"paarden.txt", data}});

    // Written out because the helper of the first scenario gives the English echo. The count says
    // two colours, but four names are listed: "Onbekend" and "niet erkend" are added to those
    // given.
    std::vector<std::string> expected = {
        " consecutive delimiters will be considered as one",
        "           6  kolommen in datafile",
        "           1           2           3           7           8           9",
        " number of subpopulations           0",
        " number of colours           2",
        " Kleuren te analyseren",
        " " + padded("vos", 40),
        " " + padded("bruin", 40),
        " " + padded("Onbekend", 40),
        " " + padded("niet erkend", 40),
        " Gegevens voor " + padded("Stoeterij", 40) + " worden gelezen uit ",
        " " + padded("paarden.txt", 30),
        " en weggeschreven naar " + padded("paarden.out", 30),
        " toegestane subpopulaties ",
        " toegestane kleurcodes ",
        " " + padded("vos", 40),
        " " + padded("bruin", 40),
        " " + padded("Onbekend", 40),
        " " + padded("niet erkend", 40),
    };
    append(expected, testing::expected_banner());
    // The last line is counted although it is not read and has no line end: three records read and
    // one left make 4.
    expected.push_back(" total number records = " + num12(4));
    // No cell lines come before the column meanings, since there is no header. The colour has 45
    // characters, so the last five are dropped with a warning and reading goes on. A warning about
    // the 35-character identifier would show that the last line had been read after all.
    append(
        expected,
        {
            " Kolom nummer " + num12(1) + "  wordt beschouwd als Id van dieren",
            " Kolom nummer " + num12(2) + "  wordt beschouwd als Id van de vaders van de dieren",
            " Kolom nummer " + num12(3) + "  wordt beschouwd als Id van de moeders van de dieren",
            " Kolom nummer " + num12(4) + "  wordt beschouwd als het geslacht van de dieren",
            " Kolom nummer " + num12(5) + "  wordt beschouwd als geboortedatum van de dieren",
            " Kolom nummer " + num12(6) + "  wordt beschouwd als de kleurslag van de dieren",
            // Record 2's colour of 45 characters.
            " Waarschuwing: lengte van kleur van dier " + num12(2) + "  is langer dan 40",
            " tekens na positie 40 worden genegeerd",
            " alle records gelezen",
        });
    EXPECT_EQ(reading_prefix(r, " alle records gelezen"), expected);
}

// The same stop as in the column tests, but seen from a whole run.
TEST(ReadingScenario, MissingRequiredColumnEndsTheRunAfterItsThreeLines) {
    const std::string steer = "Kennel\nped.csv\n;\nn\ndd-mm-yyyy\ndog\nm\nen\ny\n0\n0\n";
    const ScenarioResult r = run_scenario(
        {{"tarmelo.ini", steer}, {"ped.csv", "id;sire;dam;birthdate\nD1;0;0;01-01-2010\n"}});
    // The missing column has to count as an orderly stop; the console text alone would not show
    // how the run ended.
    EXPECT_EQ(r.end, ScenarioResult::End::kOrderlyStop);
    // Guards the step back of three lines from the end.
    ASSERT_GE(r.console_lines.size(), 3u);
    // Taking the very end of the console also proves that nothing is printed after the advice, so
    // no later stage has started.
    const std::vector<std::string> tail(r.console_lines.end() - 3, r.console_lines.end());
    const std::vector<std::string> expected = {" No column found with sex of animals",
                                               " program will not run without sex of animals",
                                               " Please add a column with \"sex\" in header"};
    EXPECT_EQ(tail, expected);
}

} // namespace
} // namespace tarmelo
