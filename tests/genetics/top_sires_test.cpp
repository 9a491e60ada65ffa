// Top sires per birth year: distinct fathers, the top sire with its tie rule, the shares of
// the ten most used fathers, and the per-year console line.
#include "genetics/top_sires.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/float_mode.hpp"
#include "support/test_io.hpp"
#include "support/pedigree_builder.hpp"

namespace tarmelo {
namespace {

class TopSires : public ::testing::Test {
protected:
    // Founders 1 to 30 (year 0), then the offspring added by the tests.
    void SetUp() override {
        for (int i = 1; i <= 30; ++i) add(0, 0);
    }
    void add(int year, int sire, bool imported = false) {
        AnimalRecord r;
        r.birth_year = year;
        r.sire = sire;
        r.imported = imported;
        records.push_back(r);
    }
    void add_many(int year, int sire, int count) {
        for (int k = 0; k < count; ++k) add(year, sire);
    }
    void run_it(int first_year, int n_years, bool english = true) {
        run.settings.english = english;
        testing::load_records(run, records, first_year, n_years);
        run.sires_per_year.allocate(n_years, 1);
        run.top_sire.allocate(n_years, 1);
        run.top_sire_share.allocate(n_years, 10);
        compute_top_sires(run, io);
    }
    std::vector<float> shares(int t) {
        auto row = run.top_sire_share.row(t);
        return {row.begin(), row.end()};
    }

    FloatModeGuard guard;
    std::vector<AnimalRecord> records;
    RunState run;
    testing::TestIo test_io;
    StringSink& console = test_io.console;
    RunIo& io = test_io.io;
};

TEST_F(TopSires, TiedFathersGiveTheHighestRecordNumber) {
    add_many(2000, 10, 5);
    add_many(2000, 20, 5);
    run_it(2000, 1);
    EXPECT_EQ(run.sires_per_year(1, 1), 2);
    EXPECT_EQ(run.top_sire(1, 1), 20);
    EXPECT_EQ(shares(1), (std::vector<float>{0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TopSires, SharesLeaveOutOffspringOfUnknownFathers) {
    // Fathers 3, 7 and 5 with 6, 3 and 1 offspring, two further offspring of unknown father:
    // divisor 10, not 12. One offspring of father 7 is imported and counts like the others.
    add_many(2001, 3, 6);
    add_many(2001, 7, 2);
    add(2001, 7, true);
    add(2001, 5);
    add_many(2001, 0, 2);
    run_it(2001, 1);
    EXPECT_EQ(run.sires_per_year(1, 1), 3);
    EXPECT_EQ(run.top_sire(1, 1), 3);
    EXPECT_EQ(shares(1), (std::vector<float>{0.6f, 0.3f, 0.1f, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TopSires, OnlyTenSharesOfTwelveFathers) {
    // Fathers 1 to 12; father f has f offspring: 78 in all. The ten largest are 12 down to 3.
    for (int f = 1; f <= 12; ++f) add_many(1990, f, f);
    run_it(1990, 1);
    EXPECT_EQ(run.sires_per_year(1, 1), 12);
    EXPECT_EQ(run.top_sire(1, 1), 12);
    std::vector<float> expected;
    for (int f = 12; f >= 3; --f) expected.push_back(static_cast<float>(f) / 78.0f);
    EXPECT_EQ(shares(1), expected);
}

TEST_F(TopSires, YearsWithoutKnownFathersHaveNoTopSire) {
    add_many(2010, 4, 2);
    add_many(2012, 0, 3); // 2011 has no animals, 2012 none with a known father
    run_it(2010, 3);
    for (int t = 2; t <= 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(run.sires_per_year(t, 1), 0);
        EXPECT_EQ(run.top_sire(t, 1), 0);
        EXPECT_EQ(shares(t), std::vector<float>(10, 0.0f));
    }
    EXPECT_EQ(run.top_sire(1, 1), 4);
    EXPECT_EQ(shares(1)[0], 1.0f);
}

TEST_F(TopSires, MatchesTheRepeatedScanOfAllRecords) {
    // Random years and fathers, many ties; compared with the per-year scan that takes the
    // largest remaining father each time and picks the shares by first maximum.
    std::mt19937 rng(11);
    for (int k = 0; k < 1500; ++k) {
        const int year = std::uniform_int_distribution<int>(1999, 2006)(rng); // 1999: off the axis
        const int n = static_cast<int>(records.size());
        const int sire = std::uniform_int_distribution<int>(0, 3)(rng) == 0
                             ? 0
                             : std::uniform_int_distribution<int>(1, std::min(n, 200))(rng);
        add(year, sire, k % 7 == 0);
    }
    run_it(2000, 7);
    const int n = run.n_animals;
    for (int t = 1; t <= 7; ++t) {
        SCOPED_TRACE(t);
        std::vector<bool> open(static_cast<std::size_t>(n) + 1);
        int w = 0;
        for (int i = 1; i <= n; ++i) {
            open[static_cast<std::size_t>(i)] = run.animals[i].birth_year == 1999 + t;
            if (open[static_cast<std::size_t>(i)] && run.animals[i].sire != 0) ++w;
        }
        std::vector<int> father(static_cast<std::size_t>(n), 0),
            count(static_cast<std::size_t>(n), 0);
        int fathers = 0;
        for (int j = 1; j <= w; ++j) {
            int p = 0;
            for (int i = 1; i <= n; ++i) {
                if (open[static_cast<std::size_t>(i)]) p = std::max(p, run.animals[i].sire);
            }
            if (p == 0) break;
            ++fathers;
            father[static_cast<std::size_t>(j - 1)] = p;
            for (int i = 1; i <= n; ++i) {
                if (open[static_cast<std::size_t>(i)] && run.animals[i].sire == p) {
                    ++count[static_cast<std::size_t>(j - 1)];
                    open[static_cast<std::size_t>(i)] = false;
                }
            }
        }
        auto first_max = [&] {
            return static_cast<std::size_t>(std::max_element(count.begin(), count.end()) -
                                            count.begin());
        };
        EXPECT_EQ(run.sires_per_year(t, 1), fathers);
        EXPECT_EQ(run.top_sire(t, 1), father[first_max()]);
        std::vector<float> expected(10, 0.0f);
        for (int k = 1; k <= std::min(10, fathers); ++k) {
            const std::size_t j = first_max();
            expected[static_cast<std::size_t>(k - 1)] =
                static_cast<float>(count[j]) / static_cast<float>(w);
            count[j] = 0;
        }
        EXPECT_EQ(shares(t), expected);
    }
}

TEST_F(TopSires, ConsoleLinePerYearInBothLanguages) {
    add(2000, 1);
    run_it(1999, 2, true);
    EXPECT_EQ(console.bytes(), " compute contribution topsires for year        1999\r\n"
                               " compute contribution topsires for year        2000\r\n");
    console.clear();
    run_it(1999, 1, false);
    EXPECT_EQ(console.bytes(), " bereken aandeel dominante mannetjes voor jaar         1999\r\n");
}

} // namespace
} // namespace tarmelo
