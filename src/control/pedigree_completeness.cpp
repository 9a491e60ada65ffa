// Pedigree completeness in one pass over the pedigree, then the shared per-year counting over
// each birth year's records in array order, so each year's sum is taken in the order of its
// records.
#include "control/pedigree_completeness.hpp"

#include <algorithm>
#include <cstdint>

#include "genetics/year_statistics.hpp"

namespace tarmelo {

namespace {

// One forward pass is enough because parents stand before their offspring: the values read from a
// parent were already set earlier in the same loop. An offspring placed before its parent would
// pick up whatever that record held before.
void give_completeness(Array1<AnimalRecord>& animals, int n) {
    // Folds every position outside 1 to n into 0, so the tests below need only compare with 0 and
    // no lookup leaves the records.
    auto parent = [n](std::int32_t p) { return p >= 1 && p <= n ? p : 0; };
    constexpr int kAhead = 16;
    for (int i = 1; i <= n; ++i) {
        if (i + kAhead <= n) {
            // The parents' values lie anywhere in the array: asked for some records ahead.
            const AnimalRecord& later = animals[i + kAhead];
            for (const std::int32_t p : {parent(later.sire), parent(later.dam)}) {
#if defined(__GNUC__) || defined(__clang__)
                if (p != 0) __builtin_prefetch(&animals[p].gen_equivalent);
#endif
            }
        }
        AnimalRecord& a = animals[i];
        a.gen_equivalent = 0.0f;
        a.complete_generations = 0;
        const std::int32_t s = parent(a.sire);
        const std::int32_t d = parent(a.dam);
        // With a sire at 1.0 and a dam at 0, this gives 0.5 + 0.5 = 1.0 and the dam's line raises
        // it to 1.5. The sums are in single precision, so regrouping the terms could change the
        // last digits.
        if (s != 0) a.gen_equivalent = 0.5f + 0.5f * animals[s].gen_equivalent;
        if (d != 0) a.gen_equivalent = 0.5f + a.gen_equivalent + 0.5f * animals[d].gen_equivalent;
        if (s != 0 && d != 0) {
            // Parents with 2 and 0 complete generations give 1: the shallower side sets the limit.
            a.complete_generations =
                std::min(animals[s].complete_generations, animals[d].complete_generations) + 1;
        }
    }
}

} // namespace

void compute_pedigree_completeness(Array1<AnimalRecord>& animals, int n_animals,
                                   const BirthYearCohorts& cohorts, int first_year, int last_year,
                                   Table<float>& mean_gen_equivalent,
                                   Table<float>& complete_generation_shares) {
    const int n = record_count(n_animals);
    give_completeness(animals, n);
    const int n_years = cohorts.n_years();
    // The animals' own values are already written by now; only the tables are left as they were.
    if (last_year < first_year || n_years <= 0) return;
    static constexpr const char* kRoutine = "compute_pedigree_completeness";
    // Both shapes are checked before the loop, so a table that is too small stops the work before
    // any row is filled.
    check_table_shape(mean_gen_equivalent, n_years, 1, kRoutine, "mean_gen_equivalent");
    check_table_shape(complete_generation_shares, n_years, kCompletenessShareColumns, kRoutine,
                      "complete_generation_shares");
    for (int t = 1; t <= n_years; ++t) {
        count_completeness(animals, cohorts.members(t), mean_gen_equivalent(t, 1),
                           complete_generation_shares.row(t));
    }
}

void compute_pedigree_completeness(Array1<AnimalRecord>& animals, int n_animals, int n_years,
                                   int first_year, int last_year, Table<float>& mean_gen_equivalent,
                                   Table<float>& complete_generation_shares) {
    // These buckets last only for this call.
    const BirthYearCohorts cohorts(animals, n_animals, first_year, n_years);
    compute_pedigree_completeness(animals, n_animals, cohorts, first_year, last_year,
                                  mean_gen_equivalent, complete_generation_shares);
}

} // namespace tarmelo
