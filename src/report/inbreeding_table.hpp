// The inbreeding table of a report section: per birth year the mean inbreeding and five
// kinship means, the rates of inbreeding of the whole span with the effective population size,
// and for a span of 11 or more birth years the rate of inbreeding per period.
#pragma once

#include <vector>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// One period of the span: year indices first_t to last_t, both included.
struct InbreedingPeriod {
    int first_t;
    int last_t;
    bool operator==(const InbreedingPeriod&) const = default;
};

// The periods of a span of n_years >= 11 year indices: n / 10 + 1 periods of nominal length
// plen = n / periods; the first holds plen + n mod periods points, each later one plen + 1,
// starting at the last year of the one before. Empty for 10 years or fewer.
std::vector<InbreedingPeriod> inbreeding_periods(int n_years);

// kinship_table: n_years rows by at least 6 columns, (1) mean F, (2) mean kinship including
// self, (3) between distinct animals, (4) among parents, (5) their males, (6) their females;
// rows print columns 1 to 6 and the periods take the slopes of ln(1 - column 1) and
// ln(1 - column 2). inbreeding_rates: 4 rates per year as fractions, (1) deltaF absolute,
// (2) deltaf absolute, (3) deltaF smoothed, (4) deltaf smoothed. generation_interval in years
// turns rates per year into rates per generation. Reads settings.english. Prints only;
// unguarded quotients print as IEEE arithmetic gives them (a zero rate has Ne Infinity). A
// table smaller than n_years by 6 or fewer than 4 rates is a programming error
// (std::logic_error), found before anything is written.
void write_inbreeding_table(LineSink& report, const RunSettings& settings, int last_year,
                            int first_year, int n_years, const Table<float>& kinship_table,
                            const Array1<float>& inbreeding_rates, float generation_interval);

} // namespace tarmelo
