// The breeder list in order of first appearance, found through the code lookup, and
// the choice of the top breeders by their animals of the last ten birth years.
#include "control/breeders.hpp"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "common/code_classes.hpp"
#include "common/padded_text_map.hpp"
#include "common/free_format.hpp"
#include "common/progress.hpp"
#include "common/text_twins.hpp"
#include "genetics/year_statistics.hpp"

namespace tarmelo {

namespace {

// Ranks breeders by how many animals of recent birth years they bred and moves the leading ones to
// the front of the name list, so positions 1 to the returned count are the top breeders. One entry
// collects the names from the animal records while counting; the other counts for a list it is
// given. Both keep a count vector parallel to the names and pass the two to the shared ranking
// step, which rewrites the list in place and prints the choice.
constexpr int kRecentYears = 10;
constexpr std::int32_t kActiveBreederCount = 250; // more than this many recent animals
constexpr std::int32_t kFewestTopBreeders = 10;
constexpr std::int32_t kMostTopBreeders = 30;

// Born in the last ten years of the axis; 64-bit so that an axis without years stays sane.
bool is_recent(std::int32_t birth_year, std::int32_t last_year) {
    // With a last year of 2020, births from 2011 on count as recent and 2010 does not.
    return static_cast<std::int64_t>(birth_year) >
           static_cast<std::int64_t>(last_year) - kRecentYears;
}

// Steps shared by both entries once the recent counts are known: how many, which, new order.
std::int32_t choose_top(Array1<BreederText>& breeder_names,
                        const std::vector<std::int32_t>& recent_count, bool english,
                        LineSink& console) {
    const auto n_breeders = static_cast<std::int32_t>(breeder_names.size());
    std::int32_t n_top = n_breeders;
    if (n_breeders >= kFewestTopBreeders) {
        // The count is held between 10 and 30: 3 active breeders give 10, 12 give 12, 45 give 30.
        // With fewer than ten breeders all are top, so the count never exceeds the list length.
        const auto active = static_cast<std::int32_t>(
            std::count_if(recent_count.begin(), recent_count.end(),
                          [](std::int32_t c) { return c > kActiveBreederCount; }));
        n_top = std::clamp(active, kFewestTopBreeders, kMostTopBreeders);
    }
    FreeLine(console)
        .text(twin(english, "Number of top breeders ", "aantal topfokkers "))
        .num(n_top)
        .end();

    std::vector<bool> chosen(static_cast<std::size_t>(n_breeders), false);
    std::vector<std::int32_t> order;
    order.reserve(static_cast<std::size_t>(n_breeders));
    // Each pass picks the largest count not yet chosen. The strict comparison leaves a tie with
    // the breeder that stands earlier in the list; counts 5, 9, 9 give the order 2, 3, 1.
    for (std::int32_t l = 1; l <= n_top; ++l) {
        std::int32_t best = 0;
        for (std::int32_t b = 1; b <= n_breeders; ++b) {
            if (chosen[static_cast<std::size_t>(b - 1)]) continue;
            if (best == 0 || recent_count[static_cast<std::size_t>(b - 1)] >
                                 recent_count[static_cast<std::size_t>(best - 1)]) {
                best = b;
            }
        }
        order.push_back(best);
        // Prints the rank beside the breeder's number in the old order, before the list is
        // rearranged.
        write_free(console, {l, best});
        chosen[static_cast<std::size_t>(best - 1)] = true;
    }
    // The breeders not chosen follow in their old relative order, making order a full permutation.
    for (std::int32_t b = 1; b <= n_breeders; ++b) {
        if (!chosen[static_cast<std::size_t>(b - 1)]) order.push_back(b);
    }
    Array1<BreederText> reordered(n_breeders);
    for (std::int32_t u = 1; u <= n_breeders; ++u) {
        reordered[u] = breeder_names[order[static_cast<std::size_t>(u - 1)]];
    }
    // From here recent_count and any lookup built on the old numbering no longer match the names.
    breeder_names = std::move(reordered);
    return n_top;
}

} // namespace

std::int32_t select_top_breeders(Array1<BreederText>& breeder_names,
                                 const Array1<AnimalRecord>& animals, int n_animals,
                                 std::int32_t last_year, bool english, LineSink& console) {
    // The names are distinct, so each yields one breeder.
    const CodeClasses index = CodeClasses::of_names(breeder_names, breeder_names.size());
    std::vector<std::int32_t> recent_count(static_cast<std::size_t>(breeder_names.size()), 0);
    ClassMemo<BreederText::width> memo(index);
    const int n = record_count(n_animals);
    for (int i = 1; i <= n; ++i) {
        const AnimalRecord& a = animals[i];
        if (!is_recent(a.birth_year, last_year)) continue;
        const std::span<const int> breeders = memo.classes_of(a.breeder);
        // A breeder without a class in the list is not counted.
        if (!breeders.empty()) ++recent_count[static_cast<std::size_t>(breeders.front() - 1)];
    }
    return choose_top(breeder_names, recent_count, english, console);
}

void choose_breeders(RunState& run, const RunIo& io) {
    if (!run.settings.has_breeder) {
        // Without a breeder column the list still gets one placeholder name, but no top breeders.
        run.breeder_names = Array1<BreederText>(1, BreederText("geen fokkers"));
        run.n_top_breeders = 0;
        allocate_breeder_counts(run.year_tables, run.n_years, 0);
        return;
    }
    const bool english = run.settings.english;
    const int n = record_count(run.n_animals);
    const int interval =
        progress_interval(run.n_animals, {{4000, 100}, {10000, 500}, {25000, 1000}}, 5000);

    // Each new breeder becomes the next number of the lookup.
    PaddedTextMap<BreederText::width> index;
    Array1<BreederText> names;
    std::vector<std::int32_t> recent_count;
    int counter = 0;
    for (int i = 1; i <= n; ++i) {
        if (++counter == interval) {
            FreeLine(io.console)
                .text(twin(english, "breeder of ", "fokker van "))
                .num(i)
                .text(twin(english, " read, N breeder = ", " gelezen, nfokker = "))
                .num(names.size())
                .end();
            counter = 0;
        }
        const AnimalRecord& a = run.animals[i];
        // Records with a blank breeder add no name and no count.
        if (a.breeder.is_blank()) continue;
        int b = index.find(a.breeder);
        if (b == 0) {
            // Both vectors grow together, so number b fits either; taking the size after the push
            // makes the first number 1, as 0 means absent in the lookup.
            names.push_back(a.breeder);
            recent_count.push_back(0);
            b = names.size();
            index.insert(a.breeder, b);
        }
        if (is_recent(a.birth_year, run.last_year)) {
            ++recent_count[static_cast<std::size_t>(b - 1)];
        }
    }
    FreeLine(io.console)
        .text(twin(english, "breeders list made", "fokkerlijst samengesteld"))
        .end();
    FreeLine(io.console)
        .num(names.size())
        .text(twin(english, " different breeders found", " verschillende fokkers gevonden"))
        .end();

    // Must precede the move and the allocation: it reorders names and yields the count that sizes
    // the table.
    run.n_top_breeders = choose_top(names, recent_count, english, io.console);
    run.breeder_names = std::move(names);
    allocate_breeder_counts(run.year_tables, run.n_years, run.n_top_breeders);
}

} // namespace tarmelo
