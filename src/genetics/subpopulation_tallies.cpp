// Subpopulation tallies in one pass over the pedigree. Each record's code is looked up once in
// a hash index of the listed codes; a code listed twice yields both of its subpopulations.
#include "genetics/subpopulation_tallies.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "genetics/cohort_counts.hpp"

namespace tarmelo {

namespace {

// Every distinct listed code with the subpopulations (ascending) that carry it.
class CodeIndex {
public:
    explicit CodeIndex(const RunSettings& settings) {
        const int n = std::min(settings.n_subpopulations, settings.subpopulation_codes.size());
        for (int s = 1; s <= n; ++s) {
            const std::string_view code = settings.subpopulation_codes[s].trimmed();
            auto [it, fresh] = group_of_.try_emplace(code, static_cast<int>(groups_.size()));
            if (fresh) groups_.emplace_back();
            groups_[static_cast<std::size_t>(it->second)].push_back(s);
        }
    }
    // Group number of a code, -1 when no subpopulation carries it.
    int group(const SubpopText& code) const {
        const auto it = group_of_.find(code.trimmed());
        return it == group_of_.end() ? -1 : it->second;
    }
    const std::vector<int>& subpopulations(int group) const {
        return groups_[static_cast<std::size_t>(group)];
    }

private:
    std::unordered_map<std::string_view, int> group_of_;
    std::vector<std::vector<int>> groups_;
};

void add_descent(Table<std::int32_t>& descent, const std::vector<int>& own,
                 const std::vector<int>& parents) {
    for (const int s : own) {
        for (const int u : parents) ++descent(s, u);
    }
}

// The warning lines for an animal whose code is not listed. The reference is the first 8
// characters of the first unlisted code that differs from it; it is set once.
class UnlistedCodeReporter {
public:
    UnlistedCodeReporter(LineSink& console, bool english) : console_(console), english_(english) {}

    void check(const AnimalRecord& a, std::int32_t record_number) {
        if (a.subpopulation == reference_) return;
        if (first_time_) {
            FreeLine(console_)
                .text("eerste maal rascode:_")
                .text(a.subpopulation)
                .text("_ = niet gelijk aan -")
                .text(reference_)
                .text("_")
                .end();
            reference_.assign(a.subpopulation.view());
            first_time_ = false;
        }
        FreeLine(console_).text("ERROR: ").end();
        if (english_) {
            FreeLine(console_).text("animal: ").text(a.name).text(" no.: ").text(a.id).end();
        } else {
            FreeLine(console_)
                .text("dier: ")
                .num(record_number)
                .text(a.name)
                .text(" nr: ")
                .text(a.id)
                .end();
        }
        FreeLine(console_)
            .text(twin(english_, "of a different breed. breed code:_",
                       "Van een ander ras. rascode:_"))
            .text(a.subpopulation)
            .text(twin(english_, "_= not equal to -", "_= niet gelijk aan -"))
            .text(reference_)
            .text("_")
            .end();
    }

private:
    LineSink& console_;
    bool english_;
    FixedText<8> reference_;
    bool first_time_ = true;
};

} // namespace

void count_subpopulations(RunState& run, const RunIo& io) {
    const RunSettings& settings = run.settings;
    const int n_subpopulations = std::max(settings.n_subpopulations, 0);
    const int n_years = std::max(run.n_years, 0);
    Table<std::int32_t>& births = run.subpopulation_births;
    Table<std::int32_t>& descent = run.subpopulation_descent;
    if (births.rows() < n_years || births.cols() < n_subpopulations ||
        descent.rows() < n_subpopulations || descent.cols() < n_subpopulations) {
        throw std::logic_error("count_subpopulations: tables not allocated");
    }
    births.fill(0);
    descent.fill(0);

    const CodeIndex index(settings);
    const int n = std::clamp(run.n_animals, 0, run.animals.size());
    std::vector<int> group_of(static_cast<std::size_t>(n) + 1, -1);
    for (int i = 1; i <= n; ++i)
        group_of[static_cast<std::size_t>(i)] = index.group(run.animals[i].subpopulation);

    const bool counting = n_subpopulations >= 2;
    auto listed_parent_group = [&](std::int32_t p) {
        return p >= 1 && p <= n ? group_of[static_cast<std::size_t>(p)] : -1;
    };
    UnlistedCodeReporter reporter(io.console, settings.english);
    for (int i = 1; i <= n; ++i) {
        const AnimalRecord& a = run.animals[i];
        const int g = group_of[static_cast<std::size_t>(i)];
        if (g < 0) {
            reporter.check(a, i);
            continue;
        }
        if (!counting) continue;
        const std::vector<int>& own = index.subpopulations(g);
        if (a.birth_year > 0) {
            const std::int32_t t = cohort_index(a.birth_year, run.first_year, n_years);
            if (t != 0) {
                for (const int s : own) ++births(t, s);
            }
        }
        const int father = listed_parent_group(a.sire);
        const int mother = listed_parent_group(a.dam);
        if (father < 0 || mother < 0) continue;
        add_descent(descent, own, index.subpopulations(father));
        add_descent(descent, own, index.subpopulations(mother));
    }
}

} // namespace tarmelo
