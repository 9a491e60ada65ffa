// Subpopulation tallies in one pass over the pedigree. Each record's code is looked up once in
// the code lookup of the listed codes; a code listed twice yields both of its subpopulations.
#include "genetics/subpopulation_tallies.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/birth_year_cohorts.hpp"
#include "common/code_classes.hpp"
#include "common/padded_text_map.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"

namespace tarmelo {

namespace {

// Counts each pair of one own subpopulation and one parent subpopulation: the row is the animal's,
// the column the parent's. With own {1} and parents {2, 3}, cells (1, 2) and (1, 3) each go up by
// one, so one parent can add more than one to a row.
void add_descent(Table<std::int32_t>& descent, std::span<const int> own,
                 std::span<const int> parents) {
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
        // The reference is still blank when this line is printed and is replaced only afterwards,
        // so the error lines below already show the new one. This line is in Dutch whatever the
        // language setting.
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
    // A negative setting is taken as 0, so that the shape checks and the row lookup work with a
    // valid size.
    const int n_subpopulations = std::max(settings.n_subpopulations, 0);
    const int n_years = std::max(run.n_years, 0);
    Table<std::int32_t>& births = run.subpopulation_births;
    Table<std::int32_t>& descent = run.subpopulation_descent;
    check_table_shape(births, n_years, n_subpopulations, "count_subpopulations",
                      "subpopulation_births");
    check_table_shape(descent, n_subpopulations, n_subpopulations, "count_subpopulations",
                      "subpopulation_descent");
    births.fill(0);
    descent.fill(0);

    // Groups are the distinct listed codes; a code listed twice yields both subpopulations.
    const CodeClasses index =
        CodeClasses::of_names(settings.subpopulation_codes, settings.n_subpopulations);
    const int n = record_count(run.n_animals);
    // The groups of all records are found before any counting, because a parent can stand later in
    // the array than its offspring. Entry 0 is unused, and -1 stands for a code that is not
    // listed.
    std::vector<int> group_of(static_cast<std::size_t>(n) + 1, -1);
    ClassMemo<SubpopText::width> memo(index);
    for (int i = 1; i <= n; ++i)
        group_of[static_cast<std::size_t>(i)] = memo.group_of(run.animals[i].subpopulation);

    // With fewer than two subpopulations the loop still runs, since unlisted codes must be
    // reported in that case too.
    const bool counting = n_subpopulations >= 2;
    // An unknown parent (0) or a number outside the records gives -1, the same answer as a parent
    // whose code is not listed.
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
        const std::span<const int> own = index.group_classes(g);
        // Without a birth year, or with one outside the year axis (index 0), the animal is left
        // out of the births but still counts in the descent below.
        if (a.birth_year > 0) {
            const std::int32_t t = cohort_index(a.birth_year, run.first_year, n_years);
            if (t != 0) {
                for (const int s : own) ++births(t, s);
            }
        }
        const int father = listed_parent_group(a.sire);
        const int mother = listed_parent_group(a.dam);
        // Descent needs both parents in listed subpopulations; one listed parent alone adds
        // nothing. When every code involved is listed once, each counted animal therefore adds
        // exactly 2 to its row, one for the father and one for the mother.
        if (father < 0 || mother < 0) continue;
        add_descent(descent, own, index.group_classes(father));
        add_descent(descent, own, index.group_classes(mother));
    }
}

} // namespace tarmelo
