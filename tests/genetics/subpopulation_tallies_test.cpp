// Subpopulation tallies: births per year and subpopulation, descent between subpopulations,
// and the console warnings for animals whose code the steer file does not list.
#include "genetics/subpopulation_tallies.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_io.hpp"
#include "support/pedigree_builder.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::padded;
using testing::rep;

class SubpopulationTallies : public ::testing::Test {
protected:
    void SetUp() override { run.settings.english = true; }
    void codes(const std::vector<std::string>& list) {
        run.settings.n_subpopulations = static_cast<int>(list.size());
        run.settings.subpopulation_codes = Array1<SubpopText>(static_cast<int>(list.size()));
        for (int s = 1; s <= static_cast<int>(list.size()); ++s) {
            run.settings.subpopulation_codes[s] = list[static_cast<std::size_t>(s - 1)];
        }
    }
    int add(const std::string& code, int year = 0, int sire = 0, int dam = 0) {
        AnimalRecord r;
        r.subpopulation = code;
        r.birth_year = year;
        r.sire = sire;
        r.dam = dam;
        records.push_back(r);
        return static_cast<int>(records.size());
    }
    void run_it(int first_year, int n_years) {
        testing::load_records(run, records, first_year, n_years);
        const int s = run.settings.n_subpopulations;
        run.subpopulation_births.allocate(n_years, s);
        run.subpopulation_descent.allocate(s, s);
        run.subpopulation_births.fill(5); // the routine starts from zero itself
        count_subpopulations(run, io);
    }
    std::vector<std::int32_t> births_row(int t) {
        auto r = run.subpopulation_births.row(t);
        return {r.begin(), r.end()};
    }
    std::vector<std::int32_t> descent_row(int s) {
        auto r = run.subpopulation_descent.row(s);
        return {r.begin(), r.end()};
    }

    std::vector<AnimalRecord> records;
    RunState run;
    testing::TestIo test_io;
    StringSink& console = test_io.console;
    RunIo& io = test_io.io;
};

TEST_F(SubpopulationTallies, BirthsAndDescentWithACodeListedTwice) {
    codes({"A", "B", "A"}); // A is subpopulations 1 and 3
    const int a = add("A");
    const int b = add("B");
    add("B", 2000, a, b);   // births (1, 2); descent (2, 1), (2, 3) from A, (2, 2) from B
    add("A", 2001, a, b);   // births (2, 1), (2, 3); descent rows 1 and 3: A twice, B once
    add("A", 0, 3, b);      // no birth year: descent only, rows 1 and 3 get (x, 2) twice
    add("B", 2001, a, 0);   // mother unknown: births only
    const int z = add("Z"); // unlisted: in no column
    add("B", 2001, z, b);   // father unlisted: births only
    run_it(2000, 2);
    EXPECT_EQ(births_row(1), (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(births_row(2), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_EQ(descent_row(1), (std::vector<std::int32_t>{1, 3, 1}));
    EXPECT_EQ(descent_row(2), (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(descent_row(3), (std::vector<std::int32_t>{1, 3, 1}));
}

TEST_F(SubpopulationTallies, UnlistedCodesAreReportedAgainstTheFirstOne) {
    codes({"AA", "BB"});
    add("AA");
    add("");    // blank before any unlisted code: silent
    add("XYZ"); // sets the reference "XYZ     " and is reported
    add("XYZ"); // equals the reference: silent
    add("QQ");  // reported against "XYZ"
    add("");    // blank after the reference is set: reported
    for (auto& r : records) {
        r.name = "Rex";
        r.id = "NL-3";
    }
    run_it(2000, 1);

    const std::string blanks8 = rep(' ', 8);
    const std::string ref = padded("XYZ", 8);
    // " animal: " + 50 + " no.: " is 65 columns: the 30-character id goes to a line of its own.
    const std::string animal = " animal: " + padded("Rex", 50) + " no.: ";
    const std::string id = " " + padded("NL-3", 30);
    // 1 + 34 + 20 + 17 + 8 = 80 columns: the closing "_" goes to the next line.
    auto breed = [&](const std::string& code) {
        return " of a different breed. breed code:_" + padded(code, 20) + "_= not equal to -" + ref;
    };
    const std::vector<std::string> expected = {
        " eerste maal rascode:_" + padded("XYZ", 20) + "_ = niet gelijk aan -" + blanks8 + "_",
        " ERROR: ",
        animal,
        id,
        breed("XYZ"),
        " _",
        " ERROR: ",
        animal,
        id,
        breed("QQ"),
        " _",
        " ERROR: ",
        animal,
        id,
        breed(""),
        " _",
    };
    EXPECT_EQ(console.lines(), expected);
}

TEST_F(SubpopulationTallies, DutchErrorLinesCarryTheRecordNumber) {
    run.settings.english = false;
    codes({"AA", "BB"});
    add("AA");
    add("AA");
    add("ABC");
    records.back().name = "Bello";
    records.back().id = "X-9";
    run_it(2000, 1);
    const std::vector<std::string> expected = {
        " eerste maal rascode:_" + padded("ABC", 20) + "_ = niet gelijk aan -" + rep(' ', 8) + "_",
        " ERROR: ",
        // 7 + 12 + 1 + 50 + 5 = 75 columns, so the id goes to the next line
        " dier: " + num12(3) + " " + padded("Bello", 50) + " nr: ",
        " " + padded("X-9", 30),
        " Van een ander ras. rascode:_" + padded("ABC", 20) + "_= niet gelijk aan -" +
            padded("ABC", 8) + "_",
    };
    EXPECT_EQ(console.lines(), expected);
}

TEST_F(SubpopulationTallies, ALongFirstCodeMatchesNothing) {
    codes({"AA", "BB"});
    add("LONGCODE12345"); // reference "LONGCODE": this code itself never equals it
    add("LONGCODE12345");
    add("LONGCODE"); // equals the reference: silent
    add("AA", 2000);
    run_it(2000, 1);
    const std::vector<std::string> lines = console.lines();
    // first animal: first-time line and 3 error lines of 2 + 2 lines; second animal: 5 lines
    ASSERT_EQ(lines.size(), 1u + 5u + 5u);
    EXPECT_EQ(lines[0], " eerste maal rascode:_" + padded("LONGCODE12345", 20) +
                            "_ = niet gelijk aan -" + rep(' ', 8) + "_");
    const std::string breed = " of a different breed. breed code:_" + padded("LONGCODE12345", 20) +
                              "_= not equal to -LONGCODE";
    EXPECT_EQ(lines[4], breed);
    EXPECT_EQ(lines[9], breed);
    EXPECT_EQ(births_row(1), (std::vector<std::int32_t>{1, 0}));
}

TEST_F(SubpopulationTallies, OneListedCodeCountsNothingButStillWarns) {
    // With a single subpopulation there is nothing to tally; unlisted codes are still reported.
    codes({"AA"});
    const int a = add("AA");
    add("AA", 2000, a, a);
    add("QQ", 2000);
    run_it(2000, 1);
    EXPECT_EQ(births_row(1), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(descent_row(1), (std::vector<std::int32_t>{0}));
    const std::vector<std::string> lines = console.lines();
    ASSERT_EQ(lines.size(), 6u); // first-time line, then 1 + 2 + 2 error lines
    EXPECT_EQ(lines[0], " eerste maal rascode:_" + padded("QQ", 20) + "_ = niet gelijk aan -" +
                            rep(' ', 8) + "_");
}

} // namespace
} // namespace tarmelo
