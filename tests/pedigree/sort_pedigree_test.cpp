// The pedigree sort: sweeps from the end of the array, their console lines, the birth-order
// warnings on both channels, the permutation and the renumbering; and the single move.
#include "pedigree/sort_pedigree.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

const std::string kEndEnglish = "  generations of offspring placed at end of pedigree";
const std::string kEndDutch = "  generaties nakomelingen achteraan pedigree geplaatst";

// Every record k has nr = k, parents before it, and links to the records its identifiers name.
void expect_pedigree_order(const RunState& run) {
    for (int k = 1; k <= run.n_animals; ++k) {
        SCOPED_TRACE("record " + std::to_string(k));
        const AnimalRecord& a = run.animals[k];
        ASSERT_EQ(a.nr, k);
        ASSERT_TRUE(a.sire >= 0 && a.sire < k);
        ASSERT_TRUE(a.dam >= 0 && a.dam < k);
        if (a.sire != 0) ASSERT_EQ(run.animals[a.sire].id, a.sire_id);
        if (a.dam != 0) ASSERT_EQ(run.animals[a.dam].id, a.dam_id);
    }
}

// Sweep 1 head lines use "sweep"/"ronde"; the end line is wrapped by the 80-column rule: 27
// columns of text, 12 of number, the separating blank, and the 51-character text no longer fits.
TEST(SortPedigree, FileInPedigreeOrderTakesOneSweep) {
    RunState run = make_run({{"A", "0", "0", 2000},
                             {"B", "0", "0", 2000},
                             {"C", "A", "B", 2003},
                             {"D", "C", "B", 2005}});
    TestIo t;
    find_parents(run, t.io);
    EXPECT_EQ(
        t.console.lines(),
        (Lines{" sweep" + num12(1) + " number of animals without unsorted offspring" + num12(1),
               " sweep" + num12(1) + " number of animals with unsorted offspring" + num12(3),
               "", // no counter below 0
               " no. sorted" + num12(0) + " last =" + num12(4),
               " animals with a maximum of " + num12(0) + " ", kEndEnglish, " pedigree sorted",
               " renumber pedigree"}));
    EXPECT_EQ(testing::ids_in_order(run), (Lines{"A", "B", "C", "D"}));
    expect_pedigree_order(run);
    EXPECT_EQ(t.report().bytes(), "");
}

TEST(SortPedigree, AppendedParentsEndUpAtTheFrontInAppendedOrder) {
    RunState run = make_run({{"K1", "F", "M", 2001}, {"K2", "K1", "0", 2004}}, false);
    TestIo t;
    append_missing_parents(run, t.io); // F at 3, M at 4
    t.console.clear();
    find_parents(run, t.io);
    // Sweep 1 places K2 and K1 (F and M were passed before K1 released them); sweep 2 F and M.
    EXPECT_EQ(
        t.console.lines(),
        (Lines{" ronde" + num12(1) + " aantal dieren zonder ongesorteerde nakomelingen" + num12(1),
               " ronde" + num12(1) + " aantal dieren met ongesorteerde nakomelingen" + num12(3), "",
               " no. sorted" + num12(0) + " last =" + num12(4),
               " dieren met maximaal " + num12(0) + " ", kEndDutch,
               " ronde" + num12(2) + " aantal dieren zonder ongesorteerde nakomelingen" + num12(2),
               " ronde" + num12(2) + " aantal dieren met ongesorteerde nakomelingen" + num12(0),
               " no. sorted" + num12(2) + " last =" + num12(2),
               " dieren met maximaal " + num12(1) + " ", kEndDutch, " pedigree sorted",
               " renumber pedigree"}));
    EXPECT_EQ(testing::ids_in_order(run), (Lines{"F", "M", "K1", "K2"}));
    EXPECT_EQ(run.animals[3].sire, 1);
    EXPECT_EQ(run.animals[3].dam, 2);
    EXPECT_EQ(run.animals[4].sire, 3);
    expect_pedigree_order(run);
}

