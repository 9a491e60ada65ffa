// Column resolution: header cells looked up as keywords, the console lines for each cell and
// each column kind, and the stop when a required column is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/line_input.hpp"
#include "common/line_sink.hpp"
#include "common/run_end.hpp"
#include "input/data_columns.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::padded;

// Expects one console line for a recognised cell. The name goes into a field of 16, the length at
// which cells are cut, so callers pass the text as it stands after cutting and without blanks
// around it.
std::string found(int c, std::string_view name) {
    return "  Name found for column " + num12(c) + " " + padded(name, 16);
}

// Three lines follow a cell whose text is not a keyword. Its column keeps kind 0, but it still
// uses up a column number, so the next cell is numbered c + 1.
std::vector<std::string> not_recognised(int c, std::string_view name) {
    return {"  Name " + padded(name, 16) + " found for column " + num12(c) + "  not recognised",
            "  check if correct", "  Column " + num12(c) + "  will be skipped"};
}

// These lines do not stand alone: an empty cell goes on to fail the keyword lookup as well, so the
// cases put not_recognised(c, "") straight after them. Column 2 of "id;;sire" thus gives 4 + 3 = 7
// lines.
std::vector<std::string> empty_cell(int c) {
    // The 93-character advice is cut after 79 characters.
    return {"  No name found for column " + num12(c),
            "  check if correct, i.e. if consecutive delimiters should be treated as indicati",
            " ng empty field", "  Column " + num12(c) + "  will be skipped"};
}

// Joins the blocks in the order given. That order matters, because the tests compare the console
// as a whole list, line by line.
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Sets just the three values that header parsing is tested with here and leaves all column kinds
// at their defaults. resolve_data_columns then reads a header, unless the test fills in kinds
// itself.
RunSettings settings_with(char delimiter, bool merge, bool english = true) {
    RunSettings s;
    s.delimiter = delimiter;
    s.merge_delimiters = merge;
    s.english = english;
    return s;
}

// The settings number columns from 1, while the vector returned here starts at 0: its element 0 is
// column 1. The copy can be compared directly with the lists from kinds_padded.
std::vector<int> kinds_of(const RunSettings& s) {
    return std::vector<int>(s.column_kinds.begin(), s.column_kinds.end());
}

// Fills a short list with zeros up to kMaxDataColumns, so a case names just its leading columns.
// The comparison then also demands kind 0 for all columns after them.
std::vector<int> kinds_padded(std::vector<int> first) {
    first.resize(kMaxDataColumns, 0);
    return first;
}

