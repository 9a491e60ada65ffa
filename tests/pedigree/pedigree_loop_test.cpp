// The loop report: which unsorted animals are listed, the blocks with their parents on the
// console and the report file, and the orderly end of the run.
#include "pedigree/pedigree_loop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/run_end.hpp"
#include "control/missing_parents.hpp"
#include "pedigree/find_parents.hpp"
#include "support/pedigree_builder.hpp"

namespace tarmelo {
namespace {

using testing::make_run;
using testing::num12;
using testing::padded;
using testing::TestAnimal;
using testing::TestIo;
using Lines = std::vector<std::string>;

// Links and sorts; the loop must end the run with RunEnded.
void run_into_loop(RunState& run, TestIo& t) {
    EXPECT_THROW(find_parents(run, t.io), RunEnded);
}

// The console lines from the loop report's head line on.
Lines report_part(const StringSink& console, const std::string& head) {
    const Lines all = console.lines();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == head) return Lines(all.begin() + static_cast<std::ptrdiff_t>(i), all.end());
    }
    return {};
}

// A number line of an animal block: 11 columns of label, the number, the identifier (ending at
// column 70 or 71), and the date part, which no longer fits and starts a line of its own.
Lines number_lines(const std::string& label, int nr, const std::string& id,
                   const std::string& date) {
    return {" " + label + num12(nr) + " herdbook number " + padded(id, 30), " " + date};
}

std::string known_date(int d, int m, int y) {
    return "date of birth " + num12(d) + " /" + num12(m) + " /" + num12(y);
}

Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(PedigreeLoop, TwoAnimalsThatAreEachOthersFather) {
    RunState run = make_run({{"A", "B", "0", 2000, "Alpha"}, {"B", "A", "0", 0, "Beta"}});
    TestIo t;
    run_into_loop(run, t);

    const Lines sort_lines = {
        " sweep" + num12(1) + " number of animals without unsorted offspring" + num12(0),
        " sweep" + num12(1) + " number of animals with unsorted offspring" + num12(2),
        "",
        " no. sorted" + num12(0) + " last =" + num12(2),
        " animals with a maximum of " + num12(0) + " ",
        "  generations of offspring placed at end of pedigree"};
    const Lines block_a = concat({{" name" + padded("Alpha", 50)},
                                  number_lines("animal no.", 1, "A", known_date(1, 1, 2000)),
                                  {"         with father " + padded("Beta", 50)},
                                  number_lines("        no.", 2, "B", "date of birth unknown")});
    const Lines block_b = concat({{" name" + padded("Beta", 50)},
                                  number_lines("animal no.", 2, "B", "date of birth unknown"),
                                  {"         with father " + padded("Alpha", 50)},
                                  number_lines("        no.", 1, "A", known_date(1, 1, 2000))});
    const std::string head = " probably a loop in the pedigree";
    const std::string list_head = " Animals of which the pedigree cannot be sorted:";

    EXPECT_EQ(t.console.lines(), concat({sort_lines,
                                         {head, " unsnrs" + num12(1) + num12(2), list_head},
                                         block_a,
                                         {" mother unknown", "     "},
                                         block_b,
                                         {" mother unknown", "     "},
                                         {" program will stop"}}));
    // The report has no unknown-parent lines and its own end line.
    EXPECT_EQ(
        t.report().lines(),
        concat({{head, list_head}, block_a, {"     "}, block_b, {"     ", " program stopped"}}));
    // Neither permuted nor renumbered.
    EXPECT_EQ(testing::ids_in_order(run), (Lines{"A", "B"}));
    EXPECT_EQ(run.animals[1].sire, 2);
}

TEST(PedigreeLoop, DutchBlockForAnAnimalThatIsItsOwnFather) {
    RunState run = make_run({{"X", "X", "0", 0, "Zelf"}}, false);
    TestIo t;
    run_into_loop(run, t);
    const std::string head = " waarschijnlijk een kringverwijzing in de stamboom";
    const Lines own = {" dier nr" + num12(1) + " stamboeknummer " + padded("X", 30),
                       " geboortedatum onbekend"};
    const Lines father = {"         nr" + num12(1) + " stamboeknummer " + padded("X", 30),
                          " geboortedatum onbekend"};
    const Lines block = concat({{" naam" + padded("Zelf", 50)},
                                own,
                                {"         met vader " + padded("Zelf", 50)},
                                father});
    const std::string list_head = " dieren waarvan de stamboom niet gesorteerd kan worden:";
    EXPECT_EQ(report_part(t.console, head),
              concat({{head, " unsnrs" + num12(1), list_head},
                      block,
                      {" mother unknown", "     ", " programma wordt gestopt"}}));
    EXPECT_EQ(t.report().lines(),
              concat({{head, list_head}, block, {"     ", " programma is gestopt"}}));
}

