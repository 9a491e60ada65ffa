// Storing one data-file field: widths and warnings, unknown parents, the sex letter, the import
// flag, the subpopulation check on both channels, and birth dates by the date pattern.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/line_sink.hpp"
#include "common/run_end.hpp"
#include "input/animal_field.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::padded;
using testing::TestIo;

// Stands in for a record no field has been stored in yet. The name starts as "-", so a test can
// tell a stored name, even an empty one, from an untouched one.
AnimalRecord preset_record() {
    AnimalRecord a;
    a.name = "-";
    return a;
}

// The tests share one settings object and one pair of output sinks. Settings changed in the middle
// of a test take effect at the next store, while output piles up until it is cleared, so loops
// that compare whole channels must clear them per case.
class AnimalField : public ::testing::Test {
protected:
    AnimalField() {
        settings_.english = true;
        settings_.sex_code = "mM";
        settings_.date_format_flags = {true, false, true}; // dd-mm-yyyy
        set_codes({"north", "south"});
    }

    // Replaces the list and its separate count together, because the settings hold both. A test
    // that changed just one would leave the count out of step with the codes.
    void set_codes(const std::vector<std::string>& codes) {
        settings_.n_subpopulations = static_cast<int>(codes.size());
        settings_.subpopulation_codes.clear();
        for (const std::string& c : codes) settings_.subpopulation_codes.push_back(SubpopText(c));
    }

    // Builds a fresh context per call around the current settings. The order of arguments differs
    // from store_animal_field, which takes the record number first and the kind after the field.
    void store(int kind, std::string_view field, AnimalRecord& a, std::int32_t record = 7) {
        FieldContext context(settings_, t_.io, "ped.txt");
        context.line_number = record + 1;
        store_animal_field(record, field, kind, a, context);
    }

    StringSink& report() { return t_.report(); }
    void clear_channels() {
        console_.clear();
        report().clear();
    }

    RunSettings settings_;
    TestIo t_;
    // Must stay declared after t_: members are initialised in declaration order, and this
    // reference binds to a member of t_.
    StringSink& console_ = t_.console;
};

