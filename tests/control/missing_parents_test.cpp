// Missing parents: one appended record per parent identifier that no record carries, fathers
// first, then mothers, each list in order of first appearance, with the two console lines.
#include "control/missing_parents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pedigree/find_parents.hpp"
#include "support/pedigree_builder.hpp"

namespace tarmelo {
namespace {

using testing::make_run;
using testing::TestIo;

// These two texts serve a count of zero: they hold no number, and the leading blank is part of the
// line that is compared.
const char* const kNoFathers = " no fathers found that were not in database";
const char* const kNoMothers = " no mothers found that were not in database";

// The padding behind an identifier is dropped but a leading blank stays, so " A" comes back as "
// A" and can still be told from "A".
std::vector<std::string> trimmed_ids(const Array1<IdText>& list) {
    std::vector<std::string> out;
    for (const IdText& id : list) out.emplace_back(id.trimmed());
    return out;
}

TEST(MissingParents, NothingMissingLeavesTheArrayAlone) {
    // A and B name no parents, which must not count as a missing identifier; C's two parents both
    // have a record.
    RunState run = make_run({{"A"}, {"B"}, {"C", "A", "B", 2001}});
    TestIo t;
    append_missing_parents(run, t.io);
    EXPECT_EQ(t.console.lines(), (std::vector<std::string>{kNoFathers, kNoMothers}));
    EXPECT_EQ(run.n_animals, 3);
    // The counter and the array's own size are separate values, so both are checked.
    EXPECT_EQ(run.animals.size(), 3);
    EXPECT_EQ(testing::ids_in_order(run), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(MissingParents, ListsEachIdentifierOncePerRoleInOrderOfFirstAppearance) {
    // F1 fathers five animals; X is missing as father and as mother; " A" and "a" are not "A".
    RunState run = make_run({{"A"},
                             {"K1", "F1", "X"},
                             {"K2", "F1", "M1"},
                             {"K3", "X", "M1"},
                             {"K4", "F1", " A"},
                             {"K5", "F1", "a"},
                             {"K6", "F1", "A"},
                             {"K7", "K1", "0"}});
    const MissingParents missing = find_missing_parents(run.animals, run.n_animals);
    // The father column reads F1, F1, X, F1, F1, F1, K1. Repeats of F1 fall away, and K1 is left
    // out because it has its own record.
    EXPECT_EQ(trimmed_ids(missing.sires), (std::vector<std::string>{"F1", "X"}));
    // X is listed here although it is already among the fathers, since each role keeps its own
    // list. K7's "0" means an unknown mother and is not an identifier to look for.
    EXPECT_EQ(trimmed_ids(missing.dams), (std::vector<std::string>{"X", "M1", " A", "a"}));
}

TEST(MissingParents, AppendsFathersThenMothersAsUnknownAnimals) {
    RunState run = make_run({{"K1", "X", "X", 2001, "Kees"}, {"K2", "F", "X", 2002}});
    // Set before the append, so that a field outside the builder's list also shows whether
    // existing records survive the growth of the array.
    run.animals[1].colour = "zwart";
    TestIo t;
    append_missing_parents(run, t.io);

    // X is named as mother by both K1 and K2 but counts once, which gives the singular line.
    EXPECT_EQ(t.console.lines(), (std::vector<std::string>{
                                     testing::num12(2) + " fathers found that were not in database",
                                     " one mother found that were not in database"}));
    ASSERT_EQ(run.n_animals, 5);
    ASSERT_EQ(run.animals.size(), 5);
    // Identifiers need not be unique afterwards: X stands at position 3 as a father and at
    // position 5 as a mother.
    EXPECT_EQ(testing::ids_in_order(run), (std::vector<std::string>{"K1", "K2", "X", "F", "X"}));
    EXPECT_EQ(run.animals[1].name, "Kees"); // the data-file records are untouched
    EXPECT_EQ(run.animals[1].colour, "zwart");

    // The sex follows from the role: positions 3 and 4 were missing fathers (1), position 5 a
    // missing mother (2).
    const std::int32_t sexes[] = {1, 1, 2};
    for (int k = 3; k <= 5; ++k) {
        SCOPED_TRACE("record " + std::to_string(k));
        const AnimalRecord& a = run.animals[k];
        EXPECT_EQ(a.sex, sexes[k - 3]);
        EXPECT_EQ(a.nr, k);
        // With "0" for both parents, an appended record names no further missing parent.
        EXPECT_EQ(a.sire_id, "0");
        EXPECT_EQ(a.dam_id, "0");
        EXPECT_EQ(a.birth_year, 0);
        EXPECT_EQ(a.birth_month, 1);
        EXPECT_EQ(a.birth_day, 1);
        EXPECT_EQ(a.name.view(), std::string(50, ' '));
        EXPECT_TRUE(a.colour.is_blank() && a.breeder.is_blank() && a.subpopulation.is_blank());
        EXPECT_FALSE(a.imported || a.is_parent || a.has_offspring);
        EXPECT_EQ(a.sire, 0);
        EXPECT_EQ(a.dam, 0);
        EXPECT_EQ(a.dam_age_days, 0);
        EXPECT_EQ(a.sire_age_days, 0);
        EXPECT_EQ(a.n_offspring + a.n_offspring_all + a.complete_generations, 0);
        EXPECT_EQ(a.gen_equivalent, 0.0f);
        EXPECT_EQ(a.inbreeding, 0.0f);
    }
}

TEST(MissingParents, CountLinesTakeTheirThreeForms) {
    struct Case {
        int fathers;
        int mothers;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {0, 1, {kNoFathers, " one mother found that were not in database"}},
        {1, 0, {" one father found that were not in database", kNoMothers}},
        // 12 in a 12-column field, then one blank before the text.
        {12,
         3,
         {"          12 fathers found that were not in database",
          "           3 mothers found that were not in database"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fathers) + " fathers, " + std::to_string(c.mothers) +
                     " mothers");
        std::vector<testing::TestAnimal> list;
        // Animal k gets father Fk and mother Mk as long as k is within the count, else "0". For 12
        // and 3 that makes twelve animals, of which K4 to K12 have no mother; all names differ, so
        // the counts come out exactly.
        for (int k = 1; k <= std::max(c.fathers, c.mothers); ++k) {
            list.push_back({"K" + std::to_string(k), k <= c.fathers ? "F" + std::to_string(k) : "0",
                            k <= c.mothers ? "M" + std::to_string(k) : "0"});
        }
        RunState run = make_run(list);
        TestIo t;
        append_missing_parents(run, t.io);
        EXPECT_EQ(t.console.lines(), c.lines);
        // In the last case 12 animals + 12 fathers + 3 mothers = 27.
        EXPECT_EQ(run.n_animals, static_cast<int>(list.size()) + c.fathers + c.mothers);
    }
}

TEST(MissingParents, EmptyArrayFindsNothing) {
    RunState run = make_run({});
    TestIo t;
    append_missing_parents(run, t.io);
    // Both lines are printed even when there is no record to search.
    EXPECT_EQ(t.console.lines(), (std::vector<std::string>{kNoFathers, kNoMothers}));
    EXPECT_EQ(run.n_animals, 0);
}

TEST(MissingParents, HandsTheLinkingThePositionsALookupWouldGive) {
    // X is missing as father and as mother: both roles link to the father's appended record.
    // "A" is carried twice: the first record wins. Y is missing as a mother only.
    const std::vector<testing::TestAnimal> list = {
        {"A", "X", "X", 2000}, {"A", "0", "0", 2000}, {"B", "A", "Y", 2001},
        {"C", "B", "X", 2002}, {"D", "Z", "A", 2002},
    };
    // The same list is built twice because both routes change their run: one passes links on, the
    // other does without them.
    RunState by_links = make_run(list);
    RunState by_index = make_run(list);
    TestIo t_links, t_index;
    ParentLinks links;
    // Built while the array holds just the five listed records, so the appended ones are not in it
    // yet.
    RecordIndex index = index_records(by_links.animals, by_links.n_animals);
    // Links are indexed by record number, with element 0 unused and 0 for an unknown parent. B's
    // father "A" gives 1, not 2, and D's father Z gives 7.
    append_missing_parents(by_links, t_links.io, index, links);
    // Appended: fathers X (6), Z (7), then mothers X (8), Y (9).
    EXPECT_EQ(links.sire, (std::vector<std::int32_t>{0, 6, 0, 1, 3, 7}));
    // The mother X of records 1 and 4 gives 6, not her own appended record 8; B's mother Y gives
    // 9.
    EXPECT_EQ(links.dam, (std::vector<std::int32_t>{0, 6, 0, 9, 6, 1}));

    // This has to follow the append, since the links point at positions 6 to 9, which exist only
    // from then on.
    find_parents(by_links, t_links.io, links);
    append_missing_parents(by_index, t_index.io);
    find_parents(by_index, t_index.io);
    EXPECT_EQ(t_links.console.bytes(), t_index.console.bytes());
    ASSERT_EQ(by_links.n_animals, by_index.n_animals);
    // The loop runs over all nine records, so the offspring counts of both X records, 6 and 8, are
    // compared too.
    for (int i = 1; i <= by_links.n_animals; ++i) {
        SCOPED_TRACE(i);
        const AnimalRecord& a = by_links.animals[i];
        const AnimalRecord& b = by_index.animals[i];
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.sire, b.sire);
        EXPECT_EQ(a.dam, b.dam);
        EXPECT_EQ(a.n_offspring, b.n_offspring);
        EXPECT_EQ(a.n_offspring_all, b.n_offspring_all);
    }
}

} // namespace
} // namespace tarmelo