TEST(SortPedigree, ParentsBehindTheirChildrenMoveBeforeThem) {
    struct Case {
        const char* what;
        std::vector<TestAnimal> animals;
        Lines order;
        std::size_t sweeps;
    };
    const std::vector<Case> cases = {
        {"parent after its child", {{"C", "P"}, {"P"}}, {"P", "C"}, 2},
        {"grandparent and parent after the child",
         {{"C", "B"}, {"B", "A"}, {"A"}},
         {"A", "B", "C"},
         3},
        // Sweep 1 places Y at 4, C at 3, X at 2 (each sweep keeps relative order); sweep 2 P at 1.
        {"unrelated animals keep their order",
         {{"X"}, {"C", "P"}, {"Y"}, {"P"}},
         {"P", "X", "C", "Y"},
         2},
        // P stands before C2 but behind C1; it waits for C1, then goes in sweep 2.
        {"parent between two children", {{"C1", "P"}, {"P"}, {"C2", "P"}}, {"P", "C1", "C2"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunState run = make_run(c.animals);
        TestIo t;
        find_parents(run, t.io);
        EXPECT_EQ(testing::ids_in_order(run), c.order);
        EXPECT_EQ(testing::lines_starting_with(t.console, " sweep").size(), 2 * c.sweeps);
        expect_pedigree_order(run);
    }
}

// A chain of 1100 animals each filed before its father takes one sweep per animal: the sort
// goes on past 1000 sweeps and sorts it whole.
TEST(SortPedigree, LongChainOfParentsBehindChildrenIsSortedPastAThousandSweeps) {
    const int n = 1100;
    std::vector<TestAnimal> list;
    for (int i = 1; i <= n; ++i) {
        list.push_back({"A" + std::to_string(i), i < n ? "A" + std::to_string(i + 1) : "0"});
    }
    RunState run = make_run(list);
    TestIo t;
    find_parents(run, t.io);
    EXPECT_EQ(testing::lines_starting_with(t.console, " sweep").size(), 2u * n);
    EXPECT_EQ(testing::lines_starting_with(t.console, " pedigree sorted").size(), 1u);
    EXPECT_EQ(run.animals[1].id, "A1100");
    EXPECT_EQ(run.animals[n].id, "A1");
    expect_pedigree_order(run);
}

Lines warning_block(bool english, bool father, const std::string& child_name,
                    const std::string& child_id, int cd, int cm, int cy,
                    const std::string& parent_name, const std::string& parent_id, int pd, int pm,
                    int py) {
    const std::string date = english ? " date of birth " : " geboortedatum ";
    const std::string number = english ? " herdbook number " : " stamboeknummer ";
    std::string head;
    std::string parent_label;
    if (english) {
        head = father ? " !!!!!!!!!! BORN BEFORE FATHER  !!!!!!!!!!"
                      : " !!!!!!!!!! BORN BEFORE MOTHER  !!!!!!!!!!";
        parent_label = father ? " father " : " mother ";
    } else {
        head = father ? " !!!!!!!!!! GEBOREN VOOR VADER  !!!!!!!!!!"
                      : " !!!!!!!!!! GEBOREN VOOR MOEDER  !!!!!!!!!!";
        parent_label = father ? " vader " : " moeder ";
    }
    return {(english ? " animal " : " dier ") + padded(child_name, 50),
            number + padded(child_id, 30),
            date + num12(cd) + " /" + num12(cm) + " /" + num12(cy),
            head,
            parent_label + padded(parent_name, 50),
            number + padded(parent_id, 30),
            date + num12(pd) + " /" + num12(pm) + " /" + num12(py),
            "    "};
}

Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SortPedigree, WarnsOnConsoleThenReportForAChildBornBeforeAParent) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Dutch");
        RunState run = make_run({{"F", "0", "0", 2003, "Vader", false, 6, 5},
                                 {"M", "0", "0", 2004, "Moeder", false, 7, 15},
                                 {"C", "F", "M", 2001, "Kind", false, 3, 2}},
                                english);
        TestIo t;
        find_parents(run, t.io);
        const Lines father =
            warning_block(english, true, "Kind", "C", 2, 3, 2001, "Vader", "F", 5, 6, 2003);
        const Lines mother =
            warning_block(english, false, "Kind", "C", 2, 3, 2001, "Moeder", "M", 15, 7, 2004);
        EXPECT_EQ(t.report().lines(), concat(father, mother));

        // On the console each block follows the sweep head; the report got its copy between.
        const Lines console = t.console.lines();
        ASSERT_GE(console.size(), 4u + 16u);
        EXPECT_EQ(Lines(console.begin() + 4, console.begin() + 20), concat(father, mother));
        EXPECT_EQ(testing::ids_in_order(run), (Lines{"F", "M", "C"})); // the run goes on
    }
}

