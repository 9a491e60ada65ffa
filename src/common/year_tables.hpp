// The per-year tables of one population: the whole run's, or one subpopulation section's.
// Row t stands for birth year first_year + t - 1; every table starts zero. Column counts that
// do not depend on the run are named here.
#pragma once

#include <cstdint>

#include "common/tables.hpp"

namespace tarmelo {

// cohort_counts: home-bred males, home-bred male parents, imported male parents, then the
// same three for females.
inline constexpr int kCohortCountColumns = 6;
// offspring_stats: mean, standard deviation and maximum of the offspring of the male parents,
// then of the female parents.
inline constexpr int kOffspringStatColumns = 6;
// import_cross_counts: neither parent imported, only the father, only the mother, both.
inline constexpr int kImportCrossColumns = 4;
// litter_counts: litters, distinct sires, then column 2 + s the litters of s members, s = 1 to
// kMaxLitterSize, the last of them also holding every larger litter.
inline constexpr int kMaxLitterSize = 100;
inline constexpr int kLitterColumns = 2 + kMaxLitterSize;
// complete_generation_shares: 1, 2, 3, 4, and 5 or more complete generations.
inline constexpr int kCompletenessShareColumns = 5;
// breeder_counts: animals and parents of each top breeder, then of all other breeders.
constexpr int breeder_count_columns(int n_top_breeders) {
    return 2 * n_top_breeders + 2;
}

struct YearTables {
    Table<std::int32_t> cohort_counts;       // kCohortCountColumns
    Table<float> offspring_stats;            // kOffspringStatColumns
    Table<std::int32_t> import_cross_counts; // kImportCrossColumns
    Table<std::int32_t> litter_counts;       // kLitterColumns
    Table<std::int32_t> father_age_counts;   // n_father_age_classes
    Table<std::int32_t> mother_age_counts;   // n_mother_age_classes
    Table<float> mean_father_age;            // 1 (days, then years)
    Table<float> mean_mother_age;            // 1
    Table<float> mean_gen_equivalent;        // 1
    Table<float> complete_generation_shares; // kCompletenessShareColumns
    Table<std::int32_t> colour_counts;       // n_colours
    Table<std::int32_t> breeder_counts;      // breeder_count_columns(n_top_breeders)

    // The oldest father's and mother's age in whole years: the numbers of age classes.
    int n_father_age_classes = 0;
    int n_mother_age_classes = 0;
    // Mean age of the fathers and of the mothers over all known ages, in years.
    Array1<float> mean_parent_age = Array1<float>(2, 0.0f);
    // The male and the female with most home-bred offspring (record positions).
    int top_male = 0;
    int top_female = 0;
};

} // namespace tarmelo
