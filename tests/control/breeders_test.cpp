// The breeder list and the choice of the top breeders: order of first appearance, exact name
// comparison, the recent-animal threshold, ties, console lines and the reordered list.
#include "control/breeders.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pedigree_builder.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::TestAnimal;

std::vector<std::string> names_of(const Array1<BreederText>& names) {
    std::vector<std::string> out;
    for (const BreederText& b : names) out.emplace_back(b.trimmed());
    return out;
}

class ChooseBreeders : public ::testing::Test {
protected:
    void SetUp() override {
        run.settings.english = true;
        run.settings.has_breeder = true;
        run.first_year = 2000;
        run.last_year = 2020;
        run.n_years = 21;
    }
    void add(const std::string& breeder, int year, int count = 1) {
        for (int k = 0; k < count; ++k) records.push_back({.year = year, .breeder = breeder});
    }
    // The records added so far become the run's animals; the settings and year axis stay.
    void load() {
        RunState loaded = testing::make_run(records);
        run.animals = std::move(loaded.animals);
        run.n_animals = loaded.n_animals;
    }
    void run_it() {
        load();
        choose_breeders(run, test_io.io);
    }

    std::vector<TestAnimal> records;
    RunState run;
    testing::TestIo test_io;
    StringSink& console = test_io.console;
};

TEST_F(ChooseBreeders, WithoutABreederColumnThereIsOneDummyBreeder) {
    run.settings.has_breeder = false;
    add("Ann", 2020);
    run_it();
    EXPECT_EQ(names_of(run.breeder_names), (std::vector<std::string>{"geen fokkers"}));
    EXPECT_EQ(run.n_top_breeders, 0);
    EXPECT_EQ(run.year_tables.breeder_counts.rows(), 21);
    EXPECT_EQ(run.year_tables.breeder_counts.cols(), 2);
    EXPECT_EQ(console.bytes(), "");
}

TEST_F(ChooseBreeders, FewBreedersAreAllTopBreedersByRecentAnimals) {
    // Recent means born after 2010. Names differing in case or by a leading blank differ.
    add("Ann", 2015);
    add("bob", 2011, 3);
    add("", 2020, 4); // blank: no breeder
    add(" Ann", 2020, 3);
    add("Bob", 2010, 2); // 2010 is not recent
    add("Eve", 0);
    add("bob   ", 2000); // trailing blanks: the same breeder as "bob"
    run_it();
    // bob 3 and " Ann" 3 tie (bob first in list order); Bob 0 and Eve 0 tie likewise.
    EXPECT_EQ(names_of(run.breeder_names),
              (std::vector<std::string>{"bob", " Ann", "Ann", "Bob", "Eve"}));
    EXPECT_EQ(run.n_top_breeders, 5);
    EXPECT_EQ(run.year_tables.breeder_counts.rows(), 21);
    EXPECT_EQ(run.year_tables.breeder_counts.cols(), 12);
    const std::vector<std::string> expected = {
        " breeders list made",
        num12(5) + "  different breeders found",
        " Number of top breeders " + num12(5),
        num12(1) + num12(2),
        num12(2) + num12(3),
        num12(3) + num12(1),
        num12(4) + num12(4),
        num12(5) + num12(5),
    };
    EXPECT_EQ(console.lines(), expected);
}

TEST_F(ChooseBreeders, DutchLinesAndABlankBreederColumn) {
    run.settings.english = false;
    add("", 2020, 3);
    run_it();
    EXPECT_TRUE(run.breeder_names.empty());
    EXPECT_EQ(run.n_top_breeders, 0);
    EXPECT_EQ(run.year_tables.breeder_counts.cols(), 2);
    const std::vector<std::string> expected = {
        " fokkerlijst samengesteld",
        num12(0) + "  verschillende fokkers gevonden",
        " aantal topfokkers " + num12(0),
    };
    EXPECT_EQ(console.lines(), expected);
}

TEST_F(ChooseBreeders, ProgressLineBeforeEveryHundredthRecord) {
    // 250 records of 250 distinct breeders: the lines come before records 100 and 200 and
    // show the breeders of the records before them.
    for (int i = 1; i <= 250; ++i) add("B" + std::to_string(i), 2020);
    run_it();
    const std::vector<std::string> lines = console.lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], " breeder of " + num12(100) + "  read, N breeder = " + num12(99));
    EXPECT_EQ(lines[1], " breeder of " + num12(200) + "  read, N breeder = " + num12(199));
    EXPECT_EQ(lines[2], " breeders list made");
    EXPECT_EQ(lines[3], num12(250) + "  different breeders found");
    EXPECT_EQ(run.n_top_breeders, 10); // none has more than 250 recent animals
}

