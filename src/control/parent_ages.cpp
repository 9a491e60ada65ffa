// Parents' ages in days of 365-day years, the oldest parents, and the run-wide age and
// offspring results of the main sequence.
#include "control/parent_ages.hpp"

#include <algorithm>
#include <limits>

#include "common/calendar.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "control/pedigree_completeness.hpp"

namespace tarmelo {

namespace {

constexpr std::int32_t kUnknownAge = -1;
constexpr std::int32_t kDaysPerYear = 365;
constexpr float kDaysPerYearReal = 365.0f;

int progress_interval(int n_animals) {
    if (n_animals <= 10000) return 100;
    if (n_animals <= 25000) return 200;
    return 500;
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

// Mean of the known ages in days, then in years; 0 when none is known.
template <class AgeOf>
float mean_age_in_years(const Array1<AnimalRecord>& animals, int n, AgeOf age_of) {
    std::int64_t sum = 0;
    std::int64_t known = 0;
    for (int i = 1; i <= n; ++i) {
        const std::int32_t age = age_of(animals[i]);
        if (age == kUnknownAge) continue;
        sum += age;
        ++known;
    }
    if (known == 0) return 0.0f;
    return static_cast<float>(sum) / static_cast<float>(known) / kDaysPerYearReal;
}

std::int32_t most_offspring(const Array1<AnimalRecord>& animals, int n, std::int32_t sex) {
    std::int32_t best = 0;
    for (int i = 1; i <= n; ++i) {
        const AnimalRecord& a = animals[i];
        if (a.sex != sex) continue;
        if (best == 0 || a.n_offspring > animals[best].n_offspring) best = i;
    }
    return best == 0 ? 1 : best;
}

} // namespace

ParentAgeClasses compute_parent_ages(Array1<AnimalRecord>& animals, int n_animals, bool english,
                                     LineSink& console) {
    const int n = std::clamp(n_animals, 0, animals.size());
    for (int i = 1; i <= n; ++i) {
        animals[i].sire_age_days = kUnknownAge;
        animals[i].dam_age_days = kUnknownAge;
    }
    const int interval = progress_interval(n_animals);
    int counter = 0;
    std::int32_t oldest_father = kUnknownAge;
    std::int32_t oldest_mother = kUnknownAge;
    for (int i = 1; i <= n; ++i) {
        if (counter == interval) {
            FreeLine(console)
                .text(twin(english, "animal no. ", "dier nr. "))
                .num(i - 1)
                .text(twin(english, "age parents determined", "leeftijd ouders bepaald"))
                .end();
            counter = 0;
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

void compute_parent_ages_and_completeness(RunState& run, const RunIo& io) {
    const ParentAgeClasses classes =
        compute_parent_ages(run.animals, run.n_animals, run.settings.english, io.console);
    run.n_father_age_classes = classes.fathers;
    run.n_mother_age_classes = classes.mothers;
    run.mean_gen_equivalent.allocate(run.n_years, 1);
    run.complete_generation_shares.allocate(run.n_years, 5);
    compute_pedigree_completeness(run.animals, run.n_animals, run.n_years, run.first_year,
                                  run.last_year, run.mean_gen_equivalent,
                                  run.complete_generation_shares);
}

void finish_parent_statistics(RunState& run) {
    for (int t = 1; t <= run.mean_father_age.rows(); ++t)
        run.mean_father_age(t, 1) /= kDaysPerYearReal;
    for (int t = 1; t <= run.mean_mother_age.rows(); ++t)
        run.mean_mother_age(t, 1) /= kDaysPerYearReal;

    const int n = std::clamp(run.n_animals, 0, run.animals.size());
    run.mean_parent_age[1] =
        mean_age_in_years(run.animals, n, [](const AnimalRecord& a) { return a.sire_age_days; });
    run.mean_parent_age[2] =
        mean_age_in_years(run.animals, n, [](const AnimalRecord& a) { return a.dam_age_days; });
    run.top_male = most_offspring(run.animals, n, 1);
    run.top_female = most_offspring(run.animals, n, 2);
}

} // namespace tarmelo