TEST(PedigreeLoop, DutchKnownDateAndAKnownMother) {
    // M is mother of both loop animals; she is an ancestor only, so she is not listed herself.
    RunState run = make_run(
        {{"M", "0", "0", 1998, "Moeder", false, 4, 9}, {"L", "L", "M", 2001, "Lus", false, 2, 3}},
        false);
    TestIo t;
    run_into_loop(run, t);
    const Lines report = t.report().lines();
    // "geboren " (8 characters) still fits behind the identifier, so the date's numbers start
    // the next line: 8 + 12 + 16 + 30 = 66 columns, then 74, and 12 more no longer fit.
    const Lines expected = {
        " waarschijnlijk een kringverwijzing in de stamboom",
        " dieren waarvan de stamboom niet gesorteerd kan worden:",
        " naam" + padded("Lus", 50),
        " dier nr" + num12(2) + " stamboeknummer " + padded("L", 30) + "geboren ",
        num12(3) + " /" + num12(2) + " /" + num12(2001),
        "         met vader " + padded("Lus", 50),
        "         nr" + num12(2) + " stamboeknummer " + padded("L", 30) + "geboren ",
        num12(3) + " /" + num12(2) + " /" + num12(2001),
        "         en moeder " + padded("Moeder", 50),
        "         nr" + num12(1) + " stamboeknummer " + padded("M", 30) + "geboren ",
        num12(9) + " /" + num12(4) + " /" + num12(1998),
        "     ",
        " programma is gestopt"};
    EXPECT_EQ(report, expected);
}

// Unsorted animals: F (a founder above the loop) and the appended missing parent Z are only
// ancestors and stay out of the list; L1 and L2 form a loop; D descends from it and is a parent
// of M1, which forms a second loop with M2; K is placed and never unsorted.
TEST(PedigreeLoop, ListsOnlyAnimalsWhoseAncestryRunsIntoALoop) {
    RunState run = make_run({{"F"},
                             {"M1", "D", "M2"},
                             {"L1", "L2", "F"},
                             {"K", "M1", "F"},
                             {"D", "L1", "Z"},
                             {"M2", "M1", "0"},
                             {"L2", "L1", "0"}});
    TestIo t;
    append_missing_parents(run, t.io); // Z as mother at 8
    run_into_loop(run, t);
    const Lines console = t.console.lines();
    const auto unsnrs = testing::lines_starting_with(t.console, " unsnrs");
    // Every record but K (4): 1 2 3 5 6 7 8, six to a line of 12-column fields after " unsnrs".
    EXPECT_EQ(unsnrs,
              (Lines{" unsnrs" + num12(1) + num12(2) + num12(3) + num12(5) + num12(6) + num12(7)}));
    const auto pos = std::find(console.begin(), console.end(), unsnrs.front());
    ASSERT_NE(pos, console.end());
    EXPECT_EQ(*(pos + 1), num12(8));

    Lines listed;
    for (const std::string& l : testing::lines_starting_with(t.console, " animal no.")) {
        listed.push_back(l.substr(11, 12));
    }
    EXPECT_EQ(listed, (Lines{num12(2), num12(3), num12(5), num12(6), num12(7)})); // file order
}

TEST(PedigreeLoop, ReportFileKeepsWhatCameBefore) {
    // C (born 2001) before its father P (2003) warns in sweep 1; the loop X <-> Y then ends the
    // run.
    RunState run = make_run({{"P", "0", "0", 2003}, {"C", "P", "0", 2001}, {"X", "Y"}, {"Y", "X"}});
    TestIo t;
    run_into_loop(run, t);
    const Lines report = t.report().lines();
    ASSERT_GE(report.size(), 9u);
    EXPECT_EQ(report[3], " !!!!!!!!!! BORN BEFORE FATHER  !!!!!!!!!!");
    EXPECT_EQ(report[8], " probably a loop in the pedigree");
    EXPECT_EQ(report.back(), " program stopped");
}

// The ancestry of loop-free animals is settled in one propagation, however the unsorted
// animals are filed: here 20000 ancestors stand behind their own offspring, each a step that
// repeated passes in file order would take one pass to climb.
TEST(PedigreeLoop, LongUnsortedAncestryBehindItsOffspringIsNotListed) {
    const int chain = 20000;
    std::vector<TestAnimal> list = {{"L1", "L2", "A1"}, {"L2", "L1"}};
    for (int i = 1; i <= chain; ++i) {
        list.push_back({"A" + std::to_string(i), i < chain ? "A" + std::to_string(i + 1) : "0"});
    }
    RunState run = make_run(list);
    TestIo t;
    const std::vector<bool> unsorted(static_cast<std::size_t>(run.n_animals) + 1, true);
    // Straight to the report: linked but not swept, as the sort hands it over.
    for (int i = 1; i <= run.n_animals; ++i) run.animals[i].nr = i;
    run.animals[1].sire = 2;
    run.animals[1].dam = 3;
    run.animals[2].sire = 1;
    for (int i = 3; i < 2 + chain; ++i) run.animals[i].sire = i + 1;
    EXPECT_THROW(report_pedigree_loop(run, t.io, unsorted), RunEnded);
    Lines listed;
    for (const std::string& l : testing::lines_starting_with(t.console, " animal no.")) {
        listed.push_back(l.substr(11, 12));
    }
    EXPECT_EQ(listed, (Lines{num12(1), num12(2)}));
}

} // namespace
} // namespace tarmelo