// Runs each header through parse_header_line alone, without a reader, and checks both results: the
// kinds stored in the settings and the full list of console lines.
TEST(HeaderLine, CellsBecomeColumnKindsWithALinePerCell) {
    struct Case {
        const char* name;
        std::string header;
        char delimiter;
        bool merge;
        // Kinds of the leading columns, with 0 for a skipped one; kinds_padded adds the rest.
        std::vector<int> kinds;
        std::vector<std::string> console;
        // Placed last with a default, so that rows expecting English lines can leave it out.
        bool english = true;
    };
    // Nine letters and seven blanks make 16 characters, so the cut drops just the x. The blanks
    // left at the end do not count in the lookup, and the cell gets kind 8.
    const std::string birthdate_cut =
        "birthdate       x"; // 17 characters: looked up as "birthdate"
    // Merging decides the column numbers. Without it "id;;sire" has three columns and sire is
    // column 3; with it the two delimiters act as one and sire is column 2. A change in that rule
    // therefore shows in the kinds as well as in the numbers printed.
    const Case cases[] = {
        {"five required columns",
         "id;sire;dam;sex;birthdate",
         ';',
         false,
         {1, 2, 3, 7, 8},
         {found(1, "id"), found(2, "sire"), found(3, "dam"), found(4, "sex"),
          found(5, "birthdate")}},
        {"blanks around a cell, capitals and lower-case import",
         " Name ;NAME;Import;import",
         ';',
         false,
         {4, 0, 12, 0},
         concat({{found(1, "Name")},
                 not_recognised(2, "NAME"),
                 {found(3, "Import")},
                 not_recognised(4, "import")})},
        {"cells longer than 16 characters are cut",
         "subpopulation code;" + birthdate_cut,
         ';',
         false,
         {0, 8},
         concat({not_recognised(1, "subpopulation co"), {found(2, "birthdate")}})},
        {"an empty cell without merging takes a column",
         "id;;sire",
         ';',
         false,
         {1, 0, 2},
         concat({{found(1, "id")}, empty_cell(2), not_recognised(2, ""), {found(3, "sire")}})},
        {"an empty cell with merging takes none",
         "id;;sire",
         ';',
         true,
         {1, 2},
         {found(1, "id"), found(2, "sire")}},
        {"a leading delimiter with merging is passed over",
         "\tid\t\tdam",
         '\t',
         true,
         {1, 3},
         {found(1, "id"), found(2, "dam")}},
        // The blanks after the last delimiter form a cell of their own.
        {"a trailing delimiter",
         "id;sire;",
         ';',
         false,
         {1, 2, 0},
         concat({{found(1, "id"), found(2, "sire")}, not_recognised(3, "")})},
        {"two columns of one kind both keep it",
         "id;id",
         ';',
         false,
         {1, 1},
         {found(1, "id"), found(2, "id")}},
        // A delimiter at position 599 leaves a cell that starts at 600, which is not looked at.
        {"a cell starting at the last position",
         "id" + std::string(596, ' ') + ";sire",
         ';',
         false,
         {1},
         {found(1, "id")}},
        {"Dutch lines, an empty cell among them",
         "naam,,Kleur",
         ',',
         false,
         {4, 0, 9},
         {
             "  Naam gevonden voor kolom " + num12(1) + " " + padded("naam", 16),
             "  Geen naam gevonden voor kolom " + num12(2),
             // 1 + 104 characters: a line of 80, then a blank and the last 25.
             "  Ga na of dit klopt: misschien moeten opeenvolgende scheidingstekens niet als e",
             " en leeg veld worden gezien",
             "  Kolom " + num12(2) + "  zal worden overgeslagen",
             "  Naam " + padded("", 16) + " boven kolom " + num12(2) + "  niet herkend",
             "  Ga na of dit klopt",
             "  Kolom " + num12(2) + "  zal worden overgeslagen",
             "  Naam gevonden voor kolom " + num12(3) + " " + padded("Kleur", 16),
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings s = settings_with(c.delimiter, c.merge, c.english);
        // In rows with fewer than five cells nothing overwrites column 5, so a 9 left standing
        // there would differ from the 0 that kinds_padded supplies.
        s.column_kinds[5] = 9; // stale kinds are cleared first
        StringSink console;
        parse_header_line(c.header, s, console);
        EXPECT_EQ(kinds_of(s), kinds_padded(c.kinds));
        // Compares the complete output, so an extra line fails the case just as a missing one
        // does.
        EXPECT_EQ(console.lines(), c.console);
    }
}

// The limit on columns is tested apart from the limit on line length: 30 cells of 6 characters
// with 29 delimiters take 209 characters, far short of position 600.
TEST(HeaderLine, OnlyTheFirst25CellsAreLookedAt) {
    std::string header;
    // The delimiter goes before each cell but the first, so the header neither starts nor ends
    // with one and holds exactly 30 cells.
    for (int k = 1; k <= 30; ++k) header += k == 1 ? "Import" : ";Import";
    RunSettings s = settings_with(';', false);
    StringSink console;
    parse_header_line(header, s, console);
    EXPECT_EQ(kinds_of(s), std::vector<int>(25, 12));
    // A recognised cell prints one line, so 25 lines mean that cells 26 to 30 were passed over
    // silently, without a "not recognised" block.
    ASSERT_EQ(console.lines().size(), 25u);
    EXPECT_EQ(console.lines().back(), found(25, "Import"));
}

// The meaning is passed with its own leading blank, which gives two blanks after the number.
// English only; the Dutch lines are written out where they are expected.
std::string column_line(int c, std::string_view meaning) {
    return " Column number " + num12(c) + " " + std::string(meaning);
}

// Kinds filled in beforehand take the place of a header line. The announcements follow the order
// of the kinds, not of the columns: column 7 with kind 4 comes before column 4 with kind 7.
TEST(ColumnResolution, ColumnMapIsAnnouncedAndTheFileIsNotRead) {
    RunSettings s = settings_with(';', false);
    // Column 8 repeats the identifier: only the first column of a kind is announced.
    const int map[] = {1, 2, 3, 7, 8, 0, 4, 1};
    // Columns count from 1 and the array from 0, hence c - 1. The 0 for column 6 marks a column
    // without a meaning, which gets no line.
    for (int c = 1; c <= 8; ++c) s.column_kinds[c] = map[c - 1];
    LineReader in = LineReader::from_text("id;sire\nsecond\n", "ped.txt");
    StringSink console;
    resolve_data_columns(in, s, console);
    const std::vector<std::string> expected = {
        column_line(1, " is interpreted as id of animals"),
        column_line(2, " is interpreted as id of the fathers of animals"),
        column_line(3, " is interpreted as id of the mothers of animals"),
        column_line(7, " is interpreted as names of the animals"),
        column_line(4, " is interpreted as sex of animals"),
        column_line(5, " is interpreted as date of birth of animals"),
    };
    // Equality of the whole list also shows that no cell lines were printed, as they would be for
    // a header.
    EXPECT_EQ(console.lines(), expected);
    EXPECT_TRUE(s.has_name);
    EXPECT_FALSE(s.has_colour || s.has_breeder || s.has_subpopulation || s.has_import);
    EXPECT_EQ(s.column_kinds[8], 1); // the map is used unchanged
    std::string_view line;
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, "id;sire"); // still at the first line
}

// With all kinds at 0 the first line is taken as the header. Its cell lines come first, then the
// announcements in order of kind, so Import in column 1 is announced last.
TEST(ColumnResolution, HeaderLineIsReadAndOptionalColumnsAddTheirLines) {
    RunSettings s = settings_with(';', false);
    // The header has name_dam but no column for the animal's own name. These are different kinds,
    // so has_name must go back to false.
    s.has_name = true; // flags of absent kinds end up false
    // The \r of the line end must not stick to a cell: name_dam, the last one, would otherwise
    // fail the exact lookup.
    LineReader in = LineReader::from_text(
        "Import;id;sire;dam;sex;dob;herd;Breeder;colour;name_dam\r\n1;2;3\r\n", "ped.txt");
    StringSink console;
    resolve_data_columns(in, s, console);
    std::vector<std::string> got = console.lines();
    // Ten cells give one line each. Of the 17 that follow, eight kinds take one line, the
    // subpopulation five and the import indicator four. Stopping here on a wrong count also keeps
    // the erase below within the vector.
    ASSERT_EQ(got.size(), 10u + 17u);
    got.erase(got.begin(), got.begin() + 10); // the cell lines
    const std::vector<std::string> expected = {
        column_line(2, " is interpreted as id of animals"),
        column_line(3, " is interpreted as id of the fathers of animals"),
        column_line(4, " is interpreted as id of the mothers of animals"),
        column_line(10, " is interpreted as names of the mothers of animals"),
        column_line(5, " is interpreted as sex of animals"),
        column_line(6, " is interpreted as date of birth of animals"),
        column_line(9, " is interpreted as colour of animals"),
        column_line(8, " is interpreted as breeder of the animals"),
        // 27 columns used and a 64-character text: the separating blank stays on the first line.
        " Column number " + num12(7) + " ",
        "  is interpreted as the subpopulation to which the animals belong",
        " parameters will be estimated for the whole population and for each subpopulatio",
        " n seperately if more than 1",
        "   only subpopulations with names provided in input will be analysed",
        // Kind 12's text of 99 characters is cut after 79.
        " Column number " + num12(1) + " ",
        "  is interpreted as indicator whether animals have been imported and/or bred out",
        " side this population",
        " if text in the column animal is regarded as being outside the population",
    };
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(s.has_name);
    EXPECT_TRUE(s.has_colour && s.has_breeder && s.has_subpopulation && s.has_import);
    std::string_view line;
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, "1;2;3");
}

