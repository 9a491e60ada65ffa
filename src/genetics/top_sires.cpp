// Top sires per birth year. The fathers of one year are taken from that year's records only:
// their positions are sorted in decreasing order and counted in runs, which finds the fathers
// in the same order as repeatedly taking the largest remaining father.
#include "genetics/top_sires.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/free_format.hpp"
#include "common/text_twins.hpp"

namespace tarmelo {

namespace {

constexpr int kRankedSires = kTopSireShareColumns;

struct SireCount {
    std::int32_t sire;
    std::int32_t offspring;
};

// The year's fathers in decreasing record number with their numbers of offspring.
void collect_fathers(std::vector<std::int32_t>& sires, std::vector<SireCount>& fathers) {
    std::sort(sires.begin(), sires.end(), std::greater<>());
    fathers.clear();
    for (std::size_t a = 0; a < sires.size();) {
        std::size_t b = a + 1;
        while (b < sires.size() && sires[b] == sires[a]) ++b;
        fathers.push_back({sires[a], static_cast<std::int32_t>(b - a)});
        a = b;
    }
}

// Position of the first largest count (the highest record number among tied fathers).
std::size_t first_largest(const std::vector<SireCount>& fathers) {
    std::size_t best = 0;
    for (std::size_t j = 1; j < fathers.size(); ++j) {
        if (fathers[j].offspring > fathers[best].offspring) best = j;
    }
    return best;
}

} // namespace

void compute_top_sires(RunState& run, const RunIo& io, const BirthYearCohorts& cohorts) {
    const int n_years = std::max(run.n_years, 0);
    static constexpr const char* kRoutine = "compute_top_sires";
    check_table_shape(run.sires_per_year, n_years, 1, kRoutine, "sires_per_year");
    check_table_shape(run.top_sire, n_years, 1, kRoutine, "top_sire");
    check_table_shape(run.top_sire_share, n_years, kRankedSires, kRoutine, "top_sire_share");
    const bool english = run.settings.english;

    for (int t = 1; t <= n_years; ++t) run.sires_per_year(t, 1) = 0;

    std::vector<std::int32_t> sires;
    std::vector<SireCount> fathers;
    for (int t = 1; t <= n_years; ++t) {
        const std::int32_t year = run.first_year + t - 1;
        FreeLine(io.console)
            .text(twin(english, "compute contribution topsires for year",
                       "bereken aandeel dominante mannetjes voor jaar "))
            .num(year)
            .end();

        sires.clear();
        for (const std::int32_t i : cohorts.members(t)) {
            if (run.animals[i].sire != 0) sires.push_back(run.animals[i].sire);
        }
        const auto w = static_cast<float>(sires.size());
        collect_fathers(sires, fathers);

        run.sires_per_year(t, 1) = static_cast<std::int32_t>(fathers.size());
        run.top_sire(t, 1) = fathers.empty() ? 0 : fathers[first_largest(fathers)].sire;

        const int ranks = std::min<int>(kRankedSires, static_cast<int>(fathers.size()));
        for (int k = 1; k <= ranks; ++k) {
            const std::size_t j = first_largest(fathers);
            run.top_sire_share(t, k) = static_cast<float>(fathers[j].offspring) / w;
            fathers[j].offspring = 0;
        }
    }
}

void compute_top_sires(RunState& run, const RunIo& io) {
    const BirthYearCohorts cohorts(run.animals, run.n_animals, run.first_year, run.n_years);
    compute_top_sires(run, io, cohorts);
}

} // namespace tarmelo
