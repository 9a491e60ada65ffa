// The data-file reader: cutting a line into fields in both delimiter modes, the 600-character
// line, the progress echo, a file that ends early, and a column map that leaves the last line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/line_input.hpp"
#include "common/line_sink.hpp"
#include "input/animal_records.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::padded;
using testing::TestIo;

// Feeds text to the data-file reader at two levels: split_data_line turns one line into one
// record, and read_animal_records takes a whole LineReader into a run. The columns come from a map
// set with set_map or, where a test sets none, from the header line of the text, and this also
// decides which lines count as records. make_run supplies the array that the reader resets and
// fills. The tests then compare the records and the console, often only its tail, since other
// lines may be printed before it.
RunSettings base_settings() {
    RunSettings s;
    s.delimiter = ';';
    s.english = true;
    s.sex_code = "mM";
    s.date_format_flags = {true, false, true}; // dd-mm-yyyy
    return s;
}

// Kinds are given from the left of the line, while the map counts columns from 1, hence the + 1:
// with {1, 2, 3, 7, 8}, column 4 holds kind 7, the sex, and column 5 holds kind 8, the birth date.
// Each call starts again from zeros, and a column left at 0 is skipped.
void set_map(RunSettings& s, std::vector<int> kinds) {
    s.column_kinds.assign(kMaxDataColumns, 0);
    for (std::size_t c = 0; c < kinds.size(); ++c)
        s.column_kinds[static_cast<int>(c) + 1] = kinds[c];
}

// As the main sequence hands the records over: name "-", the rest blank.
RunState make_run(const RunSettings& settings, int n_animals) {
    // The count and the array size come from the same argument, so the records the reader is told
    // to fill exist.
    RunState run;
    run.settings = settings;
    run.n_animals = n_animals;
    run.animals = Array1<AnimalRecord>(n_animals);
    for (AnimalRecord& a : run.animals) a.name = "-";
    return run;
}

class DataLines : public ::testing::Test {
protected:
    StringSink& report() { return t_.report(); }

    // Has to stay above console_ and io_, which refer to its members and are bound in declaration
    // order.
    TestIo t_;
    StringSink& console_ = t_.console;
    RunIo& io_ = t_.io;
};

