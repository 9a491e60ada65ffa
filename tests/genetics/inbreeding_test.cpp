// Inbreeding coefficients: hand-worked pedigrees, the coancestry of two animals, the progress
// lines, and bit-identity of the phase with a literal walk over a sorted linked list.
#include "genetics/inbreeding.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "genetics/descending_set.hpp"
#include "genetics/genetics_fixture.hpp"
#include "genetics/literal_inbreeding.hpp"

namespace tarmelo {
namespace {

using testing::Animal;
using testing::literal_coancestry;
using testing::literal_phase;
using testing::make_run;
using testing::num12;
using testing::random_pedigree;
using testing::TestIo;

std::vector<float> fast_phase(const std::vector<Animal>& list) {
    RunState run = make_run(list);
    TestIo t;
    compute_inbreeding_coefficients(run, t.io);
    std::vector<float> f(list.size() + 1, 0.0f);
    for (int i = 1; i <= run.n_animals; ++i) f[i] = run.animals[i].inbreeding;
    return f;
}

TEST(InbreedingCoefficients, HandWorkedPedigrees) {
    FloatModeGuard guard;
    struct Case {
        const char* name;
        std::vector<Animal> pedigree; // F of the last animal is checked
        float expected;
    };
    const std::vector<Case> cases = {
        {"founder", {{0, 0}}, 0.0f},
        {"one parent unknown, that parent inbred",
         {{0, 0}, {0, 0}, {1, 2}, {1, 2}, {3, 4}, {5, 0}},
         0.0f},
        {"known founder parents", {{0, 0}, {0, 0}, {1, 2}}, 0.0f},
        {"parents full sibs", {{0, 0}, {0, 0}, {1, 2}, {1, 2}, {3, 4}}, 0.25f},
        {"parent mated with its offspring", {{0, 0}, {0, 0}, {1, 2}, {1, 3}}, 0.25f},
        {"half sibs", {{0, 0}, {0, 0}, {0, 0}, {1, 2}, {1, 3}, {4, 5}}, 0.125f},
        // One record as both parents: listed once, both halves go to it.
        {"one founder as both parents", {{0, 0}, {1, 1}}, 0.5f},
        // 0.5 (1 + F(2)) = 0.5 x 1.5
        {"selfed twice", {{0, 0}, {1, 1}, {2, 2}}, 0.75f},
        // Full sibs 3 and 5 apart in record order: each is walked, and 6 = 3 x 5 gets 0.25.
        {"parents full sibs, not neighbours",
         {{0, 0}, {0, 0}, {1, 2}, {0, 0}, {1, 2}, {3, 5}},
         0.25f},
        // Father 3 is the offspring of his mate 1: the parents stand in either order.
        {"offspring mated with its dam", {{0, 0}, {0, 0}, {2, 1}, {3, 1}}, 0.25f},
        // 5, 6 full sibs with F 0.25 (parents 3 x 4 full sibs): a(5, 6) = 0.5 (a(5,3) + a(5,4))
        // = 0.5 (0.75 + 0.75), so F(7) = 0.5 x 0.75.
        {"parents inbred full sibs",
         {{0, 0}, {0, 0}, {1, 2}, {1, 2}, {3, 4}, {3, 4}, {5, 6}},
         0.375f},
        // Cousins: 1/16.
        {"first cousins",
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 2}, {1, 2}, {5, 3}, {6, 4}, {7, 8}},
         0.0625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> f = fast_phase(c.pedigree);
        EXPECT_EQ(f.back(), c.expected);
    }
}

TEST(InbreedingCoefficients, PhaseIsBitIdenticalToLinkedListWalk) {
    FloatModeGuard guard;
    struct Case {
        int n;
        unsigned seed;
        int window;
    };
    const std::vector<Case> cases = {{3000, 1, 40}, {3000, 2, 150}, {4000, 3, 600}, {2500, 4, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        const std::vector<Animal> list = random_pedigree(c.n, c.seed, c.window);
        const std::vector<float> expected = literal_phase(list);
        const std::vector<float> actual = fast_phase(list);
        // The pedigree must be inbred enough that the order of the additions matters.
        ASSERT_GT(*std::max_element(expected.begin(), expected.end()), 0.2f);
        for (int i = 1; i <= c.n; ++i) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(actual[i]),
                      std::bit_cast<std::uint32_t>(expected[i]))
                << "animal " << i << ": " << actual[i] << " vs " << expected[i];
        }
    }
}

TEST(InbreedingCoefficients, AgreeWithTabularMethod) {
    FloatModeGuard guard;
    // The additive relationship matrix row by row in double precision: a(i, j) = (a(s, j) +
    // a(d, j)) / 2 for j < i and a(i, i) = 1 + a(s, d) / 2; then F(i) = a(i, i) - 1.
    const int n = 700;
    const std::vector<Animal> list = random_pedigree(n, 41, 50);
    std::vector<std::vector<double>> a(n + 1, std::vector<double>(n + 1, 0.0));
    auto at = [&](int i, int j) { return i == 0 || j == 0 ? 0.0 : a[i][j]; };
    for (int i = 1; i <= n; ++i) {
        const int s = list[i - 1].sire, d = list[i - 1].dam;
        for (int j = 1; j < i; ++j) a[i][j] = a[j][i] = 0.5 * (at(s, j) + at(d, j));
        a[i][i] = 1.0 + 0.5 * at(s, d);
    }
    const std::vector<float> f = fast_phase(list);
    for (int i = 1; i <= n; ++i) {
        ASSERT_NEAR(f[i], a[i][i] - 1.0, 2e-6) << "animal " << i;
    }
}

