// Reading tarmelo.ini: the settings taken from each line, the echo on the console, the column map,
// the code and colour lists, and the ways a bad or missing steer file ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/line_sink.hpp"
#include "common/run_end.hpp"
#include "control/steer_file.hpp"
#include "support/expected_console.hpp"
#include "support/temp_dir.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

namespace fs = std::filesystem;
using testing::num12;
using testing::padded;
using testing::TestIo;

// A line feed also follows the last line, so a file built here ends in a line end, and an empty
// list gives an empty file. The carriage return test writes its bytes by hand because it needs
// other line ends.
std::string join_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Lines 10 on for a steer file whose line 9 is the header flag: no subpopulations, no colours.
const std::vector<std::string> kNoCodes = {"y", "0", "0"};

// Fixture that runs the reader against a real file in a temporary directory. Google Test builds a
// new fixture for each TEST_F, so no steer file or setting passes from one test to the next.
// Within a test, the cases of a loop share settings_ and overwrite the same tarmelo.ini.
class SteerFile : public ::testing::Test {
protected:
    // The reader finds tarmelo.ini through work_dir, so this must point at the temporary directory
    // before read() runs. The species names go into settings_ first as well; a test that replaces
    // settings_ has to fill them in again.
    void SetUp() override {
        t_.io.work_dir = dir_;
        set_species_names(settings_);
    }

    // Binary mode keeps the bytes as given, so "\n" and "\r\n" stay distinct on platforms that
    // translate line ends. Opening the stream truncates the file of the previous case, and leaving
    // the function closes it before read() opens it.
    void write_steer(const std::string& bytes) {
        std::ofstream f(dir_ / "tarmelo.ini", std::ios::binary);
        f << bytes;
    }

    // Reads the steer file afresh; console lines land in console_.
    void read() {
        // Without this, the indexes into the console lines would point at the output of an earlier
        // case. settings_ is left as it is: a test that wants fresh settings must reset them
        // itself.
        console_.clear();
        read_steer_file(settings_, t_.io);
    }

    std::vector<std::string> console_lines() const { return console_.lines(); }

    // Members are initialised in the order of declaration, so temp_ must stay above dir_, which
    // refers to its path, and t_ above console_, which refers to its sink.
    testing::TempDir temp_{"steer"};
    const fs::path& dir_ = temp_.path();
    RunSettings settings_;
    TestIo t_;
    StringSink& console_ = t_.console;
};

