// Parent linking: links to the first record of an identifier, offspring counts and parent
// flags (imported children count only in n_offspring_all and has_offspring), progress lines.
#include "pedigree/find_parents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/missing_parents.hpp"
#include "support/pedigree_builder.hpp"

namespace tarmelo {
namespace {

using testing::make_run;
using testing::TestIo;

const AnimalRecord& by_id(const RunState& run, const std::string& id, int occurrence = 1) {
    for (int i = 1; i <= run.n_animals; ++i) {
        if (run.animals[i].id == id && --occurrence == 0) return run.animals[i];
    }
    throw std::logic_error("no record " + id);
}

std::string parent_id(const RunState& run, std::int32_t link) {
    return link == 0 ? "0" : std::string(run.animals[link].id.trimmed());
}

TEST(FindParents, CountsOffspringAndSetsParentFlags) {
    // P is father and mother of C2 at once; the imported child I counts only in the "all" fields.
    RunState run = make_run({{"P"},
                             {"Q"},
                             {"C1", "P", "Q", 2001},
                             {"C2", "P", "P", 2002},
                             {"I", "Q", "0", 2003, "-", true},
                             {"J", "0", "0", 2003, "-", true}});
    TestIo t;
    find_parents(run, t.io);

    struct Case {
        const char* id;
        std::int32_t n_offspring;
        std::int32_t n_offspring_all;
        bool is_parent;
        bool has_offspring;
        const char* sire;
        const char* dam;
    };
    const Case cases[] = {
        {"P", 3, 3, true, true, "0", "0"}, // C1 once, C2 twice
        {"Q", 1, 2, true, true, "0", "0"}, // C1, and I (imported)
        {"C1", 0, 0, false, false, "P", "Q"}, {"C2", 0, 0, false, false, "P", "P"},
        {"I", 0, 0, false, false, "Q", "0"},  {"J", 0, 0, false, false, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const AnimalRecord& a = by_id(run, c.id);
        EXPECT_EQ(a.n_offspring, c.n_offspring);
        EXPECT_EQ(a.n_offspring_all, c.n_offspring_all);
        EXPECT_EQ(a.is_parent, c.is_parent);
        EXPECT_EQ(a.has_offspring, c.has_offspring);
        EXPECT_EQ(parent_id(run, a.sire), c.sire);
        EXPECT_EQ(parent_id(run, a.dam), c.dam);
    }
}

TEST(FindParents, LinksToTheFirstRecordOfAnIdentifierPresentTwice) {
    RunState run = make_run(
        {{"C", "D", "0", 2005}, {"D", "0", "0", 2001, "first"}, {"D", "0", "0", 2002, "second"}});
    TestIo t;
    find_parents(run, t.io);
    const AnimalRecord& c = by_id(run, "C");
    ASSERT_NE(c.sire, 0);
    EXPECT_EQ(run.animals[c.sire].name, "first");
    EXPECT_EQ(by_id(run, "D", 1).name, "first");
    EXPECT_EQ(by_id(run, "D", 1).n_offspring_all, 1);
    EXPECT_EQ(by_id(run, "D", 2).n_offspring_all, 0);
    EXPECT_FALSE(by_id(run, "D", 2).has_offspring);
}

TEST(FindParents, IdentifierMissingAsFatherAndMotherLinksBothRolesToTheAppendedFather) {
    RunState run = make_run({{"K", "X", "X", 2003}});
    TestIo t;
    append_missing_parents(run, t.io);
    ASSERT_EQ(run.n_animals, 3); // K, X as father (sex 1), X as mother (sex 2)
    find_parents(run, t.io);

    // Sweep 1 places the childless mother record at the end and K before it; sweep 2 the father.
    EXPECT_EQ(testing::ids_in_order(run), (std::vector<std::string>{"X", "K", "X"}));
    const AnimalRecord& father = run.animals[1];
    const AnimalRecord& child = run.animals[2];
    const AnimalRecord& mother = run.animals[3];
    EXPECT_EQ(father.sex, 1);
    EXPECT_EQ(mother.sex, 2);
    EXPECT_EQ(child.sire, 1);
    EXPECT_EQ(child.dam, 1);
    EXPECT_EQ(father.n_offspring_all, 2);
    EXPECT_EQ(father.n_offspring, 2);
    EXPECT_EQ(mother.n_offspring_all, 0);
    EXPECT_FALSE(mother.has_offspring || mother.is_parent);
}

// The run's index, extended by the missing-parent step, links exactly as an index built afresh
// over the extended array: same records, same order, same console lines. X is missing as father
// and as mother and must stay with the father's record; D is present twice.
TEST(FindParents, SharedIndexLinksAsAFreshIndexDoes) {
    const std::vector<testing::TestAnimal> list = {
        {"K", "X", "X", 2003},           {"C", "D", "M", 2005}, {"D", "0", "0", 2001, "first"},
        {"D", "0", "0", 2002, "second"}, {"E", "K", "Y", 2004}, {"Y", "F", "0", 2000}};
    RunState fresh = make_run(list);
    TestIo fresh_io;
    append_missing_parents(fresh, fresh_io.io);
    find_parents(fresh, fresh_io.io);

    RunState shared = make_run(list);
    TestIo shared_io;
    RecordIndex index = index_records(shared.animals, shared.n_animals);
    append_missing_parents(shared, shared_io.io, index);
    ASSERT_EQ(index.size(), 8u); // K C D E Y, the appended X (father), F and M; not X (mother)
    find_parents(shared, shared_io.io, index);

    EXPECT_EQ(shared_io.console.lines(), fresh_io.console.lines());
    ASSERT_EQ(shared.n_animals, fresh.n_animals);
    for (int k = 1; k <= fresh.n_animals; ++k) {
        SCOPED_TRACE("record " + std::to_string(k));
        const AnimalRecord& a = shared.animals[k];
        const AnimalRecord& b = fresh.animals[k];
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.sex, b.sex);
        EXPECT_EQ(a.nr, b.nr);
        EXPECT_EQ(a.sire, b.sire);
        EXPECT_EQ(a.dam, b.dam);
        EXPECT_EQ(a.n_offspring_all, b.n_offspring_all);
        EXPECT_EQ(a.n_offspring, b.n_offspring);
    }
    const AnimalRecord& k = by_id(shared, "K");
    EXPECT_EQ(k.sire, k.dam);
    EXPECT_EQ(shared.animals[k.sire].sex, 1);
    EXPECT_EQ(shared.animals[by_id(shared, "C").sire].name, "first");
}

TEST(FindParents, ClearsOldLinksAndCountsBeforeLinking) {
    RunState run = make_run({{"A"}, {"B", "A", "0", 2001}});
    run.animals[1].sire = 2;
    run.animals[1].n_offspring = 5;
    run.animals[1].n_offspring_all = 5;
    run.animals[2].dam = 1;
    TestIo t;
    find_parents(run, t.io);
    EXPECT_EQ(run.animals[1].sire, 0);
    EXPECT_EQ(run.animals[1].n_offspring_all, 1);
    EXPECT_EQ(run.animals[1].n_offspring, 1);
    EXPECT_EQ(run.animals[2].sire, 1);
    EXPECT_EQ(run.animals[2].dam, 0);
}

// Progress lines come before records C + 1, 2C + 1, ... and carry C, 2C, ...; no line follows
// the last record. C is 100 up to 10000 animals, 200 up to 25000 and 500 beyond.
TEST(FindParents, PrintsProgressEveryIntervalOfRecords) {
    struct Case {
        int n;
        bool english;
        std::size_t count;
        int first; // the number on the first line, C
        int last;
    };
    const Case cases[] = {
        {100, true, 0, 0, 0},                                          // n = C: no line
        {101, true, 1, 100, 100},                                      //
        {250, false, 2, 100, 200},                                     // Dutch
        {10000, true, 99, 100, 9900},                                  // before 101, ..., 9901
        {10001, true, 50, 200, 10000},                                 // C = 200: 200 .. 10000
        {25000, true, 124, 200, 24800}, {25001, true, 50, 500, 25000}, // C = 500: 500 .. 25000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        std::vector<testing::TestAnimal> list(static_cast<std::size_t>(c.n));
        for (int i = 0; i < c.n; ++i)
            list[static_cast<std::size_t>(i)].id = "A" + std::to_string(i);
        RunState run = make_run(list, c.english);
        TestIo t;
        find_parents(run, t.io);
        const std::string head = c.english ? " animal no. " : " dier nr. ";
        const std::string tail = c.english ? " parents found and offspring checked"
                                           : " ouders gevonden en nakomelingen gecheckt";
        const auto lines = testing::lines_starting_with(t.console, head);
        ASSERT_EQ(lines.size(), c.count);
        if (c.count == 0) continue;
        EXPECT_EQ(lines.front(), head + testing::num12(c.first) + tail);
        EXPECT_EQ(lines.back(), head + testing::num12(c.last) + tail);
    }
}

TEST(FindParents, EmptyArrayStillRunsTheSort) {
    RunState run = make_run({});
    TestIo t;
    find_parents(run, t.io);
    const auto lines = t.console.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), " sweep" + testing::num12(1) +
                                 " number of animals without unsorted offspring" +
                                 testing::num12(0));
    EXPECT_EQ(lines.back(), " renumber pedigree");
}

} // namespace
} // namespace tarmelo
