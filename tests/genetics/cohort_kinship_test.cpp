// Kinship means of birth-year cohorts: hand-worked cohorts, the console lines, the parent
// subsets, the subpopulation columns, and agreement of the A v products with the row method.
#include "genetics/cohort_kinship.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "genetics/genetics_fixture.hpp"
#include "genetics/inbreeding_stage.hpp"
#include "genetics/row_method_matrix.hpp"
#include "genetics/subpop_kinship.hpp"

namespace tarmelo {
namespace {

using testing::Animal;
using testing::make_run;
using testing::num12;
using testing::random_pedigree;
using testing::row_method_matrix;
using testing::TestIo;

std::vector<float> row_of(const Table<float>& t, int r) {
    const auto s = t.row(r);
    return {s.begin(), s.end()};
}

// Runs the whole stage on a pedigree and returns the run.
RunState run_stage(const std::vector<Animal>& list, int first_year, int n_years,
                   const std::vector<std::string>& codes = {}, bool english = true) {
    RunState run = make_run(list, first_year, n_years, codes);
    run.settings.english = english;
    TestIo t;
    compute_inbreeding_and_kinship(run, t.io);
    return run;
}

// Founders 1 (male), 2, 3 (females) of no cohort; used by several cases.
const Animal kFounder{0, 0, 0, 1};

TEST(CohortKinship, HandWorkedCohorts) {
    FloatModeGuard guard;
    struct Case {
        const char* name;
        std::vector<Animal> pedigree;
        int first_year, n_years;
        std::vector<std::vector<float>> rows; // expected kinship_per_year, relationship scale
    };
    const std::vector<Case> cases = {
        {"one member", {{0, 0, 2000}}, 2000, 1, {{0, 1, 0, 0, 0, 0}}},
        {"one inbred member: 1 + F on the diagonal",
         {kFounder, kFounder, {1, 2}, {1, 2}, {3, 4, 2000}},
         2000,
         1,
         {{0.25f, 1.25f, 0, 0, 0, 0}}},
        {"one member with one unknown parent",
         {kFounder, {1, 0, 2000}},
         2000,
         1,
         {{0, 1, 0, 0, 0, 0}}},
        {"two unrelated founders", {{0, 0, 2000}, {0, 0, 2000}}, 2000, 1, {{0, 0.5f, 0, 0, 0, 0}}},
        {"two full sibs",
         {kFounder, kFounder, {1, 2, 2000}, {1, 2, 2000}},
         2000,
         1,
         {{0, 0.75f, 0.5f, 0, 0, 0}}},
        // The founder father 1 is in the cohort of his son 3: (1 + 1 + 2 x 0.5) / 4.
        {"father in his son's cohort",
         {{0, 0, 2000, 1, true}, {0, 0, 1999, 2, true}, {1, 2, 2000}},
         1999,
         2,
         {{0, 1, 0, 0, 0, 0}, {0, 0.75f, 0.5f, 0, 0, 0}}},
        {"year without animals inside the span",
         {{0, 0, 2000}, {0, 0, 2002}},
         2000,
         3,
         {{0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}}},
        {"born in no year of the span", {{0, 0, 0}, {0, 0, 1990}}, 2000, 1, {{0, 0, 0, 0, 0, 0}}},
        // 4, 5 full sibs (parents), 6 their half sib (male parent), 7 unrelated (no parent).
        // All: 4 + 2 (0.5 + 0.25 + 0.25) = 6, so 6/16 and (6 - 4)/12.
        // Parents 4, 5, 6: (3 + 2) - 3 over 6. Male parents 4, 6: (2 + 0.5 - 2) / 2.
        {"parent subsets",
         {kFounder,
          {0, 0, 0, 2},
          {0, 0, 0, 2},
          {1, 2, 2000, 1, true},
          {1, 2, 2000, 2, true},
          {1, 3, 2000, 1, true},
          {0, 0, 2000, 1, false}},
         2000,
         1,
         {{0, 0.375f, static_cast<float>(2.0 / 12.0), static_cast<float>(2.0 / 6.0), 0.25f, 0}}},
        {"one parent: no parent columns",
         {kFounder, kFounder, {1, 2, 2000, 1, true}, {1, 2, 2000, 2}},
         2000,
         1,
         {{0, 0.75f, 0.5f, 0, 0, 0}}},
        {"two parents of different sex: only the parent column",
         {kFounder, kFounder, {1, 2, 2000, 1, true}, {1, 2, 2000, 2, true}},
         2000,
         1,
         {{0, 0.75f, 0.5f, 0.5f, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunState run = run_stage(c.pedigree, c.first_year, c.n_years);
        for (int k = 1; k <= c.n_years; ++k) {
            EXPECT_EQ(row_of(run.kinship_per_year, k), c.rows[static_cast<std::size_t>(k - 1)])
                << "year index " << k;
        }
    }
}

TEST(CohortKinship, ConsoleLineForEveryYear) {
    const std::vector<Animal> list = {{0, 0, 2000}, {0, 0, 2002}};
    struct Case {
        bool english;
        std::vector<std::string> lines;
    };
    // The English text ends without a blank, the Dutch one with one; the year follows in 12
    // columns.
    const std::string en = " compute kinships for year";
    const std::string nl = " bereken verwantschappen voor jaar ";
    const std::vector<Case> cases = {
        {true, {en + num12(2000), en + num12(2001), en + num12(2002)}},
        {false, {nl + num12(2000), nl + num12(2001), nl + num12(2002)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        RunState run = make_run(list, 2000, 3);
        run.settings.english = c.english;
        TestIo t;
        compute_cohort_kinships(run, t.io);
        EXPECT_EQ(t.console.lines(), c.lines);
    }
}

TEST(CohortKinship, CohortLargerThanSquareRootOfIntRange) {
    FloatModeGuard guard;
    // 50,000 non-inbred full sibs of founders 1 x 2: c x c and c (c - 1) lie far above 2^31.
    // Every off-diagonal entry is 0.5, so the sum of all entries is c + 0.5 c (c - 1) and
    // column 2 = (1 + 0.5 (c - 1)) / c = 0.5 + 0.5 / c = 0.50001; columns 3 to 6 are 0.5.
    // The first 49,999 are of subpopulation A, the last of B: within A 0.5 (halved 0.25),
    // pair (A, B) 0.5.
    const int c = 50000;
    std::vector<Animal> list = {kFounder, {0, 0, 0, 2}};
    for (int i = 0; i < c; ++i) {
        list.push_back({1, 2, 2000, 1 + i % 2, true, i + 1 < c ? "A" : "B"});
    }
    const RunState run = run_stage(list, 2000, 1, {"A", "B"});
    EXPECT_EQ(row_of(run.kinship_per_year, 1),
              (std::vector<float>{0, static_cast<float>(0.5 + 0.5 / c), 0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(row_of(run.subpop_kinship, 1), (std::vector<float>{0, 0.25f, 0, 0, 0.5f}));
}

TEST(SubpopKinship, CohortColumns) {
    FloatModeGuard guard;
    // 1 (male), 2, 3 founders outside the cohorts. Full sibs are children of 1 x 2, their half
    // sibs children of 1 x 3.
    auto sib = [](const char* code) { return Animal{1, 2, 2000, 1, false, code}; };
    auto half_sib = [](const char* code) { return Animal{1, 3, 2000, 1, false, code}; };
    auto founder = [](const char* code) { return Animal{0, 0, 2000, 1, false, code}; };
    const std::vector<Animal> base = {kFounder, {0, 0, 0, 2}, {0, 0, 0, 2}};
    auto with = [&](std::vector<Animal> cohort) {
        std::vector<Animal> all = base;
        all.insert(all.end(), cohort.begin(), cohort.end());
        return all;
    };
    const float third = static_cast<float>(1.0 / 3.0);
    const float sixth = static_cast<float>(1.0 / 6.0);
    struct Case {
        const char* name;
        std::vector<Animal> pedigree;
        std::vector<std::string> codes;
        std::vector<float> row; // within columns halved, pair columns not
    };
    const std::vector<Case> cases = {
        {"two sibs in the first of two",
         with({sib("A"), sib("A")}),
         {"A", "B"},
         {0, 0.25f, 0, 0, 0}},
        // Pair (1, 2): (0.5 + 0) / (2 x 1).
        {"sibs split, third member unrelated",
         with({sib("A"), sib("B"), founder("A")}),
         {"A", "B"},
         {0, 0, 0, 0, 0.25f}},
        // Three in the lower subpopulation and one in the higher: (0.5 + 0.5 + 0) / 3. Within
        // the three: (3 + 2 x 0.5 - 3) / 6 = 1/6, halved.
        {"three plus one: pair written",
         with({sib("A"), sib("A"), founder("A"), sib("B")}),
         {"A", "B"},
         {0, 0.5f * sixth, 0, 0, third}},
        // One in the lower and three in the higher: the pair stays 0.
        {"one plus three: pair not written",
         with({sib("B"), sib("B"), founder("B"), sib("A")}),
         {"A", "B"},
         {0, 0, 0, 0.5f * sixth, 0}},
        // Pairs (1, 2), (1, 3), (2, 3) in columns 7, 8, 9; only (2, 3) are half sibs.
        {"three subpopulations",
         with({founder("A"), founder("A"), sib("B"), sib("B"), half_sib("C"), half_sib("C")}),
         {"A", "B", "C"},
         {0, 0, 0, 0.25f, 0, 0.25f, 0, 0, 0.25f}},
        // A code listed twice: both hold the same members; pair (1, 2) = (2 + 2 x 0.5) / 4.
        {"code listed twice", with({sib("A"), sib("A")}), {"A", "A"}, {0, 0.25f, 0, 0.25f, 0.75f}},
        // Trailing blanks do not count, a leading blank does: A holds the two sibs only (with
        // the founder " A" its within mean would be 1/6, without "A  " nothing would be written).
        {"unlisted codes",
         with({sib("A  "), sib("A"), founder(" A"), founder("Z")}),
         {"A", "B"},
         {0, 0.25f, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunState run = run_stage(c.pedigree, 2000, 1, c.codes);
        EXPECT_EQ(row_of(run.subpop_kinship, 1), c.row);
    }
}

TEST(SubpopKinship, MeanInbreedingColumnsAndUntouchedTableWithOneSubpopulation) {
    FloatModeGuard guard;
    // 5 and 6 are offspring of full sibs 3 x 4 (F = 0.25), 7 is not inbred.
    const std::vector<Animal> list = {kFounder,
                                      kFounder,
                                      {1, 2},
                                      {1, 2},
                                      {3, 4, 2000, 1, false, "A"},
                                      {3, 4, 2000, 2, false, "A"},
                                      {0, 0, 2000, 1, false, "B"},
                                      {0, 0, 2000, 1, false, "B"}};
    const RunState two = run_stage(list, 2000, 1, {"A", "B"});
    // Within A: 5 and 6 are full sibs with inbred parents: a = 0.5 (a33 + a34) = 0.5 x 1.5 = 0.75.
    EXPECT_EQ(row_of(two.subpop_kinship, 1), (std::vector<float>{0.25f, 0.375f, 0, 0, 0}));

    RunState one = make_run(list, 2000, 1, {"A"});
    one.subpop_kinship(1, 1) = 7.0f;
    TestIo t;
    compute_inbreeding_and_kinship(one, t.io);
    EXPECT_EQ(row_of(one.subpop_kinship, 1), (std::vector<float>{7.0f, 0.0f}));
}

TEST(SubpopKinship, ColumnRulesFromSums) {
    // Three subpopulations with sums chosen so that every column has its own value.
    SubpopCohortSums sums(3);
    sums.members[1] = 2;
    sums.members[2] = 4;
    sums.members[3] = 1;
    sums.inbreeding_sum[1] = 0.5f;
    sums.inbreeding_sum_wide[1] = 0.5;
    sums.inbreeding_sum[2] = 1.0f;
    sums.inbreeding_sum_wide[2] = 1.0;
    sums.inbreeding_sum[3] = 0.75f;
    sums.inbreeding_sum_wide[3] = 0.75;
    sums.relationship_sum(1, 1) = 3.5; // (3.5 - 0.5 - 2) / 2 = 0.5
    sums.relationship_sum(2, 2) = 8.5; // (8.5 - 1 - 4) / 12
    sums.relationship_sum(1, 2) = 2.0; // 2 / 8
    sums.relationship_sum(1, 3) = 0.5; // 0.5 / 2
    sums.relationship_sum(2, 3) = 1.0; // 1 / 4
    std::vector<float> row(9, -1.0f);
    compute_subpop_kinship(sums, row);
    // Subpopulation 3 has one member: its own columns stay; its pairs with 1 and 2 are written.
    EXPECT_EQ(row, (std::vector<float>{0.25f, 0.5f, 0.25f, static_cast<float>(3.5 / 12.0), -1.0f,
                                       -1.0f, 0.25f, 0.25f, 0.25f}));
    struct Case {
        int big_s, s, t, column;
    };
    const std::vector<Case> cases = {{2, 1, 2, 5}, {3, 1, 2, 7},  {3, 1, 3, 8},
                                     {3, 2, 3, 9}, {4, 2, 3, 12}, {4, 3, 4, 14}};
    for (const Case& c : cases) {
        EXPECT_EQ(subpop_pair_column(c.big_s, c.s, c.t), c.column) << c.s << "," << c.t;
    }
}

TEST(CohortKinship, ProductsAgreeWithRowMethod) {
    FloatModeGuard guard;
    for (const unsigned seed : {21u, 22u, 23u}) {
        SCOPED_TRACE(seed);
        const int n = 2000;
        RunState run = make_run(random_pedigree(n, seed, 80));
        TestIo t;
        compute_inbreeding_coefficients(run, t.io);
        Array1<float> f(n);
        for (int j = 1; j <= n; ++j) f[j] = run.animals[j].inbreeding;
        const RelationshipPedigree ped =
            make_relationship_pedigree(parent_table_of(run.animals, n), f);

        // Two random subsets of the records up to 1200, one vector each.
        std::mt19937 rng(seed);
        std::vector<int> members;
        std::vector<int> in_first;
        for (int j = 1; j <= 1200; ++j) {
            if (rng() % 9 != 0) continue;
            members.push_back(j);
            in_first.push_back(rng() % 2 == 0 ? 1 : 0);
        }
        RelationshipProducts products(ped);
        products.gather(members);
        products.start(2);
        for (std::size_t p = 0; p < members.size(); ++p) {
            products.set(members[p], 0, 1.0);         // all
            products.set(members[p], 1, in_first[p]); // subset
        }
        products.multiply();
        double all_all = 0.0, sub_sub = 0.0, sub_all = 0.0;
        for (std::size_t p = 0; p < members.size(); ++p) {
            const double z_all = products.value(members[p], 0);
            const double z_sub = products.value(members[p], 1);
            all_all += z_all;
            sub_sub += in_first[p] * z_sub;
            sub_all += z_sub;
        }

        const auto a = row_method_matrix(run, members);
        double r_all_all = 0.0, r_sub_sub = 0.0, r_sub_all = 0.0;
        for (std::size_t p = 0; p < members.size(); ++p) {
            for (std::size_t q = 0; q < members.size(); ++q) {
                r_all_all += a[p][q];
                r_sub_sub += in_first[p] * in_first[q] * a[p][q];
                r_sub_all += in_first[q] * a[p][q];
            }
        }
        ASSERT_GT(r_all_all, static_cast<double>(members.size()) * 1.5); // well related
        EXPECT_NEAR(all_all, r_all_all, 1e-9 * r_all_all);
        EXPECT_NEAR(sub_sub, r_sub_sub, 1e-9 * r_sub_sub);
        EXPECT_NEAR(sub_all, r_sub_all, 1e-9 * r_sub_all);

        // The same set again, one vector wide: nothing of the first product remains, and the
        // vectors stay zero on the records that were not given (ancestors included).
        products.start(1);
        for (std::size_t p = 0; p < members.size(); ++p) {
            if (in_first[p]) products.set(members[p], 0, 1.0);
        }
        for (int j = 1; j <= n; ++j) {
            if (std::find(members.begin(), members.end(), j) == members.end()) {
                products.set(j, 0, 5.0);
            }
        }
        products.multiply();
        double again = 0.0;
        for (std::size_t p = 0; p < members.size(); ++p) {
            if (in_first[p]) again += products.value(members[p], 0);
        }
        EXPECT_NEAR(again, r_sub_sub, 1e-9 * r_sub_sub);
    }
}

// The stage on a random pedigree with cohorts, parent flags and subpopulations, against the
// means taken from the row-method matrix of every cohort: every column of kinship_per_year and
// of subpop_kinship, for each batch width. Members carry the listed codes and one unlisted code.
void expect_stage_agrees_with_row_method(int n_codes, const std::vector<int>& batch_widths) {
    FloatModeGuard guard;
    const int n = 1800;
    std::vector<std::string> codes;
    for (int s = 0; s < n_codes; ++s) codes.push_back(std::string(1, static_cast<char>('A' + s)));
    std::vector<Animal> list = random_pedigree(n, 31, 120);
    std::mt19937 rng(32);
    for (int i = 0; i < n; ++i) {
        Animal& a = list[static_cast<std::size_t>(i)];
        a.year = i < 200 ? 0 : 2000 + (i - 200) / 400;
        a.parent = rng() % 3 == 0;
        const std::size_t code = rng() % (codes.size() + 1);
        a.subpop = code < codes.size() ? codes[code].c_str() : "Z";
    }
    const int n_years = 4;
    std::vector<RunState> runs;
    for (const int width : batch_widths) {
        runs.push_back(make_run(list, 2000, n_years, codes));
        TestIo t;
        compute_inbreeding_and_kinship(runs.back(), t.io, width);
    }
    const RunState& run = runs.front();

    auto close = [](float actual, double expected) {
        EXPECT_NEAR(actual, expected, 1e-6 * std::max(1.0, std::abs(expected)));
    };
    for (int k = 1; k <= n_years; ++k) {
        SCOPED_TRACE(k);
        std::vector<int> members;
        for (int i = 1; i <= n; ++i) {
            if (run.animals[i].birth_year == 2000 + k - 1) members.push_back(i);
        }
        const auto a = row_method_matrix(run, members);
        // Mean relationship between different members of the subset picked by `in`.
        auto between = [&](auto in) {
            double sum = 0.0, g = 0.0;
            for (std::size_t p = 0; p < members.size(); ++p) {
                if (!in(members[p])) continue;
                g += 1.0;
                for (std::size_t q = 0; q < members.size(); ++q) {
                    if (q != p && in(members[q])) sum += a[p][q];
                }
            }
            return sum / (g * (g - 1.0));
        };
        const auto& animals = run.animals;
        auto any = [](int) { return true; };
        auto parent = [&](int i) { return animals[i].is_parent; };
        auto male = [&](int i) { return animals[i].is_parent && animals[i].sex == 1; };
        auto female = [&](int i) { return animals[i].is_parent && animals[i].sex == 2; };
        // The matrix summed over the members of each pair of codes in one sweep; code 0 is
        // the unlisted one.
        std::vector<int> code_of(members.size(), 0);
        std::vector<double> count(static_cast<std::size_t>(n_codes) + 1, 0.0);
        for (std::size_t p = 0; p < members.size(); ++p) {
            for (int s = 1; s <= n_codes; ++s) {
                if (animals[members[p]].subpopulation ==
                    codes[static_cast<std::size_t>(s - 1)].c_str())
                    code_of[p] = s;
            }
            count[static_cast<std::size_t>(code_of[p])] += 1.0;
        }
        Table<double> sum(n_codes, n_codes);
        std::vector<double> diagonal(static_cast<std::size_t>(n_codes) + 1, 0.0);
        for (std::size_t p = 0; p < members.size(); ++p) {
            if (code_of[p] == 0) continue;
            diagonal[static_cast<std::size_t>(code_of[p])] += a[p][p];
            for (std::size_t q = 0; q < members.size(); ++q) {
                if (code_of[q] != 0) sum(code_of[p], code_of[q]) += a[p][q];
            }
        }
        std::vector<double> within(static_cast<std::size_t>(n_codes) + 1);
        Table<double> pairs(n_codes, n_codes);
        for (int s = 1; s <= n_codes; ++s) {
            const double n_s = count[static_cast<std::size_t>(s)];
            within[static_cast<std::size_t>(s)] =
                0.5 * (sum(s, s) - diagonal[static_cast<std::size_t>(s)]) / (n_s * (n_s - 1.0));
            for (int u = s + 1; u <= n_codes; ++u)
                pairs(s, u) = sum(s, u) / (n_s * count[static_cast<std::size_t>(u)]);
        }
        for (std::size_t w = 0; w < runs.size(); ++w) {
            SCOPED_TRACE("batch width " + std::to_string(batch_widths[w]));
            const RunState& r = runs[w];
            close(r.kinship_per_year(k, 3), between(any));
            close(r.kinship_per_year(k, 4), between(parent));
            close(r.kinship_per_year(k, 5), between(male));
            close(r.kinship_per_year(k, 6), between(female));
            for (int s = 1; s <= n_codes; ++s) {
                SCOPED_TRACE("subpopulation " + codes[static_cast<std::size_t>(s - 1)]);
                close(r.subpop_kinship(k, 2 * s), within[static_cast<std::size_t>(s)]);
                for (int u = s + 1; u <= n_codes; ++u) {
                    SCOPED_TRACE("pair with " + codes[static_cast<std::size_t>(u - 1)]);
                    close(r.subpop_kinship(k, subpop_pair_column(n_codes, s, u)), pairs(s, u));
                }
            }
            EXPECT_GT(r.kinship_per_year(k, 3), 0.05f); // the cohorts are related
        }
    }
}

TEST(CohortKinship, StageAgreesWithRowMethodMeans) {
    expect_stage_agrees_with_row_method(3, {kBatchWidthFromBudget});
}

// Fourteen subpopulations need 18 vectors a year: several batches with a width of 4, and every
// batch must still form A v over the whole cohort.
TEST(CohortKinship, ManySubpopulationsAgreeWithRowMethodInEveryBatchWidth) {
    expect_stage_agrees_with_row_method(14, {4, 1, kBatchWidthFromBudget});
}

TEST(CohortKinship, BatchWidthFollowsTheMemoryBudget) {
    struct Case {
        std::size_t records;
        int wanted;
        std::size_t budget;
        int width;
    };
    const std::vector<Case> cases = {
        {1000, 10, 80000, 10},     // all fit
        {1000, 10, 40000, 5},      // half of them
        {1000000, 10, 1000, 1},    // never fewer than one
        {0, 3, 0, 1},              // an empty set
        {1000, 200, 8000000, 200}, // a hundred subpopulations and more
    };
    for (const Case& c : cases) {
        EXPECT_EQ(batch_width_for(c.records, c.wanted, c.budget), c.width)
            << c.records << " records, " << c.wanted << " vectors, budget " << c.budget;
    }
}

} // namespace
} // namespace tarmelo