TEST(Coancestry, HandWorkedPairs) {
    FloatModeGuard guard;
    // 1, 2 founders; 3, 4 full sibs; 5 = 3 x 4 (F = 0.25); 6 founder.
    const std::vector<Animal> list = {{0, 0}, {0, 0}, {1, 2}, {1, 2}, {3, 4}, {0, 0}};
    ParentTable parents(6);
    Array1<float> f(6, 0.0f);
    for (int j = 1; j <= 6; ++j) parents[j] = {list[j - 1].sire, list[j - 1].dam};
    f[5] = 0.25f;
    struct Case {
        int x, y;
        float expected;
    };
    const std::vector<Case> cases = {
        {3, 4, 0.25f}, // full sibs
        {1, 3, 0.25f}, // parent and offspring
        {1, 2, 0.0f},  // unrelated founders
        {5, 6, 0.0f},  // unrelated to a founder
        {0, 3, 0.0f},  // unknown animal
        {3, 0, 0.0f},
        {5, 5, 0.25f}, // one animal: its own inbreeding
        {3, 3, 0.0f},
        {1, 1, 0.0f}, // founder: parents unknown
        {7, 1, 0.0f}, // outside the table
        // 5 with its parent 3: 0.5 (a(3,3) + a(3,4)) / 2 = 0.5 (1 + 0.5) / 2 = 0.375
        {5, 3, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.y));
        EXPECT_EQ(compute_coancestry(c.x, c.y, 6, parents, f), c.expected);
    }
}

TEST(Coancestry, TwoAnimalFormMatchesLinkedListWalk) {
    FloatModeGuard guard;
    const int n = 1500;
    const std::vector<Animal> list = random_pedigree(n, 11, 60);
    const std::vector<float> f = literal_phase(list);
    std::vector<ParentPair> pairs(static_cast<std::size_t>(n) + 1);
    ParentTable parents(n);
    Array1<float> inbreeding(n);
    for (int j = 1; j <= n; ++j) {
        pairs[j] = {list[j - 1].sire, list[j - 1].dam};
        parents[j] = pairs[j];
        inbreeding[j] = f[j];
    }
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> pick(1, n);
    for (int k = 0; k < 200; ++k) {
        const int x = pick(rng);
        const int y = k % 10 == 0 ? x : pick(rng);
        SCOPED_TRACE(std::to_string(x) + " x " + std::to_string(y));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(compute_coancestry(x, y, n, parents, inbreeding)),
                  std::bit_cast<std::uint32_t>(literal_coancestry(x, y, n, pairs, f)));
    }
}

TEST(DescendingSet, HandsOutLargestFirstOverWideRanges) {
    // Ranges within one word, one summary word and many; members close together and far apart,
    // inserted below and above the current largest, some twice.
    for (const std::uint32_t max_value : {63u, 4000u, 300000u, 2000000u}) {
        SCOPED_TRACE(max_value);
        DescendingSet set(max_value);
        std::set<std::uint32_t> reference;
        std::mt19937 rng(max_value);
        for (int step = 0; step < 20000; ++step) {
            const bool insert = reference.empty() || rng() % 3 != 0;
            if (insert) {
                std::uint32_t v = rng() % (max_value + 1);
                if (rng() % 2 == 0 && !reference.empty()) {
                    const std::uint32_t top = *reference.rbegin(); // just below the largest
                    v = top - std::min<std::uint32_t>(top, rng() % 70);
                }
                set.insert(v);
                reference.insert(v);
            } else {
                ASSERT_FALSE(set.empty());
                ASSERT_EQ(set.pop_max(), *reference.rbegin());
                reference.erase(std::prev(reference.end()));
            }
            ASSERT_EQ(set.empty(), reference.empty());
        }
        while (!reference.empty()) {
            ASSERT_EQ(set.pop_max(), *reference.rbegin());
            reference.erase(std::prev(reference.end()));
        }
        EXPECT_TRUE(set.empty());
        set.insert(0); // usable again once empty
        EXPECT_EQ(set.pop_max(), 0u);
        EXPECT_TRUE(set.empty());
    }
}

TEST(InbreedingCoefficients, ParentNotBeforeOffspringCountsAsUnknown) {
    FloatModeGuard guard;
    // Record 3 names itself and a later record: no walk can follow such numbers.
    const std::vector<Animal> list = {{0, 0}, {0, 0}, {3, 4}, {1, 2}, {0, 0}};
    const std::vector<float> f = fast_phase(list);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(f[i], 0.0f) << i;
}

TEST(InbreedingCoefficients, ProgressLines) {
    struct Case {
        int n_animals;
        bool english;
        std::size_t lines;
        std::string first, last;
    };
    // A text, the number in 12 columns, a blank, a text.
    const auto english = [](int i) {
        return " animal no. " + num12(i) + " inbreeding coefficient estimated";
    };
    const auto dutch = [](int i) {
        return " dier nr " + num12(i) + " inteeltco\353ffici\353nt berekend";
    };
    const std::vector<Case> cases = {
        {10000, true, 49, english(200), english(9800)},
        {10001, true, 20, english(500), english(10000)},
        {25000, true, 49, english(500), english(24500)},
        {25001, false, 25, dutch(1000), dutch(25000)},
        {200, true, 0, "", ""},
        {201, true, 1, english(200), english(200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n_animals);
        RunState run = make_run(std::vector<Animal>(static_cast<std::size_t>(c.n_animals)));
        run.settings.english = c.english;
        TestIo t;
        compute_inbreeding_coefficients(run, t.io);
        const std::vector<std::string> lines = t.console.lines();
        ASSERT_EQ(lines.size(), c.lines);
        if (c.lines == 0) continue;
        EXPECT_EQ(lines.front(), c.first);
        EXPECT_EQ(lines.back(), c.last);
    }
}

} // namespace
} // namespace tarmelo
