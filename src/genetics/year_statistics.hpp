// The per-year counting that the whole population's year loop and every subpopulation section
// share: the cohort routines, parents' age classes and mean ages, colours, top breeders,
// pedigree completeness per year, and the results over all members (oldest parents, mean ages
// in years, the parents with most offspring). Each routine takes the records, the members it
// counts (positions in array order) and the tables it fills, so a section calls the same ones
// with its own members and its own YearTables.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/birth_year_cohorts.hpp"
#include "common/code_classes.hpp"
#include "common/run_data.hpp"
#include "common/year_tables.hpp"

namespace tarmelo {

inline constexpr std::int32_t kUnknownAge = -1;
inline constexpr std::int32_t kDaysPerYear = 365;

// A membership marks record i as a member by membership[i] != 0 (entry 0 unused, so a section
// hands n_animals + 1 entries); the membership of no entries, kEveryRecord, counts every record.
inline constexpr std::span<const std::uint8_t> kEveryRecord{};

// Allocates the year loop's tables with n_years rows, all 0: father_age_counts and
// mother_age_counts (n_father_age_classes and n_mother_age_classes columns, as set in tables),
// cohort_counts, import_cross_counts, offspring_stats, litter_counts, mean_father_age,
// mean_mother_age and colour_counts (n_colours columns).
void allocate_year_loop_tables(YearTables& tables, int n_years, int n_colours);
// mean_gen_equivalent (n_years x 1) and complete_generation_shares, all 0.
void allocate_completeness_tables(YearTables& tables, int n_years);
// breeder_counts (n_years x breeder_count_columns(n_top_breeders)), all 0.
void allocate_breeder_counts(YearTables& tables, int n_years, int n_top_breeders);

// The oldest father's and mother's age over the members, in whole 365-day years (truncated):
// the numbers of age classes, 0 when no age is known (an unknown age is -1).
struct ParentAgeClasses {
    std::int32_t fathers = 0;
    std::int32_t mothers = 0;
};
ParentAgeClasses oldest_parent_classes(const Array1<AnimalRecord>& animals, int n_animals,
                                       std::span<const std::uint8_t> membership);

// Integer sums of the known ages in days (any age but -1, negative ones included) and their
// numbers; 64-bit, so that millions of ages cannot overflow.
struct KnownAgeSums {
    std::int64_t father_days = 0;
    std::int64_t fathers = 0;
    std::int64_t mother_days = 0;
    std::int64_t mothers = 0;
    void add(const AnimalRecord& a);
};

// What one year's counting does besides the age classes and mean ages, which it always does.
// The lookups and scratch space are the caller's, kept for the whole loop.
struct YearCounting {
    bool import_crosses = false; // count_import_crosses into import_cross_counts
    bool colours = false;        // colour_counts through colour_classes
    bool breeders = false;       // breeder_counts through breeder_classes
    bool completeness = false;   // mean_gen_equivalent and complete_generation_shares
    CodeClasses colour_classes;  // colour classes 1 to n_colours - 1
    CodeClasses breeder_classes; // top breeders 1 to n_top_breeders
    int n_top_breeders = 0;
};

// Row t of every table the year's counting fills, from the members of year index t (positions
// in array order): when there are members, count_cohort_parents and count_litters on their
// records in place, and count_import_crosses when asked; for every year the age classes, mean
// ages in days, and, when asked, colours, breeders and completeness. A year without members
// keeps zeros in the cohort tables and gets zeros elsewhere. Throws std::logic_error when a
// table it fills has fewer than t rows or fewer columns than it writes.
void count_year(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members, int t,
                YearCounting& counting, YearTables& tables);

// The single steps of count_year, each writing only the row it is given.
// Age class a (1 to the row's size) holds ages of 365a + 1 to 365a + 365 days.
void count_parent_age_classes(const Array1<AnimalRecord>& animals,
                              std::span<const std::int32_t> members,
                              std::span<std::int32_t> father_classes,
                              std::span<std::int32_t> mother_classes);
// Mean known age in days of the fathers and of the mothers, single precision; a mean without
// a known age is left as it is.
void mean_parent_ages_in_days(const Array1<AnimalRecord>& animals,
                              std::span<const std::int32_t> members, float& mean_father,
                              float& mean_mother);
// Colour classes 1 to row.size() - 1 by name; the last column takes the rest, and falls below 0
// when a colour listed twice counts twice.
void count_colours(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members,
                   const CodeClasses& colour_classes, std::span<std::int32_t> row);
// Animals and parents of each top breeder (columns 2b - 1 and 2b), then the other breeders'
// animals and the year's home-bred parents (cohort_counts columns 2 and 5) minus every top
// breeder's parent, imported ones included, so that the last column can fall below 0.
void count_breeders(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members,
                    const CodeClasses& breeder_classes, int n_top_breeders,
                    std::span<const std::int32_t> cohort_counts_row, std::span<std::int32_t> row);
// Mean gen_equivalent and the shares of 1, 2, 3, 4 and 5 or more complete generations of the
// members, summed in member order in single precision; zeros without members.
void count_completeness(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members,
                        float& mean_gen_equivalent, std::span<float> shares);

// After the year loop, in place: mean_father_age and mean_mother_age from days into years;
// mean_parent_age over every member's known ages (sums in 64-bit integers, quotients in single
// precision; 0 when none is known); top_male and top_female: the first member in array order
// with the largest n_offspring of its sex, 1 (the first record of the whole array) when the
// members hold none of that sex.
void finish_year_statistics(const Array1<AnimalRecord>& animals, int n_animals,
                            std::span<const std::uint8_t> membership, YearTables& tables);

} // namespace tarmelo