// Covers the two kinds with long texts in Dutch, where the lines break at other places than in
// English.
TEST(ColumnResolution, DutchImportAndSubpopulationLines) {
    RunSettings s = settings_with(';', false, false);
    const int map[] = {1, 2, 3, 7, 8, 11, 12};
    for (int c = 1; c <= 7; ++c) s.column_kinds[c] = map[c - 1];
    // An empty reader is enough because the map makes a header unnecessary; trying to read one
    // from it would throw IoFailure.
    LineReader in = LineReader::from_text("", "ped.txt");
    StringSink console;
    resolve_data_columns(in, s, console);
    std::vector<std::string> got = console.lines();
    // Kinds 1, 2, 3, 7 and 8 take one line each, kind 11 takes six and kind 12 four.
    ASSERT_EQ(got.size(), 5u + 6u + 4u);
    EXPECT_EQ(got[0], " Kolom nummer " + num12(1) + "  wordt beschouwd als Id van dieren");
    // The octal escape stands for a single byte and ends after three digits, so the m behind it
    // stays a letter. It counts as one character towards the length at which the line is broken.
    const std::vector<std::string> expected = {
        " Kolom nummer " + num12(6) + " ",
        "  zal worden gelezen als de subpopulatie waartoe het dier behoort",
        " parameters zullen voor de totale populatie worden geschat, en voor elke subpopu",
        " latie apart als er meer dan 1 is",
        "   alleen subpopulaties waarvan de naam in de invoer is gegeven zullen worden ge",
        " analyseerd",
        " Kolom nummer " + num12(7) + " ",
        "  zal worden gelezen als een aanduiding of het dier is ge\357mporteerd en/of buiten",
        "  de populatie gefokt",
        " Als tekst in de kolom dan wordt het dier buiten de populatie beschouwd",
    };
    EXPECT_EQ(std::vector<std::string>(got.begin() + 5, got.end()), expected);
}