TEST_F(ChooseBreeders, ProgressIntervalFollowsTheNumberOfRecords) {
    // A line before records C, 2C, ... up to the last record: n / C lines.
    struct Case {
        int records;
        int interval;
        std::size_t progress_lines;
    };
    const Case cases[] = {{4000, 100, 40},   {4001, 500, 8},    {10000, 500, 20},
                          {10001, 1000, 10}, {25000, 1000, 25}, {25001, 5000, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        records.clear();
        console.clear();
        add("", 2020, c.records); // blank breeders: no entry, so the count stays 0
        run_it();
        const std::vector<std::string> lines = console.lines();
        ASSERT_EQ(lines.size(), c.progress_lines + 3);
        EXPECT_EQ(lines[0], " breeder of " + num12(c.interval) + "  read, N breeder = " + num12(0));
        EXPECT_EQ(lines[c.progress_lines - 1],
                  " breeder of " + num12(c.interval * static_cast<int>(c.progress_lines)) +
                      "  read, N breeder = " + num12(0));
        EXPECT_EQ(lines[c.progress_lines], " breeders list made");
    }
}

TEST_F(ChooseBreeders, TopBreederThresholdAmongFortyBreeders) {
    struct Case {
        int qualifying;  // the last ones of the 40 breeders
        int recent_each; // their recent animals; the others have one
        int n_top;
    };
    const Case cases[] = {{3, 251, 10}, {12, 251, 12}, {35, 251, 30}, {12, 250, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.qualifying) + " x " + std::to_string(c.recent_each));
        records.clear();
        console.clear();
        Array1<BreederText> names(40);
        for (int b = 1; b <= 40; ++b) {
            names[b] = "F" + std::to_string(b);
            add("F" + std::to_string(b), 2020, b > 40 - c.qualifying ? c.recent_each : 1);
        }
        load();
        const std::int32_t n_top =
            select_top_breeders(names, run.animals, run.n_animals, 2020, true, console);
        EXPECT_EQ(n_top, c.n_top);
        // Chosen: the heavy breeders in list order, then light ones (tied at 1) in list
        // order; the unchosen follow in list order.
        const int first_heavy = 40 - c.qualifying + 1;
        std::vector<int> ranking;
        for (int b = first_heavy; b <= 40; ++b) ranking.push_back(b);
        for (int b = 1; b < first_heavy; ++b) ranking.push_back(b);
        std::vector<bool> chosen(41, false);
        std::vector<std::string> expected;
        for (int l = 0; l < c.n_top; ++l) {
            chosen[static_cast<std::size_t>(ranking[static_cast<std::size_t>(l)])] = true;
            expected.push_back("F" + std::to_string(ranking[static_cast<std::size_t>(l)]));
        }
        for (int b = 1; b <= 40; ++b) {
            if (!chosen[static_cast<std::size_t>(b)]) expected.push_back("F" + std::to_string(b));
        }
        EXPECT_EQ(names_of(names), expected);
        const std::vector<std::string> lines = console.lines();
        ASSERT_EQ(lines.size(), 1u + static_cast<std::size_t>(c.n_top));
        EXPECT_EQ(lines[0], " Number of top breeders " + num12(c.n_top));
        EXPECT_EQ(lines[1], num12(1) + num12(first_heavy));
    }
}

TEST_F(ChooseBreeders, BirthYearZeroIsRecentOnlyBelowYearTen) {
    struct Case {
        int last_year;
        std::vector<std::string> order;
    };
    const Case cases[] = {{9, {"B", "A"}}, {10, {"A", "B"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_year);
        records.clear();
        add("A", c.last_year);
        add("B", 0, 2);
        load();
        Array1<BreederText> names(2);
        names[1] = "A";
        names[2] = "B";
        EXPECT_EQ(
            select_top_breeders(names, run.animals, run.n_animals, c.last_year, true, console), 2);
        EXPECT_EQ(names_of(names), c.order);
    }
}

} // namespace
} // namespace tarmelo