// A text is filled with blanks up to its column's width, and its length is judged without trailing
// blanks: 30 letters plus 5 blanks are stored silently, while 35 letters lose the last 5 and draw
// the warning.
TEST_F(AnimalField, TextsKeepLeadingBlanksAndAreCutWithATwoLineWarning) {
    using Get = std::function<std::string(const AnimalRecord&)>;
    // The getters let one table cover seven text columns: each row pairs a column kind with the
    // getter of the field that kind must fill, so a value stored in the wrong field shows up as a
    // mismatch.
    const Get id = [](const AnimalRecord& a) { return a.id.str(); };
    const Get sire = [](const AnimalRecord& a) { return a.sire_id.str(); };
    const Get dam = [](const AnimalRecord& a) { return a.dam_id.str(); };
    const Get name = [](const AnimalRecord& a) { return a.name.str(); };
    const Get colour = [](const AnimalRecord& a) { return a.colour.str(); };
    const Get breeder = [](const AnimalRecord& a) { return a.breeder.str(); };
    const Get subpop = [](const AnimalRecord& a) { return a.subpopulation.str(); };
    // An empty warning list is a check too: the console must then stay silent.
    struct Case {
        const char* what;
        int kind;
        std::string field;
        Get get;
        std::string stored;
        std::vector<std::string> warning;
    };
    const std::string a35(35, 'A');
    const Case cases[] = {
        {"plain id", 1, "NL12345", id, padded("NL12345", 30), {}},
        {"id with blanks around", 1, "  NL1  ", id, padded("  NL1", 30), {}},
        {"30 characters and trailing blanks",
         1,
         std::string(30, 'A') + "     ",
         id,
         std::string(30, 'A'),
         {}},
        {"35-character id",
         1,
         a35,
         id,
         std::string(30, 'A'),
         {" Warning: length of id_number of animal " + num12(7) + "  larger than 30",
          " characters after position 30 are ignored"}},
        {"31-character father",
         2,
         std::string(31, 'F'),
         sire,
         std::string(30, 'F'),
         {" Warning: length of id of father " + num12(7) + "  larger than 30",
          " characters after position 30 are ignored"}},
        {"31-character mother",
         3,
         std::string(31, 'M'),
         dam,
         std::string(30, 'M'),
         {" Warning: length of id of mother " + num12(7) + "  larger than 30",
          " characters after position 30 are ignored"}},
        {"empty name replaces the preset", 4, "", name, padded("", 50), {}},
        {"51-character name",
         4,
         std::string(51, 'n'),
         name,
         std::string(50, 'n'),
         {" Warning: length of name of animal " + num12(7) + "  larger than 50",
          " characters after position 50 are ignored"}},
        {"41-character colour",
         9,
         std::string(41, 'c'),
         colour,
         std::string(40, 'c'),
         {" Warning: length of colour of animal " + num12(7) + "  larger than 40",
          " characters after position 40 are ignored"}},
        {"21-character breeder",
         10,
         std::string(21, 'b'),
         breeder,
         std::string(20, 'b'),
         {" Warning: length of breeders name of animal " + num12(7) + "  larger than 20",
          " characters after position 20 are ignored"}},
        // 52 + 12 + 16 columns: the warning's first line is exactly 80 characters.
        {"21-character subpopulation",
         11,
         "north" + std::string(16, 's'),
         subpop,
         "north" + std::string(15, 's'),
         {" Warning: length of subpopulation/variety of animal " + num12(7) + "  larger than 20",
          " characters after position 20 are ignored"}},
    };
    // The only listed code is the 20-character cut form, not the 21-character input. The lookup
    // therefore has to use the text after cutting; otherwise an unknown-subpopulation error would
    // follow the warning and break the comparison of lines.
    set_codes({"north" + std::string(15, 's')});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimalRecord a = preset_record();
        clear_channels();
        store(c.kind, c.field, a);
        EXPECT_EQ(c.get(a), c.stored);
        EXPECT_EQ(console_.lines(), c.warning);
        // Width warnings go to the console alone, unlike the subpopulation error, which is written
        // to both channels.
        EXPECT_TRUE(report().bytes().empty());
    }
}

TEST_F(AnimalField, DutchWarningWrapsItsLimitToASecondLine) {
    settings_.english = false;
    // With no codes listed, one field draws two messages in a fixed order: first the warning about
    // its 25 characters, then the error, which quotes the 20 that were kept.
    set_codes({});
    AnimalRecord a = preset_record();
    store(11, std::string(25, 'v'), a);
    // 57 + 12 columns leave 11, too few for " is langer dan 20".
    const std::vector<std::string> expected = {
        " Waarschuwing: lengte van subpopulatie/var\353teit van dier " + num12(7) + " ",
        "  is langer dan 20",
        " tekens na positie 20 worden genegeerd",
        " ERROR: ",
        " dier: " + padded("-", 50) + " nr: ",
        " " + padded("", 30), // the identifier column has not been stored yet
        " Van een onbekende subpopulatie: " + std::string(20, 'v'),
    };
    EXPECT_EQ(console_.lines(), expected);
}

// Father and mother follow the same rule. Just two spellings, "unknown" and "Unknown", and an
// empty or blank field become "0"; trailing blanks are ignored, but a leading blank or full
// capitals make the text an ordinary identifier.
TEST_F(AnimalField, EmptyAndUnknownParentsBecomeZero) {
    const std::pair<const char*, const char*> cases[] = {
        {"unknown", "0"},       {"Unknown", "0"},         {"", "0"},
        {"     ", "0"},         {"unknown   ", "0"},      {"0", "0"},
        {"UNKNOWN", "UNKNOWN"}, {" unknown", " unknown"}, {"?", "?"},
        {"NL77", "NL77"},
    };
    for (const auto& [field, stored] : cases) {
        SCOPED_TRACE(field);
        AnimalRecord a = preset_record();
        store(2, field, a);
        store(3, field, a);
        EXPECT_EQ(a.sire_id.view(), padded(stored, 30));
        EXPECT_EQ(a.dam_id.view(), padded(stored, 30));
    }
}

