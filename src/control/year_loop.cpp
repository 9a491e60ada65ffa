// The year loop over the birth years. Records are grouped by birth year once, so each year
// touches its own records only; colours and breeders are found through hash indexes that yield
// every class carrying a name, so a colour the steer file lists twice counts in both columns.
#include "control/year_loop.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "genetics/cohort_counts.hpp"

namespace tarmelo {

namespace {

constexpr std::int32_t kUnknownAge = -1;
constexpr std::int32_t kDaysPerYear = 365;

// Class numbers (ascending) by name, trailing blanks ignored. Keys point into the names,
// which must outlive the index.
class NameClasses {
public:
    void add(std::string_view name, int class_number) { classes_[name].push_back(class_number); }
    const std::vector<int>& of(std::string_view name) const {
        const auto it = classes_.find(name);
        return it == classes_.end() ? none_ : it->second;
    }

private:
    std::unordered_map<std::string_view, std::vector<int>> classes_;
    std::vector<int> none_;
};

NameClasses colour_classes(const RunSettings& settings) {
    NameClasses index;
    const int compared = std::min(settings.n_colours - 1, settings.colour_names.size());
    for (int c = 1; c <= compared; ++c) index.add(settings.colour_names[c].trimmed(), c);
    return index;
}

NameClasses top_breeder_classes(const RunState& run) {
    NameClasses index;
    const int n = std::min(run.n_top_breeders, run.breeder_names.size());
    for (int b = 1; b <= n; ++b) index.add(run.breeder_names[b].trimmed(), b);
    return index;
}

void allocate_year_tables(RunState& run) {
    const int n_years = run.n_years;
    run.father_age_counts.allocate(n_years, run.n_father_age_classes);
    run.mother_age_counts.allocate(n_years, run.n_mother_age_classes);
    run.cohort_counts.allocate(n_years, 6);
    run.import_cross_counts.allocate(n_years, 4);
    run.offspring_stats.allocate(n_years, 6);
    run.litter_counts.allocate(n_years, 102);
    run.mean_father_age.allocate(n_years, 1);
    run.mean_mother_age.allocate(n_years, 1);
    run.colour_counts.allocate(n_years, run.settings.n_colours);
}

// Age class a holds ages of 365a + 1 to 365a + 365 days; younger and unknown ages are in none.
void count_age_class(std::span<std::int32_t> classes, std::int32_t age) {
    if (age <= kDaysPerYear) return;
    const auto a = static_cast<std::size_t>((age - 1) / kDaysPerYear);
    if (a <= classes.size()) ++classes[a - 1];
}

// Age classes and mean ages (in days) of the parents of one cohort.
void count_parent_ages(RunState& run, int t, std::span<const std::int32_t> members) {
    std::int64_t father_sum = 0, mother_sum = 0;
    std::int64_t fathers = 0, mothers = 0;
    const std::span<std::int32_t> father_classes = run.father_age_counts.row(t);
    const std::span<std::int32_t> mother_classes = run.mother_age_counts.row(t);
    for (const std::int32_t i : members) {
        const AnimalRecord& a = run.animals[i];
        count_age_class(father_classes, a.sire_age_days);
        count_age_class(mother_classes, a.dam_age_days);
        if (a.sire_age_days != kUnknownAge) {
            father_sum += a.sire_age_days;
            ++fathers;
        }
        if (a.dam_age_days != kUnknownAge) {
            mother_sum += a.dam_age_days;
            ++mothers;
        }
    }
    if (fathers > 0) {
        run.mean_father_age(t, 1) = static_cast<float>(father_sum) / static_cast<float>(fathers);
    }
    if (mothers > 0) {
        run.mean_mother_age(t, 1) = static_cast<float>(mother_sum) / static_cast<float>(mothers);
    }
}

// Colour classes 1 to n_colours - 1 by name; the last column takes the rest, and falls below 0
// when a colour listed twice counts twice.
void count_colours(RunState& run, int t, std::span<const std::int32_t> members,
                   const NameClasses& classes) {
    const std::span<std::int32_t> row = run.colour_counts.row(t);
    if (row.empty()) return;
    std::int64_t classified = 0;
    for (const std::int32_t i : members) {
        for (const int c : classes.of(run.animals[i].colour.trimmed())) {
            ++row[static_cast<std::size_t>(c - 1)];
            ++classified;
        }
    }
    row.back() = static_cast<std::int32_t>(static_cast<std::int64_t>(members.size()) - classified);
}

// Animals and parents of each top breeder, then of all other breeders. The other breeders'
// parents are the year's home-bred parents minus every top-breeder parent, imported ones
// included, so that column can fall below 0.
void count_breeders(RunState& run, int t, std::span<const std::int32_t> members,
                    const NameClasses& classes) {
    const int n = run.n_top_breeders;
    std::int64_t top_animals = 0, top_parents = 0;
    for (const std::int32_t i : members) {
        const AnimalRecord& a = run.animals[i];
        for (const int b : classes.of(a.breeder.trimmed())) {
            ++run.breeder_counts(t, 2 * b - 1);
            ++top_animals;
            if (a.is_parent) {
                ++run.breeder_counts(t, 2 * b);
                ++top_parents;
            }
        }
    }
    const std::int64_t home_bred_parents = run.cohort_counts(t, 2) + run.cohort_counts(t, 5);
    run.breeder_counts(t, 2 * n + 1) =
        static_cast<std::int32_t>(static_cast<std::int64_t>(members.size()) - top_animals);
    run.breeder_counts(t, 2 * n + 2) = static_cast<std::int32_t>(home_bred_parents - top_parents);
}

// The three counting routines of one non-empty cohort, on copies of its records.
void count_cohort(RunState& run, int t, std::span<const std::int32_t> members,
                  std::vector<AnimalRecord>& records) {
    records.clear();
    for (const std::int32_t i : members) records.push_back(run.animals[i]);
    count_cohort_parents(records, run.cohort_counts.row(t), run.offspring_stats.row(t));
    if (run.settings.has_import) {
        count_import_crosses(run.animals, members, run.import_cross_counts.row(t));
    }
    count_litters(records, run.litter_counts.row(t));
}

} // namespace

void run_year_loop(RunState& run, const RunIo& io) {
    RunSettings& settings = run.settings;
    if (!settings.has_colour) settings.n_colours = 1;
    allocate_year_tables(run);
    const bool english = settings.english;
    FreeLine(io.console)
        .text(twin(english, "velmora data per jaar", "velmora gegevens per jaar"))
        .end();

    const int n_years = std::max(run.n_years, 0);
    if (settings.has_breeder && (run.breeder_counts.rows() < n_years ||
                                 run.breeder_counts.cols() < 2 * run.n_top_breeders + 2)) {
        throw std::logic_error("run_year_loop: breeder_counts not allocated");
    }
    const BirthYearCohorts cohorts(run.animals, run.n_animals, run.first_year, n_years);
    const NameClasses colours = settings.has_colour ? colour_classes(settings) : NameClasses();
    const NameClasses breeders = settings.has_breeder ? top_breeder_classes(run) : NameClasses();
    std::vector<AnimalRecord> records;
    records.reserve(static_cast<std::size_t>(cohorts.largest()));

    for (int t = 1; t <= n_years; ++t) {
        const std::span<const std::int32_t> members = cohorts.members(t);
        if (!members.empty()) count_cohort(run, t, members, records);
        count_parent_ages(run, t, members);
        if (settings.has_colour) count_colours(run, t, members, colours);
        if (settings.has_breeder) count_breeders(run, t, members, breeders);
        FreeLine(io.console)
            .text(twin(english, "year ", "jaar "))
            .num(run.first_year + t - 1)
            .text(
                twin(english, "determined ages parents, etc.", "leeftijden ouders,  etc. bepaald"))
            .end();
    }
}

} // namespace tarmelo