TEST(SortPedigree, ComparesBirthYearsOnly) {
    struct Case {
        const char* what;
        int child_year;
        int parent_year;
        bool warned;
    };
    const Case cases[] = {
        {"parent born later in the same year", 2001, 2001, false},
        {"parent with unknown birth year", 2001, 0, false},
        {"child with unknown birth year", 0, 2005, false},
        {"parent born one year later", 2001, 2002, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunState run = make_run({{"P", "0", "0", c.parent_year, "-", false, 12, 31},
                                 {"C", "0", "P", c.child_year, "-", false, 1, 1}});
        TestIo t;
        find_parents(run, t.io);
        EXPECT_EQ(t.report().lines().size(), c.warned ? 8u : 0u);
    }
}

// An empty data file leaves n_animals at -1 (its line count minus 1): no records either, and
// last_free starts at -1.
TEST(SortPedigree, EmptyArrayPrintsOneSweepAndTheEndLines) {
    for (int n_animals : {0, -1}) {
        SCOPED_TRACE("n_animals = " + std::to_string(n_animals));
        RunState run = make_run({});
        run.n_animals = n_animals;
        TestIo t;
        sort_pedigree(run, t.io);
        EXPECT_EQ(
            t.console.lines(),
            (Lines{" sweep" + num12(1) + " number of animals without unsorted offspring" + num12(0),
                   " sweep" + num12(1) + " number of animals with unsorted offspring" + num12(0),
                   " no. sorted" + num12(0) + " last =" + num12(n_animals),
                   " animals with a maximum of " + num12(0) + " ", kEndEnglish, " pedigree sorted",
                   " renumber pedigree"}));
        EXPECT_EQ(t.report().bytes(), "");
    }
}

// Renumbering progress: before positions C + 1, 2C + 1, ...; C is 100 up to 10000 animals,
// 500 up to 25000 and 1000 beyond.
TEST(SortPedigree, PrintsRenumberingProgress) {
    struct Case {
        int n;
        bool english;
        std::size_t count;
        int first;
        int last;
    };
    const Case cases[] = {
        {100, true, 0, 0, 0},
        {250, true, 2, 100, 200},
        {10001, false, 20, 500, 10000},
        {25001, true, 25, 1000, 25000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        std::vector<TestAnimal> list(static_cast<std::size_t>(c.n));
        for (int i = 0; i < c.n; ++i)
            list[static_cast<std::size_t>(i)].id = "A" + std::to_string(i);
        RunState run = make_run(list, c.english);
        TestIo t;
        find_parents(run, t.io);
        const std::string head = c.english ? " up to animal no. " : " tot en met dier nr. ";
        const std::string tail = c.english ? " renumberd incl. reference to parents"
                                           : " omgenummerd incl. verwijzing naar ouders";
        const Lines lines = testing::lines_starting_with(t.console, head);
        ASSERT_EQ(lines.size(), c.count);
        if (c.count == 0) continue;
        EXPECT_EQ(lines.front(), head + num12(c.first) + tail);
        EXPECT_EQ(lines.back(), head + num12(c.last) + tail);
        EXPECT_EQ(t.console.lines().back(), lines.back()); // the progress ends the sort's output
    }
}

// A shuffled herdbook with parents missing from it: whatever the order, every record ends behind
// its parents and every link still names the parent its identifiers give.
TEST(SortPedigree, ShuffledHerdbookEndsInPedigreeOrderWithLinksKept) {
    std::mt19937 rng(12345);
    const int n = 3000;
    std::vector<TestAnimal> list;
    for (int i = 1; i <= n; ++i) {
        TestAnimal a{"N" + std::to_string(i)};
        a.year = 1990 + i / 200;
        if (i > 50) {
            a.sire =
                "N" + std::to_string(1 + static_cast<int>(rng() % static_cast<unsigned>(i - 20)));
            a.dam =
                "N" + std::to_string(1 + static_cast<int>(rng() % static_cast<unsigned>(i - 20)));
        }
        if (rng() % 20 == 0) a.dam = "EXT" + std::to_string(rng() % 40);
        list.push_back(a);
    }
    std::shuffle(list.begin(), list.end(), rng);
    RunState run = make_run(list);
    TestIo t;
    append_missing_parents(run, t.io);
    find_parents(run, t.io);
    ASSERT_GT(run.n_animals, n);
    expect_pedigree_order(run);
    std::int64_t links = 0;
    for (int k = 1; k <= run.n_animals; ++k) {
        links += run.animals[k].n_offspring_all;
        links -= (run.animals[k].sire != 0) + (run.animals[k].dam != 0);
    }
    EXPECT_EQ(links, 0); // the counts moved with their records
}

TEST(MoveAfterLatestParent, MovesTheAnimalBehindItsLaterParentAndRenumbers) {
    // 1 A, 2 C (father P at 4, mother Q at 3), 3 Q, 4 P, 5 D (father C, mother P)
    auto make = [] {
        RunState run = make_run({{"A"}, {"C", "P", "Q"}, {"Q"}, {"P"}, {"D", "C", "P"}});
        run.animals[2].sire = 4;
        run.animals[2].dam = 3;
        run.animals[5].sire = 2;
        run.animals[5].dam = 4;
        return run;
    };
    struct Case {
        std::int32_t c;
        Lines order;
    };
    const Case cases[] = {
        {2, {"A", "Q", "P", "C", "D"}}, // positions 3, 4 move forward, C goes to 4
        {1, {"A", "C", "Q", "P", "D"}}, // no parents: nothing moves
        {5, {"A", "C", "Q", "P", "D"}}, // parents before it: nothing moves
        {0, {"A", "C", "Q", "P", "D"}}, // outside the array
        {6, {"A", "C", "Q", "P", "D"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("c = " + std::to_string(k.c));
        RunState run = make();
        std::int32_t c = k.c;
        move_after_latest_parent(run, c);
        EXPECT_EQ(c, k.c);
        EXPECT_EQ(testing::ids_in_order(run), k.order);
        for (int p = 1; p <= run.n_animals; ++p) {
            const AnimalRecord& a = run.animals[p];
            EXPECT_EQ(a.nr, p);
            if (a.sire != 0) EXPECT_EQ(run.animals[a.sire].id, a.sire_id);
            if (a.dam != 0) EXPECT_EQ(run.animals[a.dam].id, a.dam_id);
        }
    }
}

// Its later parent is itself (m = c): nothing moves and no link changes, but nr is still set
// to the position of every record.
TEST(MoveAfterLatestParent, AnimalThatIsItsOwnParentStaysPut) {
    RunState run = make_run({{"A"}, {"X", "X", "A"}});
    run.animals[2].sire = 2;
    run.animals[2].dam = 1;
    run.animals[1].nr = 7;
    run.animals[2].nr = 9;
    std::int32_t c = 2;
    move_after_latest_parent(run, c);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(testing::ids_in_order(run), (Lines{"A", "X"}));
    EXPECT_EQ(run.animals[2].sire, 2);
    EXPECT_EQ(run.animals[2].dam, 1);
    EXPECT_EQ(run.animals[1].nr, 1);
    EXPECT_EQ(run.animals[2].nr, 2);
}

} // namespace
} // namespace tarmelo