TEST_F(SteerFile, DerivesEachSettingFromItsLine) {
    struct Case {
        std::vector<std::string> lines_1_to_8;
        bool merge;
        DateFormatFlags flags; // separators, year before month, day before month
        const char* sex_code;
        bool english;
        const char* male_word;
        const char* male_plural;
        const char* young_plural;
    };
    // For the merge setting the first character decides: "Y" and "yes" turn it on, while " yes"
    // with a leading blank, "n" and an empty line leave it off. The language is English for "en"
    // and "En" but not for "EN". The sex code is the given character followed by its other case,
    // so "r" gives "rR", "M" gives "Mm", and "1", which has no other case, gives "11".
    const Case cases[] = {
        {{"Kennel", "ped.txt", ";", "n", "dd-mm-yyyy", "hond", "r", "nl"},
         false,
         {true, false, true},
         "rR",
         false,
         "reu",
         "reuen",
         "pups"},
        // A Dutch species word in an English run gives the English words (kat -> cat).
        {{"Kennel", "ped.txt", ";", "Y", "jjjjmmdd", "kat", "M", "En"},
         true,
         {false, true, false},
         "Mm",
         true,
         "tomcat",
         "tomcats",
         "kitten"},
        // Capitals: Hond is no species (entry 16), DD-MM-YYYY has no lower-case letters, EN is
        // Dutch.
        {{"Kennel", "ped.txt", ";", " yes", "DD-MM-YYYY", "Hond", "1", "EN"},
         false,
         {true, false, false},
         "11",
         false,
         "father",
         "fathers",
         "young"},
        // An English species word in a Dutch run keeps the English words.
        {{"Kennel", "ped.txt", ";", "yes", "yyyy/mm/dd", "dog", "y", "nl"},
         true,
         {true, true, false},
         "yY",
         false,
         "dog",
         "dogs",
         "pups"},
        {{"Kennel", "ped.txt", ";", "", "mm-dd-jjjj", "paard", "h", "en"},
         false,
         {true, false, false},
         "hH",
         true,
         "stallion",
         "stallion",
         "foals"},
        // " en" with a leading blank is Dutch; "horse" stays English.
        {{"Kennel", "ped.txt", ";", "N", "ddmmyyyy", "horse", "m", " en"},
         false,
         {false, false, true},
         "mM",
         false,
         "stallion",
         "stallion",
         "foals"},
        {{"Kennel", "ped.txt", ";", "n", "ddmmyyyy", "poultry", "c", "en"},
         false,
         {false, false, true},
         "cC",
         true,
         "cock",
         "cocks",
         "chicken"},
        {{"Kennel", "ped.txt", ";", "n", "ddmmyyyy", "schaap", "r", "nl"},
         false,
         {false, false, true},
         "rR",
         false,
         "ram",
         "rammen",
         "lammeren"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines_1_to_8[4] + " " + c.lines_1_to_8[5] + " " + c.lines_1_to_8[7]);
        std::vector<std::string> lines = c.lines_1_to_8;
        lines.insert(lines.end(), kNoCodes.begin(), kNoCodes.end());
        write_steer(join_lines(lines));
        // Fresh settings keep a value from the previous case from passing for one read now. They
        // also drop the species names placed by SetUp, hence the second call before reading.
        settings_ = RunSettings();
        set_species_names(settings_);
        read();
        // Text settings have a fixed width and are compared with their trailing blanks: "Kennel"
        // is 6 characters followed by 34 blanks.
        EXPECT_EQ(settings_.population_name.view(), padded("Kennel", 40));
        EXPECT_EQ(settings_.data_file_name.view(), padded("ped.txt", 30));
        EXPECT_EQ(settings_.delimiter, ';');
        EXPECT_EQ(settings_.merge_delimiters, c.merge);
        EXPECT_EQ(settings_.date_format_flags.date_has_separators, c.flags.date_has_separators);
        EXPECT_EQ(settings_.date_format_flags.year_before_month, c.flags.year_before_month);
        EXPECT_EQ(settings_.date_format_flags.day_before_month, c.flags.day_before_month);
        EXPECT_EQ(settings_.sex_code.view(), c.sex_code);
        EXPECT_EQ(settings_.english, c.english);
        // The animal words are 8 wide, which "stallion" and "lammeren" fill exactly.
        EXPECT_EQ(settings_.male_word.view(), padded(c.male_word, 8));
        EXPECT_EQ(settings_.male_plural.view(), padded(c.male_plural, 8));
        EXPECT_EQ(settings_.young_plural.view(), padded(c.young_plural, 8));
        for (int k = 1; k <= kMaxDataColumns; ++k) EXPECT_EQ(settings_.column_kinds[k], 0);
    }
}

// The order flags compare where the first d, m and y or j stand. In "dd-mm-yyyy" these are
// positions 1, 4 and 7, so the day comes before the month and the year does not; in "yyyyddmm"
// they are 5, 7 and 1, so both do.
TEST(DatePattern, FlagsFollowTheFirstPositionsOfTheLetters) {
    struct Case {
        const char* pattern;
        bool separators, year_before_month, day_before_month;
    };
    // The blanks at the end of "jjjjmmdd  " do not count as separators, whereas a dash or a point
    // between the parts does. Capitals are not found as date letters, so "DD-MM-YYYY" has
    // separators but no month to compare with.
    const Case cases[] = {
        {"dd-mm-yyyy", true, false, true},  {"jjjjmmdd  ", false, true, false},
        {"yyyyddmm", false, true, true},    {"mmddyyyy", false, false, false},
        {"DD-MM-YYYY", true, false, false}, {"dd.mm.jj", true, false, true},
        {"yyyy", false, false, false}, // no month: neither flag
        {"dd-mm", true, true, true},   // a month without a year: the absent year counts as first
        {"", false, false, false},          {"dmy", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const DateFormatFlags f = date_flags_of_pattern(c.pattern);
        EXPECT_EQ(f.date_has_separators, c.separators);
        EXPECT_EQ(f.year_before_month, c.year_before_month);
        EXPECT_EQ(f.day_before_month, c.day_before_month);
    }
}

// '@', '[', '`' and '{' are the ASCII neighbours of A, Z, a and z, so a range that is one too wide
// at either end fails here. '\353' lies above ASCII and must come back unchanged, also where char
// is signed.
TEST(SwapLetterCase, SwapsOnlyTheLettersAToZ) {
    const std::pair<char, char> cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'a'}, {'Z', 'z'},
                                           {'m', 'M'}, {'1', '1'}, {' ', ' '}, {'@', '@'},
                                           {'[', '['}, {'`', '`'}, {'{', '{'}, {'\353', '\353'}};
    // The number is printed because some of these characters may not be readable in a failure
    // message.
    for (const auto& [in, out] : cases) EXPECT_EQ(swap_letter_case(in), out) << int(in);
}

