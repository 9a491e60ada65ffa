// The per-year counting shared by the year loop and the subpopulation sections. Every routine
// touches only the members it is handed; colours and breeders are found through the one
// code-to-class lookup, so a name listed twice counts in both of its columns.
#include "genetics/year_statistics.hpp"

#include <algorithm>
#include <limits>

#include "common/padded_text_map.hpp"
#include "genetics/cohort_counts.hpp"

namespace tarmelo {

namespace {

// Floating-point twin of kDaysPerYear: means are divided by this one to keep their fraction, while
// the age classes rely on the integer one to truncate.
constexpr float kDaysPerYearReal = 365.0f;

// Ages up to 365 days, the unknown age -1 among them, fall in no class. The early return also
// keeps a at 1 or more, so a - 1 cannot wrap around. Age 366 gives 365 / 365 = 1 and 730 gives 729
// / 365 = 1, both class 1; 731 gives class 2. Ages beyond the last class, or any age with an empty
// row, are dropped.
void count_age_class(std::span<std::int32_t> classes, std::int32_t age) {
    if (age <= kDaysPerYear) return;
    const auto a = static_cast<std::size_t>((age - 1) / kDaysPerYear);
    if (a <= classes.size()) ++classes[a - 1];
}

// The sum stays an exact integer until this single conversion, so rounding does not build up over
// the additions. A count of 0 gives 0 instead of a division by zero.
float mean_or_zero(std::int64_t sum, std::int64_t count) {
    return count == 0 ? 0.0f : static_cast<float>(sum) / static_cast<float>(count);
}

// An empty membership accepts every record, whereas one that is too short treats the records past
// its end as non-members instead of reading beyond it.
bool is_member(std::span<const std::uint8_t> membership, int i) {
    if (membership.empty()) return true;
    return static_cast<std::size_t>(i) < membership.size() &&
           membership[static_cast<std::size_t>(i)] != 0;
}

// The cohort routines of one non-empty cohort, reading the members' records in place.
void count_cohort(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members, int t,
                  const YearCounting& counting, YearTables& tables) {
    // This row must be filled before count_breeders runs for the same year, which reads the
    // home-bred parents from it.
    count_cohort_parents(animals, members, tables.cohort_counts.row(t),
                         tables.offspring_stats.row(t));
    if (counting.import_crosses) {
        count_import_crosses(animals, members, tables.import_cross_counts.row(t));
    }
    count_litters(animals, members, tables.litter_counts.row(t));
}

} // namespace

void allocate_year_loop_tables(YearTables& tables, int n_years, int n_colours) {
    // The numbers of age classes are read from tables, so they have to be set before this call.
    // With 0 classes the table has no columns, a case count_year handles separately.
    tables.father_age_counts.allocate(n_years, tables.n_father_age_classes);
    tables.mother_age_counts.allocate(n_years, tables.n_mother_age_classes);
    tables.cohort_counts.allocate(n_years, kCohortCountColumns);
    tables.import_cross_counts.allocate(n_years, kImportCrossColumns);
    tables.offspring_stats.allocate(n_years, kOffspringStatColumns);
    tables.litter_counts.allocate(n_years, kLitterColumns);
    tables.mean_father_age.allocate(n_years, 1);
    tables.mean_mother_age.allocate(n_years, 1);
    tables.colour_counts.allocate(n_years, n_colours);
}

void allocate_completeness_tables(YearTables& tables, int n_years) {
    tables.mean_gen_equivalent.allocate(n_years, 1);
    tables.complete_generation_shares.allocate(n_years, kCompletenessShareColumns);
}

void allocate_breeder_counts(YearTables& tables, int n_years, int n_top_breeders) {
    // count_breeders writes entries 0 to 2n + 1 of a row: a pair for each of the n top breeders
    // and one closing pair for the rest.
    tables.breeder_counts.allocate(n_years, breeder_count_columns(n_top_breeders));
}

ParentAgeClasses oldest_parent_classes(const Array1<AnimalRecord>& animals, int n_animals,
                                       std::span<const std::uint8_t> membership) {
    // The largest age among the members themselves: members whose every known age is a year
    // or more below zero (born well before their parents) give a negative count, while members
    // with an unknown age (-1) give 0; without members there is no age, 0.
    std::int32_t oldest_father = std::numeric_limits<std::int32_t>::min();
    // Starting from the smallest integer lets the first member's age replace it, even a negative
    // one; a start at 0 would hide negative ages.
    std::int32_t oldest_mother = std::numeric_limits<std::int32_t>::min();
    bool any = false;
    const int n = record_count(n_animals);
    for (int i = 1; i <= n; ++i) {
        if (!is_member(membership, i)) continue;
        any = true;
        oldest_father = std::max(oldest_father, animals[i].sire_age_days);
        oldest_mother = std::max(oldest_mother, animals[i].dam_age_days);
    }
    // Without members the starting values would survive and give a huge negative number of
    // classes; -1 / 365 truncates to 0 instead.
    if (!any) oldest_father = oldest_mother = kUnknownAge;
    // The quotient is never smaller than the class count_age_class gives the same positive age:
    // 1095 days gives 3 here and class 2 there, 1096 gives 3 in both. A row with this many columns
    // therefore has room for every member's age.
    return {oldest_father / kDaysPerYear, oldest_mother / kDaysPerYear};
}

// Father and mother are handled separately, so an animal with one known parent age still
// contributes that one, and the two means can rest on different numbers of animals.
void KnownAgeSums::add(const AnimalRecord& a) {
    if (a.sire_age_days != kUnknownAge) {
        father_days += a.sire_age_days;
        ++fathers;
    }
    if (a.dam_age_days != kUnknownAge) {
        mother_days += a.dam_age_days;
        ++mothers;
    }
}

void count_parent_age_classes(const Array1<AnimalRecord>& animals,
                              std::span<const std::int32_t> members,
                              std::span<std::int32_t> father_classes,
                              std::span<std::int32_t> mother_classes) {
    // The row totals can be smaller than the number of members, because unknown ages and ages up
    // to 365 days are not counted.
    for (const std::int32_t i : members) {
        count_age_class(father_classes, animals[i].sire_age_days);
        count_age_class(mother_classes, animals[i].dam_age_days);
    }
}

void mean_parent_ages_in_days(const Array1<AnimalRecord>& animals,
                              std::span<const std::int32_t> members, float& mean_father,
                              float& mean_mother) {
    KnownAgeSums sums;
    for (const std::int32_t i : members) sums.add(animals[i]);
    // The caller's value is left alone when no age is known. In the year loop it is the 0 from the
    // allocation, which finish_year_statistics can divide without harm.
    if (sums.fathers > 0) mean_father = mean_or_zero(sums.father_days, sums.fathers);
    if (sums.mothers > 0) mean_mother = mean_or_zero(sums.mother_days, sums.mothers);
}

void count_colours(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members,
                   const CodeClasses& colour_classes, std::span<std::int32_t> row) {
    // Without columns there is no last one for the remainder, and row.back() below would be
    // invalid.
    if (row.empty()) return;
    std::fill(row.begin(), row.end(), 0);
    std::int64_t classified = 0;
    ClassMemo<ColourText::width> memo(colour_classes);
    for (const std::int32_t i : members) {
        for (const int c : memo.classes_of(animals[i].colour)) {
            // The last column is reserved for the remainder, so a class number equal to the row's
            // size is skipped as well. A skipped animal is not added to classified and so ends up
            // in that remainder.
            if (c < 1 || static_cast<std::size_t>(c) >= row.size()) continue;
            ++row[static_cast<std::size_t>(c - 1)];
            ++classified;
        }
    }
    // With 10 members of which 7 fell in a class, the last column gets 3. If all 10 had a colour
    // listed twice, classified would be 20 and the column -10.
    row.back() = static_cast<std::int32_t>(static_cast<std::int64_t>(members.size()) - classified);
}

void count_breeders(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members,
                    const CodeClasses& breeder_classes, int n_top_breeders,
                    std::span<const std::int32_t> cohort_counts_row, std::span<std::int32_t> row) {
    const int n = std::max(n_top_breeders, 0);
    // Both sizes are checked before the row is cleared, so a wrong size leaves it unchanged.
    check_row_size(row, static_cast<std::size_t>(breeder_count_columns(n)), "count_breeders");
    check_row_size(cohort_counts_row, kCohortCountColumns, "count_breeders");
    std::fill(row.begin(), row.end(), 0);
    std::int64_t top_animals = 0, top_parents = 0;
    ClassMemo<BreederText::width> memo(breeder_classes);
    for (const std::int32_t i : members) {
        const AnimalRecord& a = animals[i];
        for (const int b : memo.classes_of(a.breeder)) {
            if (b < 1 || b > n) continue;
            // Breeder b owns the entries 2b - 2 and 2b - 1, counted from 0: breeder 3 uses entries
            // 4 and 5. A parent is counted in both, so the second number is a part of the first.
            ++row[static_cast<std::size_t>(2 * b - 2)];
            ++top_animals;
            if (a.is_parent) {
                ++row[static_cast<std::size_t>(2 * b - 1)];
                ++top_parents;
            }
        }
    }
    // Entries 1 and 4 are columns 2 and 5 of the year's cohort counts. Each is widened before the
    // addition, so that the sum cannot overflow 32 bits.
    const std::int64_t home_bred_parents =
        std::int64_t{cohort_counts_row[1]} + std::int64_t{cohort_counts_row[4]};
    // With no top breeders these are entries 0 and 1, and they hold all members and all home-bred
    // parents.
    row[static_cast<std::size_t>(2 * n)] =
        static_cast<std::int32_t>(static_cast<std::int64_t>(members.size()) - top_animals);
    row[static_cast<std::size_t>(2 * n + 1)] =
        static_cast<std::int32_t>(home_bred_parents - top_parents);
}

void count_completeness(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members,
                        float& mean_gen_equivalent, std::span<float> shares) {
    check_row_size(shares, kCompletenessShareColumns, "count_completeness");
    float sum = 0.0f;
    std::int32_t with_generations[kCompletenessShareColumns] = {};
    for (const std::int32_t i : members) {
        const AnimalRecord& a = animals[i];
        // Single-precision addition depends on the order of the terms, so visiting the members in
        // another order can change the last digits of the mean.
        sum += a.gen_equivalent;
        // Higher numbers are capped into the last column: 7 complete generations count as 5. Each
        // animal is counted in one column at most, so the shares are not cumulative. Animals with
        // 0 complete generations are in no column but do count in the denominator, which can leave
        // the sum of the shares below 1.
        const int g = std::min(a.complete_generations, kCompletenessShareColumns);
        if (g >= 1) ++with_generations[g - 1];
    }
    const auto count = static_cast<std::int32_t>(members.size());
    const float c = static_cast<float>(count);
    for (int g = 1; g <= kCompletenessShareColumns; ++g) {
        shares[static_cast<std::size_t>(g - 1)] =
            count == 0 ? 0.0f : static_cast<float>(with_generations[g - 1]) / c;
    }
    mean_gen_equivalent = count == 0 ? 0.0f : sum / c;
}

void count_year(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members, int t,
                YearCounting& counting, YearTables& tables) {
    static constexpr const char* kRoutine = "count_year";
    // All shapes are checked before anything is written, so an exception leaves the tables as they
    // were.
    check_table_shape(tables.cohort_counts, t, kCohortCountColumns, kRoutine, "cohort_counts");
    check_table_shape(tables.offspring_stats, t, kOffspringStatColumns, kRoutine,
                      "offspring_stats");
    check_table_shape(tables.litter_counts, t, kLitterColumns, kRoutine, "litter_counts");
    // The age tables are checked for rows only, because they may have no columns at all when no
    // parent is old enough for a class.
    check_table_shape(tables.father_age_counts, t, 0, kRoutine, "father_age_counts");
    check_table_shape(tables.mother_age_counts, t, 0, kRoutine, "mother_age_counts");
    check_table_shape(tables.mean_father_age, t, 1, kRoutine, "mean_father_age");
    check_table_shape(tables.mean_mother_age, t, 1, kRoutine, "mean_mother_age");
    if (counting.import_crosses) {
        check_table_shape(tables.import_cross_counts, t, kImportCrossColumns, kRoutine,
                          "import_cross_counts");
    }
    if (counting.colours) {
        // One column is enough here, as count_colours takes the number of classes from the width
        // of the row.
        check_table_shape(tables.colour_counts, t, 1, kRoutine, "colour_counts");
    }
    if (counting.breeders) {
        check_table_shape(tables.breeder_counts, t, breeder_count_columns(counting.n_top_breeders),
                          kRoutine, "breeder_counts");
    }
    if (counting.completeness) {
        check_table_shape(tables.mean_gen_equivalent, t, 1, kRoutine, "mean_gen_equivalent");
        check_table_shape(tables.complete_generation_shares, t, kCompletenessShareColumns, kRoutine,
                          "complete_generation_shares");
    }

    // The cohort counts come first because count_breeders below reads row t of them. For a year
    // without members the row keeps its earlier contents, zeros after allocation.
    if (!members.empty()) count_cohort(animals, members, t, counting, tables);
    if (counting.completeness) {
        count_completeness(animals, members, tables.mean_gen_equivalent(t, 1),
                           tables.complete_generation_shares.row(t));
    }
    // Rows of an empty age table have no entries; count_parent_age_classes then counts none.
    const std::span<std::int32_t> no_classes;
    count_parent_age_classes(
        animals, members,
        tables.father_age_counts.cols() > 0 ? tables.father_age_counts.row(t) : no_classes,
        tables.mother_age_counts.cols() > 0 ? tables.mother_age_counts.row(t) : no_classes);
    mean_parent_ages_in_days(animals, members, tables.mean_father_age(t, 1),
                             tables.mean_mother_age(t, 1));
    if (counting.colours) {
        count_colours(animals, members, counting.colour_classes, tables.colour_counts.row(t));
    }
    if (counting.breeders) {
        count_breeders(animals, members, counting.breeder_classes, counting.n_top_breeders,
                       tables.cohort_counts.row(t), tables.breeder_counts.row(t));
    }
}

void finish_year_statistics(const Array1<AnimalRecord>& animals, int n_animals,
                            std::span<const std::uint8_t> membership, YearTables& tables) {
    // The yearly means are converted in place, so this routine must run once only, after the last
    // year; a second call would divide them by 365 again.
    for (int t = 1; t <= tables.mean_father_age.rows(); ++t)
        tables.mean_father_age(t, 1) /= kDaysPerYearReal;
    for (int t = 1; t <= tables.mean_mother_age.rows(); ++t)
        tables.mean_mother_age(t, 1) /= kDaysPerYearReal;

    // The overall means are taken from the animals and not from the yearly means, so every known
    // age weighs the same, and members born outside the year axis count too.
    KnownAgeSums sums;
    std::int32_t top_male = 0, top_female = 0;
    const int n = record_count(n_animals);
    for (int i = 1; i <= n; ++i) {
        if (!is_member(membership, i)) continue;
        const AnimalRecord& a = animals[i];
        sums.add(a);
        std::int32_t& best = a.sex == 1 ? top_male : top_female;
        // A sex other than 1 or 2 binds best to top_female above, but is skipped here before best
        // is read or changed.
        if (a.sex != 1 && a.sex != 2) continue;
        // The strict comparison keeps the earlier record on a tie. The test for 0 lets the first
        // animal of a sex in even without offspring, and avoids reading record 0.
        if (best == 0 || a.n_offspring > animals[best].n_offspring) best = i;
    }
    tables.mean_parent_age.assign(2, 0.0f);
    tables.mean_parent_age[1] = mean_or_zero(sums.father_days, sums.fathers) / kDaysPerYearReal;
    tables.mean_parent_age[2] = mean_or_zero(sums.mother_days, sums.mothers) / kDaysPerYearReal;
    tables.top_male = top_male == 0 ? 1 : top_male;
    tables.top_female = top_female == 0 ? 1 : top_female;
}

} // namespace tarmelo
