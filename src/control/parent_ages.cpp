// Parents' ages in days of 365-day years, the oldest parents, and the run-wide age and
// offspring results of the main sequence.
#include "control/parent_ages.hpp"

#include <algorithm>
#include <limits>

#include "common/calendar.hpp"
#include "common/free_format.hpp"
#include "common/progress.hpp"
#include "common/text_twins.hpp"
#include "control/pedigree_completeness.hpp"

namespace tarmelo {

namespace {

constexpr int kParentsAhead = 16;

void prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// Age of the parent at position p at the birth of a, or -1.
std::int32_t age_at_birth(const Array1<AnimalRecord>& animals, int n, const AnimalRecord& a,
                          std::int32_t p) {
    if (p < 1 || p > n || a.birth_year <= 0) return kUnknownAge;
    const AnimalRecord& parent = animals[p];
    if (parent.birth_year == 0) return kUnknownAge;
    return days_between(a.birth_day, a.birth_month, a.birth_year, parent.birth_day,
                        parent.birth_month, parent.birth_year);
}

} // namespace

ParentAgeClasses compute_parent_ages(Array1<AnimalRecord>& animals, int n_animals, bool english,
                                     LineSink& console) {
    const int n = record_count(n_animals);
    // One pass: every record's ages are set (a parent's own ages are never read), and the oldest
    // ages are taken as they come, as oldest_parent_classes takes them over every record.
    std::int32_t oldest_father = kUnknownAge;
    std::int32_t oldest_mother = kUnknownAge;
    const int interval = progress_interval(n_animals, {{10000, 100}, {25000, 200}}, 500);
    int counter = 0;
    for (int i = 1; i <= n; ++i) {
        if (counter == interval) {
            FreeLine(console)
                .text(twin(english, "animal no. ", "dier nr. "))
                .num(i - 1)
                .text(twin(english, "age parents determined", "leeftijd ouders bepaald"))
                .end();
            counter = 0;
        }
        if (i + kParentsAhead <= n) {
            // The parents' birth dates lie anywhere in the array: asked for some records ahead.
            const AnimalRecord& later = animals[i + kParentsAhead];
            for (const std::int32_t p : {later.sire, later.dam}) {
                if (p >= 1 && p <= n) prefetch(&animals[p].birth_year);
            }
        }
        AnimalRecord& a = animals[i];
        a.sire_age_days = age_at_birth(animals, n, a, a.sire);
        a.dam_age_days = age_at_birth(animals, n, a, a.dam);
        oldest_father = std::max(oldest_father, a.sire_age_days);
        oldest_mother = std::max(oldest_mother, a.dam_age_days);
        ++counter;
    }
    const ParentAgeClasses classes{oldest_father / kDaysPerYear, oldest_mother / kDaysPerYear};
    FreeLine(console)
        .text(twin(english, "oldest parents; ", "oudste ouders; "))
        .num(classes.fathers)
        .num(classes.mothers)
        .end();
    return classes;
}

void compute_parent_ages_and_completeness(RunState& run, const RunIo& io,
                                          const BirthYearCohorts& cohorts) {
    const ParentAgeClasses classes =
        compute_parent_ages(run.animals, run.n_animals, run.settings.english, io.console);
    YearTables& tables = run.year_tables;
    tables.n_father_age_classes = classes.fathers;
    tables.n_mother_age_classes = classes.mothers;
    allocate_completeness_tables(tables, run.n_years);
    compute_pedigree_completeness(run.animals, run.n_animals, cohorts, run.first_year,
                                  run.last_year, tables.mean_gen_equivalent,
                                  tables.complete_generation_shares);
}

void compute_parent_ages_and_completeness(RunState& run, const RunIo& io) {
    const BirthYearCohorts cohorts(run.animals, run.n_animals, run.first_year, run.n_years);
    compute_parent_ages_and_completeness(run, io, cohorts);
}

void finish_parent_statistics(RunState& run) {
    finish_year_statistics(run.animals, run.n_animals, kEveryRecord, run.year_tables);
}

} // namespace tarmelo