// The cut goes by character count and not by the point: "ped.xlsx" keeps its first five characters
// and becomes "ped.x" plus "out". Names of fewer than three characters are replaced whole. Leading
// blanks are dropped, inner ones kept. The alphabet name has 26 + 4 = 30 characters, so both it
// and its result fill the field.
TEST(ReportFileName, ReplacesTheLastThreeCharactersByOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"pedigree.txt", "pedigree.out"},
        {"ped.xlsx", "ped.xout"},
        {"data", "dout"},
        {"ab", "out"},
        {"", "out"},
        {"  data.txt", "data.out"},
        {"my herd.csv", "my herd.out"},
        {"abcdefghijklmnopqrstuvwxyz.txt", "abcdefghijklmnopqrstuvwxyz.out"},
    };
    for (const auto& [data, report] : cases) {
        EXPECT_EQ(report_name_for(FixedText<30>(data)).view(), padded(report, 30)) << data;
    }
}

// Compares the whole console output, so an added, missing or reordered line fails, and then checks
// that the settings agree with what was echoed.
TEST_F(SteerFile, EchoesTheSettingsInTheRunsLanguage) {
    struct Case {
        const char* name;
        std::vector<std::string> steer;
        std::vector<std::string> console;
        std::string population, data_file, report_file;
        char delimiter;
        std::vector<std::string> codes, colours;
    };
    // The two remainder classes "Onbekend" and "niet erkend" follow the listed colours and keep
    // their Dutch names in an English run. The echoed number of colours is the count from the
    // file, without these two: the Dutch case prints 0 although two names are stored.
    const Case cases[] = {
        {"English, two codes and a colour",
         {"Herdbook Test", "ped.txt", ";", "n", "dd-mm-yyyy", "dog", "m", "en", "y", "2", "north",
          "south", "1", "black"},
         testing::english_header_echo("Herdbook Test", "ped.txt", "ped.out", {"north", "south"},
                                      {"black"}),
         "Herdbook Test",
         "ped.txt",
         "ped.out",
         ';',
         {"north", "south"},
         {"black", "Onbekend", "niet erkend"}},
        {"Dutch, with the header line wrapped",
         {"Stamboek", "data", "\t", "y", "jjjjmmdd", "hond", "r", "nl", "Y", "0", "0"},
         {
             " consecutive delimiters will be considered as one", // English only
             // 108 characters: a blank and the first 79, then a blank and the last 29.
             " Data file heeft koppen boven de kolommen, Inhoud van een kolom wordt bepaald aa",
             " n de hand van de eerste regel",
             " number of subpopulations" + num12(0),
             " number of colours" + num12(0),
             " Kleuren te analyseren",
             " " + padded("Onbekend", 40),
             " " + padded("niet erkend", 40),
             // 1 + 14 + 40 + 20 = 75 columns used.
             " Gegevens voor " + padded("Stamboek", 40) + " worden gelezen uit ",
             " " + padded("data", 30),
             " en weggeschreven naar " + padded("dout", 30),
             " toegestane subpopulaties ",
             " toegestane kleurcodes ",
             " " + padded("Onbekend", 40),
             " " + padded("niet erkend", 40),
         },
         "Stamboek",
         "data",
         "dout",
         '\t',
         {},
         {"Onbekend", "niet erkend"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_steer(join_lines(c.steer));
        settings_ = RunSettings();
        set_species_names(settings_);
        read();
        EXPECT_EQ(console_lines(), c.console);
        std::string bytes; // every line ends in CR LF
        // The line comparison above cannot show which line ends were written, so the raw bytes are
        // compared too.
        for (const std::string& line : c.console) bytes += line + "\r\n";
        EXPECT_EQ(console_.bytes(), bytes);

        EXPECT_EQ(settings_.population_name.view(), padded(c.population, 40));
        EXPECT_EQ(settings_.data_file_name.view(), padded(c.data_file, 30));
        EXPECT_EQ(settings_.report_file_name.view(), padded(c.report_file, 30));
        EXPECT_EQ(settings_.delimiter, c.delimiter);
        EXPECT_EQ(settings_.n_subpopulations, static_cast<int>(c.codes.size()));
        // Stops the test on a size mismatch, since the loop below indexes c.codes by the size of
        // the settings array. That array counts from 1 and the vector from 0, hence k - 1.
        ASSERT_EQ(settings_.subpopulation_codes.size(), static_cast<int>(c.codes.size()));
        for (int k = 1; k <= settings_.subpopulation_codes.size(); ++k) {
            EXPECT_EQ(settings_.subpopulation_codes[k].view(),
                      padded(c.codes[static_cast<std::size_t>(k - 1)], 20));
        }
        EXPECT_EQ(settings_.n_colours, static_cast<int>(c.colours.size()));
        ASSERT_EQ(settings_.colour_names.size(), static_cast<int>(c.colours.size()));
        for (int k = 1; k <= settings_.colour_names.size(); ++k) {
            EXPECT_EQ(settings_.colour_names[k].view(),
                      padded(c.colours[static_cast<std::size_t>(k - 1)], 40));
        }
    }
}

// The map is a count followed by that many kinds, separated by blanks, commas or line ends.
// Reading goes on over as many lines as the count requires, and text after the last value is
// ignored. A kind of 0 marks a skipped column that still keeps its position.
TEST_F(SteerFile, ReadsTheColumnMapFromOneLineOrSeveral) {
    struct Case {
        const char* name;
        std::vector<std::string> map_lines;
        std::vector<int> kinds;
        std::vector<std::string> echo;
    };
    // Numbers are echoed right-aligned in 12 positions, six kinds to a line. The seven-column case
    // therefore puts its last kind on a second line, and a map without columns still prints one
    // empty line.
    const std::string five = "           5  columns in data file";
    const std::string values = "           1           2           3           7           8";
    const Case cases[] = {
        {"one line", {"5 1 2 3 7 8"}, {1, 2, 3, 7, 8}, {five, values}},
        {"count alone, kinds on the next line",
         {"5", "1 2 3 7 8"},
         {1, 2, 3, 7, 8},
         {five, values}},
        {"over three lines with commas",
         {"5,1", "2,3", "7 8 words after the map"},
         {1, 2, 3, 7, 8},
         {five, values}},
        {"seven columns, two skipped",
         {"7 1 0 2 3 0 7 8"},
         {1, 0, 2, 3, 0, 7, 8},
         {"           7  columns in data file",
          "           1           0           2           3           0           7",
          "           8"}},
        {"no columns", {"0"}, {}, {"           0  columns in data file", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = {"Pop",        "ped.txt", ";", "n",
                                          "dd-mm-yyyy", "dog",     "m", "en"};
        lines.insert(lines.end(), c.map_lines.begin(), c.map_lines.end());
        // The counts after the map must come from the lines after it.
        lines.insert(lines.end(), {"1", "herd A", "0"});
        write_steer(join_lines(lines));
        read();
        // Checks the columns beyond the map as well. settings_ is not reset in this loop, so the
        // case without columns, which follows one with seven, passes only if reading clears the
        // old kinds.
        for (int k = 1; k <= kMaxDataColumns; ++k) {
            const int expected = k <= static_cast<int>(c.kinds.size())
                                     ? c.kinds[static_cast<std::size_t>(k - 1)]
                                     : 0;
            EXPECT_EQ(settings_.column_kinds[k], expected) << "column " << k;
        }
        const std::vector<std::string> got = console_lines();
        // The first console line is about the delimiters, so the map echo starts at index 1. The
        // size check keeps the range below within the vector.
        ASSERT_GE(got.size(), 1 + c.echo.size());
        EXPECT_EQ(std::vector<std::string>(got.begin() + 1,
                                           got.begin() + 1 + static_cast<long>(c.echo.size())),
                  c.echo);
        EXPECT_EQ(settings_.n_subpopulations, 1);
        EXPECT_EQ(settings_.subpopulation_codes[1].view(), padded("herd A", 20));
    }
}

// A count that is missing, unreadable or negative is taken as 0 and the run goes on; the echo
// shows a negative count as it was read. With -1 colours the console prints -1, while the settings
// hold the two remainder classes.
TEST_F(SteerFile, CountsAndRemainderClasses) {
    struct Case {
        const char* name;
        std::vector<std::string> tail; // lines 10 on
        int n_subpopulations;
        std::vector<std::string> colours;
        std::string subpop_echo, colour_echo;
    };
    const Case cases[] = {
        {"colour count 0",
         {"0", "0"},
         0,
         {"Onbekend", "niet erkend"},
         " number of subpopulations           0",
         " number of colours           0"},
        {"negative counts count as 0",
         {"-3", "-1"},
         0,
         {"Onbekend", "niet erkend"},
         " number of subpopulations          -3",
         " number of colours          -1"},
        // An unreadable count stays 0 and the next line is the next value.
        {"unreadable subpopulation count",
         {"two", "1", "red"},
         0,
         {"red", "Onbekend", "niet erkend"},
         " number of subpopulations           0",
         " number of colours           1"},
        {"file ends after the header flag",
         {},
         0,
         {"Onbekend", "niet erkend"},
         " number of subpopulations           0",
         " number of colours           0"},
        {"codes and colours keep leading blanks and are cut",
         {"1", "  north" + std::string(30, 'x'), "2", "grey", std::string(45, 'b')},
         1,
         {"grey", std::string(40, 'b'), "Onbekend", "niet erkend"},
         " number of subpopulations           1",
         " number of colours           2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = {"Pop", "ped.txt", ";",  "n", "dd-mm-yyyy",
                                          "dog", "m",       "en", "y"};
        lines.insert(lines.end(), c.tail.begin(), c.tail.end());
        write_steer(join_lines(lines));
        read();
        EXPECT_EQ(settings_.n_subpopulations, c.n_subpopulations);
        EXPECT_EQ(settings_.subpopulation_codes.size(), c.n_subpopulations);
        EXPECT_EQ(settings_.n_colours, static_cast<int>(c.colours.size()));
        ASSERT_EQ(settings_.colour_names.size(), static_cast<int>(c.colours.size()));
        for (int k = 1; k <= settings_.colour_names.size(); ++k) {
            EXPECT_EQ(settings_.colour_names[k].view(),
                      padded(c.colours[static_cast<std::size_t>(k - 1)], 40));
        }
        const std::vector<std::string> got = console_lines();
        ASSERT_GE(got.size(), 4u);
        // Two lines come before the counts in this English run. In a Dutch run the wrapped header
        // line would move them one further.
        EXPECT_EQ(got[2], c.subpop_echo);
        EXPECT_EQ(got[3], c.colour_echo);
    }
    // Uses the settings left by the last case, so that case must stay at the end of the table. The
    // code is cut at 20 characters: 7 for "  north" and 13 of the 30 x's.
    EXPECT_EQ(settings_.subpopulation_codes[1].view(), "  north" + std::string(13, 'x'));
}

TEST_F(SteerFile, MissingFilePrintsBothBlocksAndWaitsForOneLine) {
    // Two lines are supplied so that the test can tell how much input the wait used up.
    t_.input.str("first\nsecond\n");
    EXPECT_THROW(read(), RunEnded);
    const std::vector<std::string> expected = {
        " ERROR cannot find steer file tarmelo.ini",
        " this file is essential for the running of the program",
        "            ***PROGRAM TERMINATED***",
        " End of program. Press RETURN to exit.",
        " __________________________________________________",
        " ERROR kan de sturingsfile tarmelo.ini niet vinden",
        " deze file is noodzakelijk om het programma te kunnen draaien",
        "            ***PROGRAMMA BEEINDIGD***",
        " Einde programma. Druk op Enter om uit het programma te gaan.",
    };
    EXPECT_EQ(console_lines(), expected);
    std::string rest;
    std::getline(t_.input, rest);
    EXPECT_EQ(rest, "second"); // exactly one line was taken
}

TEST_F(SteerFile, BadMapsAndMissingListLinesEndTheRun) {
    // kOrderly is a stop with a message on the console, thrown as RunEnded; kIoFailure is a read
    // that cannot be completed, thrown as IoFailure.
    enum class End { kOrderly, kIoFailure };
    struct Case {
        const char* name;
        std::vector<std::string> tail; // line 9 on
        End end;
        const char* last_line; // for an orderly stop
    };
    const Case cases[] = {
        {"26 columns",
         {"26 1 2 3 7 8"},
         End::kOrderly,
         " the data file can hold at most 25 columns"},
        {"letters in the map", {"3 1 x 3"}, End::kIoFailure, ""},
        {"a map whose values run out", {"5 1 2"}, End::kIoFailure, ""},
        {"a 12-digit count", {"123456789012 1"}, End::kIoFailure, ""},
        {"no line 9", {}, End::kIoFailure, ""},
        {"a code line missing", {"y", "2", "north"}, End::kIoFailure, ""},
        {"a colour count larger than the lines left",
         {"y", "0", "1000000", "red", "blue"},
         End::kIoFailure,
         ""},
        {"1001 subpopulations",
         {"y", "1001"},
         End::kOrderly,
         " more than 1000 subpopulations; at most 1000 codes are allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = {"Pop",        "ped.txt", ";", "n",
                                          "dd-mm-yyyy", "dog",     "m", "en"};
        lines.insert(lines.end(), c.tail.begin(), c.tail.end());
        write_steer(join_lines(lines));
        if (c.end == End::kOrderly) {
            EXPECT_THROW(read(), RunEnded);
            // Calling back() on an empty vector is undefined, so the test stops here if nothing
            // was printed.
            ASSERT_FALSE(console_lines().empty());
            EXPECT_EQ(console_lines().back(), c.last_line);
        } else {
            EXPECT_THROW(read(), IoFailure);
        }
    }
}

// The count is echoed before the limit is tested, so 30 appears on the console ahead of the
// message. No kinds follow it in the file, and the message is the last line: this stop does not
// print the prompt of the missing file case.
TEST_F(SteerFile, DutchStopForTooManyColumns) {
    write_steer(join_lines({"Pop", "ped.txt", ";", "n", "dd-mm-yyyy", "hond", "r", "nl", "30"}));
    EXPECT_THROW(read(), RunEnded);
    const std::vector<std::string> expected = {" consecutive delimiters indicate empty column",
                                               "          30  kolommen in datafile",
                                               " de datafile kan hoogstens 25 kolommen bevatten"};
    EXPECT_EQ(console_lines(), expected);
}

TEST_F(SteerFile, CarriageReturnsBeforeLineFeedsAreNotPartOfTheValues) {
    // A carriage return kept in a value would show up in the padded file name. The column map and
    // the counts have to cope with the same line ends.
    write_steer("Pop\r\nped.txt\r\n;\r\ny\r\ndd-mm-yyyy\r\ndog\r\nm\r\nen\r\n4 1 2 3 7\r\n0\r\n0");
    read();
    EXPECT_EQ(settings_.data_file_name.view(), padded("ped.txt", 30));
    EXPECT_TRUE(settings_.merge_delimiters);
    EXPECT_TRUE(settings_.english);
    EXPECT_EQ(settings_.column_kinds[4], 7);
    // No listed colours plus the two remainder classes.
    EXPECT_EQ(settings_.n_colours, 2); // the last line has no line end
}

} // namespace
} // namespace tarmelo