// Required kinds are checked in the order 1, 2, 3, 7, 8. Those found before the gap are announced,
// and the first one missing ends the run. "id;sire;dam" lacks sex and birth date, yet only sex is
// reported.
TEST(ColumnResolution, MissingRequiredColumnPrintsThreeLinesAndStops) {
    struct Case {
        const char* header;
        bool english;
        std::vector<std::string> tail; // the lines after the cell lines
    };
    // The Dutch rows use English header words: the language setting changes the messages, not the
    // keywords that are accepted.
    const Case cases[] = {
        {"id;sire;dam",
         true,
         {column_line(1, " is interpreted as id of animals"),
          column_line(2, " is interpreted as id of the fathers of animals"),
          column_line(3, " is interpreted as id of the mothers of animals"),
          " No column found with sex of animals", " program will not run without sex of animals",
          " Please add a column with \"sex\" in header"}},
        {"sire;dam;sex;dob",
         true,
         {" No column found with id number of animals",
          " program will not run without id numbers of animals",
          " Please add a column with \"id\" in header"}},
        {"id;dam;sex;dob",
         false,
         {" Kolom nummer " + num12(1) + "  wordt beschouwd als Id van dieren",
          " Geen kolom gevonden met het id nummer van vaders de dieren",
          " programma kan niet draaien zonder id nummer van de vaders",
          " AUB kolom toevoegen met \"id_vader\" op de 1ste regel"}},
        {"id;sire;dam;sex",
         false,
         {" Kolom nummer " + num12(1) + "  wordt beschouwd als Id van dieren",
          " Kolom nummer " + num12(2) + "  wordt beschouwd als Id van de vaders van de dieren",
          " Kolom nummer " + num12(3) + "  wordt beschouwd als Id van de moeders van de dieren",
          " Kolom nummer " + num12(4) + "  wordt beschouwd als het geslacht van de dieren",
          " Geen kolom gevonden met de geboortedata van de dieren",
          " programma kan niet draaien zonder geboortedata",
          " AUB kolom toevoegen met \"Geboortedatum\" op de 1ste regel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        RunSettings s = settings_with(';', false, c.english);
        LineReader in = LineReader::from_text(std::string(c.header) + "\n", "ped.txt");
        StringSink console;
        // The stop arrives as an exception. The sink is declared outside the call, so the lines
        // printed before the throw can still be examined.
        EXPECT_THROW(resolve_data_columns(in, s, console), RunEnded);
        const std::vector<std::string> got = console.lines();
        // Needed before the subtraction from end() below, which would leave the vector if fewer
        // lines had been printed.
        ASSERT_GE(got.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(got.end() - static_cast<long>(c.tail.size()), got.end()),
                  c.tail);
    }
}

// Reaching the end of the data where a header is needed raises IoFailure, a different type from
// the RunEnded thrown for a header that lacks a column.
TEST(ColumnResolution, EmptyDataFileWhenAHeaderIsExpectedIsAnInputFailure) {
    RunSettings s = settings_with(';', false);
    LineReader in = LineReader::from_text("", "ped.txt");
    StringSink console;
    EXPECT_THROW(resolve_data_columns(in, s, console), IoFailure);
}

} // namespace
} // namespace tarmelo