// Without merging, each delimiter ends a column, so two in a row leave an empty one. With merging,
// a run of delimiters counts as one and a leading one is passed over, so ";1001;2;3;m;1-1-2000"
// has 1001 as its id. Unmerged, the id is blank, 3 lands in the sex column and m in the date
// column, which gives sex 2 and an unknown date.
TEST_F(DataLines, SplitsAtTheDelimiterInBothModes) {
    struct Case {
        const char* what;
        std::string line;
        char delimiter;
        bool merge;
        const char *id, *sire, *dam;
        int sex, year, month, day;
    };
    // Columns that the line does not reach are stored as blank fields and not left alone:
    // "1001;2;3" ends with sex 2, where a new record has 0.
    const Case cases[] = {
        {"all fields", "1001;0;0;m;12-05-1995", ';', false, "1001", "0", "0", 1, 1995, 5, 12},
        {"all fields, merging", "1001;0;0;m;12-05-1995", ';', true, "1001", "0", "0", 1, 1995, 5,
         12},
        // An empty field is five blanks, which store as the unknown father.
        {"empty father", "1001;;1003;m;12-05-1995", ';', false, "1001", "0", "1003", 1, 1995, 5,
         12},
        // Merged: every later field moves one column to the left; the date column gets nothing.
        {"empty father, merging", "1001;;1003;m;12-05-1995", ';', true, "1001", "1003", "m", 2, 0,
         1, 1},
        {"fewer fields than columns", "1001;2;3", ';', false, "1001", "2", "3", 2, 0, 1, 1},
        {"fewer fields, merging", "1001;2;3", ';', true, "1001", "2", "3", 2, 0, 1, 1},
        {"leading delimiter", ";1001;2;3;m;1-1-2000", ';', false, "", "1001", "2", 2, 0, 1, 1},
        {"leading delimiter, merging", ";1001;2;3;m;1-1-2000", ';', true, "1001", "2", "3", 1, 2000,
         1, 1},
        // The blanks after the last delimiter are the date field: no digit, so unknown.
        {"ends in a delimiter", "1001;2;3;m;", ';', false, "1001", "2", "3", 1, 0, 1, 1},
        {"blank delimiter, merging", "1001   0  0 m 1-1-2000", ' ', true, "1001", "0", "0", 1, 2000,
         1, 1},
        {"blank delimiter", "1001  0 0 m", ' ', false, "1001", "0", "0", 2, 0, 1, 1},
        {"tab delimiter, CR-free fields", "1001\t7\t8\tM\t02-03-2004", '\t', false, "1001", "7",
         "8", 1, 2004, 3, 2},
        {"bytes above 127 and NUL", std::string("\353\357\0x;0;0;m;1-1-2000", 19), ';', false,
         "\353\357", "0", "0", 1, 2000, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunSettings s = base_settings();
        s.delimiter = c.delimiter;
        s.merge_delimiters = c.merge;
        set_map(s, {1, 2, 3, 7, 8});
        FieldContext context(s, io_, "ped.txt");
        AnimalRecord a;
        split_data_line(c.line, 1, a, context);
        // This line contains a NUL byte, so it is built with its length, 19: four characters of id
        // and 15 for the rest. c.id is a C string and can only mark the case; the four id
        // characters are compared through a view that carries its own length.
        if (std::string_view(c.id) == "\353\357") {
            EXPECT_EQ(a.id.view().substr(0, 4), std::string_view("\353\357\0x", 4));
        } else {
            EXPECT_EQ(a.id.view(), padded(c.id, 30));
        }
        EXPECT_EQ(a.sire_id.view(), padded(c.sire, 30));
        EXPECT_EQ(a.dam_id.view(), padded(c.dam, 30));
        EXPECT_EQ(a.sex, c.sex);
        EXPECT_EQ(a.birth_year, c.year);
        EXPECT_EQ(a.birth_month, c.month);
        EXPECT_EQ(a.birth_day, c.day);
    }
}

TEST_F(DataLines, OnlyTheFirst600CharactersCount) {
    // Columns: id, father, mother, sex, date, a skipped long text, colour.
    const std::string head = "1;0;0;m;1-1-2000;"; // 17 characters
    struct Case {
        const char* what;
        std::string line;
        bool merge;
        const char* colour;
    };
    // The head takes 17 characters, so 582 more end at 599 and the delimiter falls on 600, while
    // 583 end at 600 and push the delimiter out of the part that is read. Either way the colour is
    // stored as blanks.
    const Case cases[] = {
        {"short line", head + "nnnn;red", false, "red"},
        // The delimiter stands at position 600, so the colour would start at 601.
        {"delimiter at 600", head + std::string(582, 'n') + ";red", false, ""},
        {"delimiter at 600, merging", head + std::string(582, 'n') + ";red", true, ""},
        {"text through 600", head + std::string(583, 'n') + ";red", false, ""},
        {"a line of 700 characters", head + std::string(683, 'n') + ";red", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunSettings s = base_settings();
        s.merge_delimiters = c.merge;
        // Kind 0 in column 6 skips the long text, so it serves only to fill the line and causes no
        // width warning.
        set_map(s, {1, 2, 3, 7, 8, 0, 9});
        FieldContext context(s, io_, "ped.txt");
        AnimalRecord a;
        // A colour column beyond the limit has to be overwritten with blanks; if it were left
        // alone, this text would still be there.
        a.colour = "stale";
        split_data_line(c.line, 1, a, context);
        EXPECT_EQ(a.colour.view(), padded(c.colour, 40));
        // The date ends at character 16, so it is read in every case, however long the line is.
        EXPECT_EQ(a.birth_year, 2000);
    }
    // Dropping the characters after 600 is silent.
    EXPECT_TRUE(console_.bytes().empty());
}

TEST_F(DataLines, HeaderFileFillsEveryRecordAndReportsUnknownSubpopulations) {
    RunSettings s = base_settings();
    s.n_subpopulations = 1;
    s.subpopulation_codes.push_back(SubpopText("north"));
    // The line ends are mixed, CR LF and LF alone. The name of A2 is the empty last column of a CR
    // LF line, so a CR left behind would show up in the stored name.
    const std::string text = "id;sire;dam;sex;birthdate;herd;name\r\n"
                             "A1;0;0;m;01-02-2000;north;Alpha\r\n"
                             "A2;A1;unknown;v;03-04-2001;east;\r\n"
                             "A3;A1;A2;M;;north;Gamma\n";
    LineReader in = LineReader::from_text(text, "ped.txt");
    RunState run = make_run(s, 3);
    run.animals[2].birth_year = 5; // reset before reading
    read_animal_records(in, run, io_);

    // No column map was set, so the first line named the columns; these flags record which
    // optional ones it contained.
    EXPECT_TRUE(run.settings.has_name);
    EXPECT_TRUE(run.settings.has_subpopulation);
    EXPECT_FALSE(run.settings.has_colour);
    const AnimalRecord& a1 = run.animals[1];
    EXPECT_EQ(a1.id, "A1");
    EXPECT_EQ(a1.name, "Alpha");
    EXPECT_EQ(a1.sex, 1);
    EXPECT_EQ(a1.birth_year, 2000);
    EXPECT_EQ(a1.birth_month, 2);
    EXPECT_EQ(a1.birth_day, 1);
    const AnimalRecord& a2 = run.animals[2];
    EXPECT_EQ(a2.sire_id, "A1");
    EXPECT_EQ(a2.dam_id, "0");
    EXPECT_EQ(a2.sex, 2);
    EXPECT_EQ(a2.subpopulation, "east");
    EXPECT_EQ(a2.name.view(), padded("", 50)); // an empty name field replaces the preset "-"
    // The date field of A3 is empty, which stores the unknown year.
    EXPECT_EQ(run.animals[3].birth_year, 0);

    // The name column lies to the right of the subpopulation column: the preset name shows.
    const std::vector<std::string> error = {
        " ERROR: ", " animal: " + padded("-", 50) + " no.: ", " " + padded("A2", 30),
        " of unknown subpopulation: " + padded("east", 20)};
    // The whole report is compared, so the closing line may appear on the console only.
    EXPECT_EQ(report().lines(), error);
    const std::vector<std::string> lines = console_.lines();
    // Stops the test if the list is too short, because lines.end() - 5 would then point before its
    // start; an EXPECT would carry on.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end() - 1), error);
    EXPECT_EQ(lines.back(), " all records read");
}

TEST_F(DataLines, ColumnMapReadsTheFirstNLinesAndLeavesTheLast) {
    RunSettings s = base_settings();
    set_map(s, {1, 2, 3, 7, 8});
    LineReader in = LineReader::from_text(
        "B1;0;0;m;1-1-1990\nB2;B1;0;v;1-1-1992\nB3;B1;B2;m;1-1-1994", "ped.txt");
    RunState run = make_run(s, 2); // three lines, minus 1
    read_animal_records(in, run, io_);
    EXPECT_EQ(run.animals[1].id, "B1");
    EXPECT_EQ(run.animals[2].id, "B2");
    EXPECT_EQ(run.animals[2].birth_year, 1992);
    // Reading on with the same reader shows that exactly two lines were taken: the next call
    // returns the third one whole.
    std::string_view line;
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, "B3;B1;B2;m;1-1-1994");
    EXPECT_EQ(console_.lines().back(), " all records read");
}

// Four records are announced but only one line exists, so the end is met at animal 2, the number
// printed. The closing line still follows and nothing is thrown.
TEST_F(DataLines, FileEndingEarlyStopsTheReadingWithOneLine) {
    struct Case {
        bool english;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {true, {" endrecord at animal = " + num12(2), " all records read"}},
        {false, {" eindrecord bij dier = " + num12(2), " alle records gelezen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        RunSettings s = base_settings();
        s.english = c.english;
        set_map(s, {1, 2, 3, 7, 8});
        LineReader in = LineReader::from_text("C1;0;0;m;1-1-1990\n", "ped.txt");
        RunState run = make_run(s, 4);
        // Record 3 is never reached, yet its year has to end as 0: the reset is done ahead of the
        // reading, not as each line arrives.
        run.animals[3].birth_year = 1;
        console_.clear();
        read_animal_records(in, run, io_);
        const std::vector<std::string> lines = console_.lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), c.tail);
        EXPECT_EQ(run.animals[3].birth_year, 0);
        // The reset does not touch the preset name.
        EXPECT_EQ(run.animals[3].name, "-");
    }
}

// With C = 100 the first echo comes after record 99 and the second after record 200, so the two
// are 101 records apart.
TEST_F(DataLines, ProgressEchoFollowsRecordsCMinus1Then2C) {
    RunSettings s = base_settings();
    set_map(s, {1, 2, 3, 7, 8});
    std::string text;
    // One line more than there are records, because a column map leaves the last line. The ids
    // carry the record number, so the echo shows which record it belongs to.
    for (int i = 1; i <= 251; ++i) {
        const std::string n = std::to_string(i);
        text += "A" + n + ";S" + n + ";D" + n + ";m;1-2-2000\n";
    }
    LineReader in = LineReader::from_text(text, "ped.txt");
    RunState run = make_run(s, 250); // progress every 100 records
    read_animal_records(in, run, io_);
    std::vector<std::string> headers;
    std::vector<std::string> lines = console_.lines();
    for (const std::string& l : lines) {
        // With a start position of 0, rfind can match only at the front, so this tests for a
        // prefix.
        if (l.rfind(" record no.", 0) == 0) headers.push_back(l);
    }
    const std::vector<std::string> expected_headers = {" record no. " + num12(99) + " read",
                                                       " record no. " + num12(200) + " read"};
    EXPECT_EQ(headers, expected_headers);
    const auto at = std::find(lines.begin(), lines.end(), expected_headers[0]);
    ASSERT_LE(at + 7, lines.end());
    // The map has no name, colour, breeder, subpopulation or import column, so the echo has no
    // lines for them. The date is printed as day, month, year.
    const std::vector<std::string> echo = {
        expected_headers[0],
        " id            = " + padded("A99", 30),
        " sire          = " + padded("S99", 30),
        " dam           = " + padded("D99", 30),
        " birthdate     = " + num12(1) + " -" + num12(2) + " -" + num12(2000),
        " sex           = " + num12(1),
        " record no. " + num12(200) + " read",
    };
    // Record 99's echo is followed directly by record 200's: nothing else prints in between.
    EXPECT_EQ(std::vector<std::string>(at, at + 7), echo);
}

// With 99 records the first echo falls on the last one, so the closing line follows it directly
// and both can be compared as the tail of the console. Only the record line and the closing line
// are in Dutch.
TEST_F(DataLines, DutchEchoShowsTheOptionalColumns) {
    RunSettings s = base_settings();
    s.english = false;
    // The code has to be listed, or each of the 99 records would print an error and the report
    // would not stay empty.
    s.n_subpopulations = 1;
    s.subpopulation_codes.push_back(SubpopText("north"));
    std::string text = "id;sire;dam;sex;dob;name;colour;breeder;herd;Import\n";
    for (int i = 1; i <= 99; ++i)
        text += "E" + std::to_string(i) + ";0;0;v;5-6-1999;Name;black;Smith;north;x\n";
    LineReader in = LineReader::from_text(text, "ped.txt");
    RunState run = make_run(s, 99);
    read_animal_records(in, run, io_);
    const std::vector<std::string> lines = console_.lines();
    // The echo keeps its own order: the name comes second although it is the sixth column of the
    // file. The x in the import column is shown as T.
    const std::vector<std::string> echo = {
        " record nr. " + num12(99) + " gelezen",
        " id            = " + padded("E99", 30),
        " name          = " + padded("Name", 50),
        " sire          = " + padded("0", 30),
        " dam           = " + padded("0", 30),
        " birthdate     = " + num12(5) + " -" + num12(6) + " -" + num12(1999),
        " sex           = " + num12(2),
        " colour        = " + padded("black", 40),
        " breeder       = " + padded("Smith", 20),
        " subpopulation = " + padded("north", 20),
        " Import =  T",
        " alle records gelezen",
    };
    ASSERT_GE(lines.size(), echo.size());
    // size() is unsigned; the cast makes the offset signed, as iterator arithmetic expects.
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(echo.size()), lines.end()),
              echo);
    EXPECT_TRUE(report().bytes().empty());
}

// Counts of 0 and -1 both read nothing, and the closing line is printed all the same.
TEST_F(DataLines, NoRecordsStillEndsWithTheClosingLine) {
    RunSettings s = base_settings();
    LineReader header_only = LineReader::from_text("id;sire;dam;sex;dob\n", "ped.txt");
    RunState run = make_run(s, 0);
    read_animal_records(header_only, run, io_);
    EXPECT_EQ(console_.lines().back(), " all records read");

    // An empty file read with a column map: the line count minus 1 is -1.
    set_map(s, {1, 2, 3, 7, 8});
    LineReader empty = LineReader::from_text("", "ped.txt");
    RunState none = make_run(s, -1);
    console_.clear();
    read_animal_records(empty, none, io_);
    // Fixes the total, so an extra end-of-file message for a record that was never due would be
    // noticed, even with the closing line in its place.
    ASSERT_EQ(console_.lines().size(), 6u);
    EXPECT_EQ(console_.lines().back(), " all records read");
}

} // namespace
} // namespace tarmelo