// The first character of the field decides: it is compared with both characters of sex_code, so
// "male" matches through its "m" and " m" fails on its blank. Whatever does not match, an empty
// field included, is stored as 2, so there is no separate value for an unknown sex.
TEST_F(AnimalField, SexIsMaleOnlyForTheSteerFileLetterInEitherCase) {
    struct Case {
        const char* sex_code;
        const char* field;
        int sex;
    };
    const Case cases[] = {
        {"mM", "m", 1}, {"mM", "M", 1},     {"mM", "male", 1},   {"mM", "Male", 1},
        {"mM", "v", 2}, {"mM", "f", 2},     {"mM", "female", 2}, {"mM", " m", 2},
        {"mM", "", 2},  {"mM", "     ", 2}, {"11", "1", 1},      {"11", "2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sex_code) + " '" + c.field + "'");
        settings_.sex_code = c.sex_code;
        AnimalRecord a = preset_record();
        store(7, c.field, a);
        EXPECT_EQ(a.sex, c.sex);
    }
}

// The content is not interpreted, so "no" and "0" also set the flag. Position 20 is the last that
// counts: 19 blanks and a "y" give true, whereas 25 blanks put the text at position 26 and give
// false.
TEST_F(AnimalField, ImportIsAnyTextInTheFirst20Characters) {
    const std::pair<std::string, bool> cases[] = {
        {"x", true},
        {"no", true},
        {"0", true},
        {"", false},
        {"     ", false},
        {std::string(19, ' ') + "y", true},
        {std::string(25, ' ') + "yes", false},
    };
    for (const auto& [field, imported] : cases) {
        SCOPED_TRACE("'" + field + "'");
        AnimalRecord a = preset_record();
        // Starts from the opposite value, so a store that left the flag alone would fail in both
        // directions.
        a.imported = !imported;
        store(12, field, a);
        EXPECT_EQ(a.imported, imported);
    }
}

// These kinds must be passed over silently. The field is a valid date, so a kind wrongly handled
// as a text or a date would leave a visible trace in the record.
TEST_F(AnimalField, ParentNamesAndUnknownKindsStoreNothing) {
    for (const int kind : {0, 5, 6, 13, -1}) {
        SCOPED_TRACE(kind);
        AnimalRecord a = preset_record();
        store(kind, "12-05-1995", a);
        EXPECT_EQ(a.name.view(), padded("-", 50));
        EXPECT_EQ(a.id.view(), padded("", 30));
        EXPECT_EQ(a.sire_id.view(), padded("0", 30));
        EXPECT_EQ(a.birth_year, 0);
        EXPECT_EQ(a.sex, 0);
    }
    EXPECT_TRUE(console_.bytes().empty());
}

TEST_F(AnimalField, UnlistedSubpopulationIsReportedOnBothChannelsAndKept) {
    struct Case {
        const char* what;
        bool english;
        std::vector<std::string> codes;
        const char* field;
        // Console and report are listed separately because the Dutch wording differs between them:
        // "onbekende" on the console, "andere" in the report.
        std::vector<std::string> console, report;
    };
    const std::string head_en =
        " animal: " + padded("-", 50) + " no.: "; // 65 columns: the id goes on
    // This head takes 7 + 50 + 5 = 62 columns. The identifier with its leading blank needs 31
    // more, which passes 80, so it moves to a line of its own as in English.
    const std::string head_nl = " dier: " + padded("-", 50) + " nr: ";
    const std::string id_line = " " + padded("NL1", 30);
    // A blank field is not an error even when codes are listed, but with an empty list a field
    // that holds text is unlisted. Trailing blanks are dropped before the lookup and leading ones
    // are not.
    const Case cases[] = {
        {"listed", true, {"north", "south"}, "south", {}, {}},
        {"trailing blanks do not count", true, {"north", "south"}, "north   ", {}, {}},
        {"blank", true, {"north"}, "   ", {}, {}},
        {"unlisted, English",
         true,
         {"north", "south"},
         "east",
         {" ERROR: ", head_en, id_line, " of unknown subpopulation: " + padded("east", 20)},
         {" ERROR: ", head_en, id_line, " of unknown subpopulation: " + padded("east", 20)}},
        {"a leading blank counts, Dutch",
         false,
         {"north"},
         " north",
         {" ERROR: ", head_nl, id_line, " Van een onbekende subpopulatie: " + padded(" north", 20)},
         {" ERROR: ", head_nl, id_line, " Van een andere subpopulatie: " + padded(" north", 20)}},
        {"no codes listed",
         true,
         {},
         "north",
         {" ERROR: ", head_en, id_line, " of unknown subpopulation: " + padded("north", 20)},
         {" ERROR: ", head_en, id_line, " of unknown subpopulation: " + padded("north", 20)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings_.english = c.english;
        set_codes(c.codes);
        clear_channels();
        AnimalRecord a = preset_record();
        // The identifier has to be stored first, since the error text takes it from the record.
        store(1, "NL1", a);
        store(11, c.field, a);
        // The reported value is still kept. The comparison passes over the blank filling, as the
        // stored text is 20 wide and the field shorter.
        EXPECT_EQ(a.subpopulation, std::string_view(c.field));
        EXPECT_EQ(console_.lines(), c.console);
        EXPECT_EQ(report().lines(), c.report);
    }
}

// The month is corrected before the day, and the day is then checked against the corrected month.
// So "31-00-2000" keeps day 31 in January, while "31-04-2000" falls back to day 1 because April
// has 30 days. A wrong month or day never makes the date fail here.
TEST_F(AnimalField, BirthDatesByThePatternWithMonthAndDayCorrections) {
    struct Case {
        DateFormatFlags flags; // separators, year before month, day before month
        std::string field;
        int year, month, day;
    };
    // The eight patterns are all the combinations of the three flags; each name spells out the
    // order of the parts its flags stand for.
    const DateFormatFlags dd_mm_yyyy{true, false, true}, yyyy_mm_dd{true, true, false},
        yyyy_dd_mm{true, true, true}, mm_dd_yyyy{true, false, false}, ddmmyyyy{false, false, true},
        mmddyyyy{false, false, false}, yyyymmdd{false, true, false}, yyyyddmm{false, true, true};
    // Without separators the parts are cut by position: "05 62001" gives day "05", month " 6" and
    // year "2001". Positions past the end of the field read as 0, so "200106" as yyyymmdd has day
    // 0, which stays because only too large a day is corrected.
    const Case cases[] = {
        {dd_mm_yyyy, "31-12-1999", 1999, 12, 31},
        {dd_mm_yyyy, "29-02-2001", 2001, 2, 29}, // February always has 29 days
        {dd_mm_yyyy, "30-02-2001", 2001, 2, 1},
        {dd_mm_yyyy, "31-04-2000", 2000, 4, 1},
        {dd_mm_yyyy, "15-13-2000", 2000, 1, 15},
        {dd_mm_yyyy, "31-00-2000", 2000, 1, 31}, // month 0 becomes January, which has 31 days
        {dd_mm_yyyy, "0-5-2000", 2000, 5, 0},    // a day of 0 is not checked
        {dd_mm_yyyy, "5-6-2001", 2001, 6, 5},
        {dd_mm_yyyy, "12/5/1995", 1995, 5, 12},
        {dd_mm_yyyy, "12.05.1995" + std::string(20, ' '), 1995, 5, 12},
        {dd_mm_yyyy, "12-1995", 1995, 1, 12}, // one separator: the middle part is empty
        {dd_mm_yyyy, "unknown", 0, 1, 1},
        {dd_mm_yyyy, "", 0, 1, 1},
        {dd_mm_yyyy, "     ", 0, 1, 1},
        {dd_mm_yyyy, "0-0-0", 0, 1, 0}, // year 0 is the unknown year
        {yyyy_mm_dd, "2001-06-05", 2001, 6, 5},
        {yyyy_dd_mm, "2001-05-06", 2001, 6, 5},
        {mm_dd_yyyy, "06/05/2001", 2001, 6, 5},
        {ddmmyyyy, "05062001", 2001, 6, 5},
        {ddmmyyyy, "05 62001", 2001, 6, 5}, // blanks in a part are ignored
        {ddmmyyyy, "0506", 0, 6, 5},        // the year's positions lie beyond the field
        {mmddyyyy, "06052001", 2001, 6, 5},
        {yyyymmdd, "20010605", 2001, 6, 5},
        {yyyymmdd, "200106", 2001, 6, 0},
        {yyyyddmm, "20010506", 2001, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.field + "'");
        settings_.date_format_flags = c.flags;
        AnimalRecord a = preset_record();
        // An odd starting year shows that an unknown date really writes 0 instead of leaving the
        // old value.
        a.birth_year = 77;
        store(8, c.field, a);
        EXPECT_EQ(a.birth_year, c.year);
        EXPECT_EQ(a.birth_month, c.month);
        EXPECT_EQ(a.birth_day, c.day);
    }
}

// Text that cannot be read as a number ends in an exception, whereas a readable month or day out
// of range is quietly corrected.
TEST_F(AnimalField, DatePartThatIsNotANumberIsAnInputFailure) {
    // " 12-05-1995": the leading blank is the first separator, so the middle part holds "12-05";
    // in "1-2-3-2004" only the first and last separators count, leaving "2-3" in the middle.
    for (const char* field : {"12-ab-1995", " 12-05-1995", "1-2-3-2004", "12-05-19x5"}) {
        SCOPED_TRACE(field);
        AnimalRecord a = preset_record();
        try {
            store(8, field, a);
            // Reached only if the store did not throw. It records the failure without leaving the
            // loop, so the remaining fields are still tried.
            ADD_FAILURE() << "no failure";
        } catch (const IoFailure& e) {
            // The data file and the line being stored (record 7 stands on line 8).
            EXPECT_NE(std::string(e.what()).find("ped.txt, line 8"), std::string::npos) << e.what();
        }
    }
}

// The year is checked, not corrected. In "-9990101" the first four positions give the year -999,
// below 0; "12051995" without separators is read whole and lies far above 9999. The date is quoted
// without its trailing blanks.
TEST_F(AnimalField, BirthYearOutside0To9999IsAFailureNamingFileAndLine) {
    struct Case {
        bool english;
        DateFormatFlags flags;
        const char* field;
        std::string line;    // the console line, in the run's language
        std::string failure; // what the failure says, in English
    };
    const Case cases[] = {
        // No separator at all: the whole field is the year.
        {true,
         {true, false, true},
         "12051995",
         " ERROR: record 7 (id NL1): birth year outside 0 to 9999 in date 12051995",
         "birth year outside 0 to 9999 in date 12051995 (file ped.txt, line 8)"},
        {true,
         {true, false, true},
         "1-1-10000  ",
         " ERROR: record 7 (id NL1): birth year outside 0 to 9999 in date 1-1-10000",
         "birth year outside 0 to 9999 in date 1-1-10000 (file ped.txt, line 8)"},
        {false,
         {false, true, false},
         "-9990101",
         " FOUT: record 7 (id NL1): geboortejaar buiten 0 tot 9999 in datum -9990101",
         "birth year outside 0 to 9999 in date -9990101 (file ped.txt, line 8)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        settings_.english = c.english;
        settings_.date_format_flags = c.flags;
        console_.clear();
        AnimalRecord a = preset_record();
        // Stored first so that the console line can name the animal by its identifier.
        store(1, "NL1", a);
        try {
            store(8, c.field, a);
            ADD_FAILURE() << "no failure";
        } catch (const IoFailure& e) {
            // The exception text stays English in a Dutch run; the console line alone follows the
            // language setting.
            EXPECT_EQ(std::string(e.what()), c.failure);
        }
        EXPECT_EQ(console_.lines(), std::vector<std::string>{c.line});
    }
    // The upper limit itself is accepted. The flags are set again because the last case left the
    // pattern without separators in the shared settings.
    AnimalRecord a = preset_record();
    settings_.date_format_flags = {true, false, true};
    store(8, "1-1-9999", a);
    EXPECT_EQ(a.birth_year, 9999);
}

} // namespace
} // namespace tarmelo
