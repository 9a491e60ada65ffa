// Inbreeding table: the per-year means, the four rates of inbreeding per year and per
// generation with Ne, and the rates per period of a long span. Single precision, left to
// right; every period slope through compute_regression_slope, so all slopes add in one order.
#include "report/inbreeding_table.hpp"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/fixed_layout.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "genetics/inbreeding_rates.hpp"
#include "report/report_lines.hpp"

namespace tarmelo {

namespace {

// Prints the inbreeding section from yearly means and rates that the caller has already computed;
// only the slopes per period are worked out here. write_inbreeding_table checks the shapes, prints
// the yearly rows, then passes the four rates to write_rate_lines and the table to write_periods.
// write_periods takes its year ranges from inbreeding_periods and has period_rate fit a line
// through columns 1 and 2 of each range. Rates stay fractions until they are printed as
// percentages, and generation_interval must already hold its final value on entry.
constexpr int kRateCount = 4;

// The rate of inbreeding per generation in percent over one period of one column:
// -((100 L) b), b the slope of ln(1 - value) over the year index.
float period_rate(const Table<float>& kinship_table, int column, const InbreedingPeriod& p,
                  float generation_interval) {
    std::vector<std::int32_t> x;
    std::vector<float> y;
    for (int t = p.first_t; t <= p.last_t; ++t) {
        x.push_back(static_cast<std::int32_t>(t));
        // The logarithm makes a constant rate of loss a straight line over the years. A value of
        // exactly 1 gives minus infinity here.
        y.push_back(std::log(1.0f - kinship_table(t, column)));
    }
    const float b = compute_regression_slope(x, y);
    // Rising inbreeding makes the slope negative, so the minus sign turns it into a positive rate:
    // b = -0.002 with an interval of 4 years gives -(400 * -0.002) = 0.8 percent per generation.
    return -((100.0f * generation_interval) * b);
}

void write_rate_lines(LineSink& report, const Array1<float>& rates, float generation_interval) {
    static const Layout kRate = Layout::parse("A16,F10.2,A1,F10.2,A1,F10.2");
    struct Line {
        std::string_view label;
        int entry;
    };
    // The entries run 1, 3, 2, 4 because the table pairs absolute with smoothed, while the array
    // holds both absolute rates first. Each label fills the 16 characters of A16.
    static constexpr Line kLines[] = {
        {"deltaF absolute ", 1},
        {"deltaF smoothed ", 3},
        {"deltaf absolute ", 2},
        {"deltaf smoothed ", 4},
    };
    for (const Line& line : kLines) {
        const float r = rates[line.entry];
        const float per_year = 100.0f * r;
        const float per_generation = (100.0f * r) * generation_interval;
        // per_generation is a percentage, so 0.02 * per_generation is twice the rate as a fraction
        // and ne is 1 / (2 * rate). A yearly rate of 0.005 with an interval of 4 prints 0.50, 2.00
        // and an Ne of 25.00.
        const float ne = 1.0f / (0.02f * per_generation);
        write_fixed(report, kRate, {line.label, per_year, "%", per_generation, "%", ne});
    }
}

void write_periods(LineSink& report, bool english, int first_year, int n_years,
                   const Table<float>& kinship_table, float generation_interval) {
    static const Layout kPeriod = Layout::parse("I4,A3,I4,F14.3,A2,F14.3,A1");
    const std::vector<InbreedingPeriod> periods = inbreeding_periods(n_years);
    // An empty list must leave here, before n_periods is used as a divisor.
    if (periods.empty()) return;
    const auto n_periods = static_cast<std::int32_t>(periods.size());
    // This repeats the division in inbreeding_periods, so the heading shows the nominal length: 25
    // years give 25 / 3 = 8, though the first period has 9 points.
    const std::int32_t plen = n_years / n_periods;
    write_free(report, {kBlankLine});
    write_free(report,
               {twin(english, "Inbreeding rate for periods of ", "Inteelttoename per periode van "),
                plen, twin(english, " years", " jaar")});
    write_rule(report, 45);
    for (const InbreedingPeriod& p : periods) {
        const float rate_f = period_rate(kinship_table, 1, p, generation_interval);
        const float rate_kinship = period_rate(kinship_table, 2, p, generation_interval);
        // Year index 1 is first_year, hence the - 1. Neighbouring periods share a year, so one
        // line's last year is the next line's first.
        write_fixed(report, kPeriod,
                    {static_cast<std::int32_t>(first_year + p.first_t - 1), " - ",
                     static_cast<std::int32_t>(first_year + p.last_t - 1), rate_f, "%",
                     rate_kinship, "%"});
    }
    write_rule(report, 45);
}

} // namespace

std::vector<InbreedingPeriod> inbreeding_periods(int n_years) {
    std::vector<InbreedingPeriod> periods;
    if (n_years < 11) return periods;
    const int n = n_years;
    const int n_periods = n / 10 + 1;
    const int plen = n / n_periods;
    // The remainder goes to the first period, which makes the last one end exactly at n. For n =
    // 25 there are 3 periods with plen 8 and w = 8 + 1 = 9, giving 1-9, 9-17 and 17-25.
    const int w = plen + n % n_periods;
    periods.push_back({1, w});
    for (int k = 2; k <= n_periods; ++k) {
        periods.push_back({w + (k - 2) * plen, w + (k - 1) * plen});
    }
    return periods;
}

void write_inbreeding_table(LineSink& report, const RunSettings& settings, int last_year,
                            int first_year, int n_years, const Table<float>& kinship_table,
                            const Array1<float>& inbreeding_rates, float generation_interval) {
    (void)last_year; // rows run over the year index up to n_years
    static const Layout kRow = Layout::parse("I8,6F8.4");
    // A table larger than needed passes; both checks stand before the first write, so a refused
    // call leaves the report untouched.
    if (kinship_table.rows() < n_years || kinship_table.cols() < kKinshipColumns) {
        throw std::logic_error("kinship table has fewer rows or columns than its table");
    }
    if (inbreeding_rates.size() < kRateCount) throw std::logic_error("fewer than four rates");
    const bool english = settings.english;

    write_free(report, {kBlankLine});
    write_free(report, {twin(english, "           INBREEDING", "           INTEELT")});
    write_rule(report, 64);
    if (english) {
        write_free(report, {" Yr.of     F       f       f       f       f     f    "});
        write_free(report, {" birth    all     incl.  excl. parents fathers mothers"});
        write_free(report, {"   -    animals   self   self        "});
    } else {
        write_free(report, {"  geb.     F       f       f       f       f     f    "});
        write_free(report, {"  jaar    alle    incl.  excl.   ouders  vaders moeders         "});
        write_free(report, {"         dieren   zelf   zelf                 \t\t\t      "});
    }
    write_rule(report, 64);
    for (int t = 1; t <= n_years; ++t) {
        write_fixed(report, kRow,
                    {static_cast<std::int32_t>(first_year + t - 1), kinship_table(t, 1),
                     kinship_table(t, 2), kinship_table(t, 3), kinship_table(t, 4),
                     kinship_table(t, 5), kinship_table(t, 6)});
    }
    write_rule(report, 64);
    write_free(report, {kBlankLine});
    write_rule(report, 45);
    write_free(report, {"                deltaF     deltaF      Ne    "});
    write_free(report, {twin(english, "                 year     generation         ",
                             "                 jaar     generatie          ")});
    write_rule(report, 45);
    write_rate_lines(report, inbreeding_rates, generation_interval);
    write_rule(report, 45);
    write_periods(report, english, first_year, n_years, kinship_table, generation_interval);
}

} // namespace tarmelo
