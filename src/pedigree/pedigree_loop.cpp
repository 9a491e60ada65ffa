// The loop report. Which animals have a loop-free ancestry is settled by propagating "ancestry
// free of loops" from the founders down to their unsorted offspring, each link once, so that a
// loop behind a million unsorted ancestors is still reported in linear time.
#include "pedigree/pedigree_loop.hpp"

#include <cstddef>
#include <cstdint>

#include "common/free_format.hpp"
#include "common/run_end.hpp"
#include "common/text_twins.hpp"

namespace tarmelo {

namespace {

// Positions 1..n; entry 0 unused.
template <class T> std::vector<T> per_position(int n, T value) {
    return std::vector<T>(static_cast<std::size_t>(n) + 1, value);
}

bool known_position(std::int32_t p, int n) {
    return p >= 1 && p <= n;
}

// ok[p] ends true for an unsorted animal when every known parent is unsorted with a loop-free
// ancestry, starting from those whose parents are both unknown: the least fixpoint, the same
// set that repeated passes over the unsorted animals reach. A parent that is not among the
// unsorted (which the sort never leaves) is never loop-free, as no pass would make it so.
std::vector<char> loop_free_ancestry(const RunState& run, const std::vector<bool>& unsorted,
                                     const std::vector<std::int32_t>& positions) {
    const int n = run.n_animals;
    auto ok = per_position<char>(n, 0);
    auto open_links = per_position<std::int32_t>(n, 0); // parent roles not yet loop-free

    // Children of each unsorted parent, one entry per parent role, in compressed rows.
    auto first_child = per_position<std::int32_t>(n + 1, 0);
    auto link_to_unsorted = [&](std::int32_t p) { return known_position(p, n) && unsorted[p]; };
    for (std::int32_t p : positions) {
        const AnimalRecord& a = run.animals[p];
        for (std::int32_t parent : {a.sire, a.dam}) {
            if (parent == 0) continue;
            ++open_links[p];
            if (link_to_unsorted(parent)) ++first_child[parent + 1];
        }
    }
    for (int p = 1; p <= n + 1; ++p) first_child[p] += first_child[p - 1];
    std::vector<std::int32_t> children(static_cast<std::size_t>(first_child[n + 1]));
    auto fill = first_child;
    for (std::int32_t p : positions) {
        const AnimalRecord& a = run.animals[p];
        for (std::int32_t parent : {a.sire, a.dam}) {
            if (parent != 0 && link_to_unsorted(parent)) children[fill[parent]++] = p;
        }
    }

    std::vector<std::int32_t> ready;
    for (std::int32_t p : positions) {
        if (open_links[p] == 0) ready.push_back(p);
    }
    while (!ready.empty()) {
        const std::int32_t p = ready.back();
        ready.pop_back();
        ok[p] = 1;
        for (std::int32_t k = first_child[p]; k < first_child[p + 1]; ++k) {
            const std::int32_t child = children[k];
            if (--open_links[child] == 0) ready.push_back(child);
        }
    }
    return ok;
}

void write_date_part(FreeLine& line, const AnimalRecord& a, bool english) {
    if (a.birth_year == 0) {
        line.text(twin(english, "date of birth unknown", "geboortedatum onbekend"));
        return;
    }
    line.text(twin(english, "date of birth ", "geboren "))
        .num(a.birth_day)
        .text("/")
        .num(a.birth_month)
        .text("/")
        .num(a.birth_year);
}

// Line 2, 4 or 6 of an animal block: number, identifier and date part.
void write_number_line(LineSink& sink, std::string_view label, const AnimalRecord& a,
                       bool english) {
    FreeLine line(sink);
    line.text(label)
        .num(a.nr)
        .text(twin(english, "herdbook number ", "stamboeknummer "))
        .text(a.id);
    write_date_part(line, a, english);
    line.end();
}

void write_number_line_twice(const RunIo& io, std::string_view label, const AnimalRecord& a,
                             bool english) {
    TeeSink both = io.both_channels();
    write_number_line(both, label, a, english);
}

void write_free_twice(const RunIo& io, std::initializer_list<FreeItem> items) {
    TeeSink both = io.both_channels();
    write_free(both, items);
}

void write_parent(const RunIo& io, const RunState& run, std::int32_t parent, bool father,
                  bool english) {
    if (parent == 0) {
        write_free(io.console, {father ? "father unknown" : "mother unknown"});
        return;
    }
    const AnimalRecord& p = run.animals[parent];
    if (father) {
        write_free_twice(io, {twin(english, "        with father ", "        met vader "), p.name});
    } else {
        write_free_twice(io, {twin(english, "        and mother ", "        en moeder "), p.name});
    }
    write_number_line_twice(io, twin(english, "        no.", "        nr"), p, english);
}

void write_animal_block(const RunIo& io, const RunState& run, const AnimalRecord& a, bool english) {
    write_free_twice(io, {twin(english, "name", "naam"), a.name});
    write_number_line_twice(io, twin(english, "animal no.", "dier nr"), a, english);
    write_parent(io, run, a.sire, true, english);
    write_parent(io, run, a.dam, false, english);
    write_free_twice(io, {"    "});
}

} // namespace

void report_pedigree_loop(const RunState& run, const RunIo& io, const std::vector<bool>& unsorted) {
    const int n = run.n_animals;
    const bool english = run.settings.english;
    write_free_twice(io, {twin(english, "probably a loop in the pedigree",
                               "waarschijnlijk een kringverwijzing in de stamboom")});

    std::vector<std::int32_t> positions;
    for (int p = 1; p <= n && static_cast<std::size_t>(p) < unsorted.size(); ++p) {
        if (unsorted[p]) positions.push_back(p);
    }
    {
        FreeLine line(io.console);
        line.text("unsnrs");
        for (std::int32_t p : positions) line.num(run.animals[p].nr);
        line.end();
    }

    std::vector<bool> flags(static_cast<std::size_t>(n) + 1, false);
    for (std::int32_t p : positions) flags[p] = true;
    const std::vector<char> ok = loop_free_ancestry(run, flags, positions);

    write_free_twice(io, {twin(english, "Animals of which the pedigree cannot be sorted:",
                               "dieren waarvan de stamboom niet gesorteerd kan worden:")});
    for (std::int32_t p : positions) {
        if (!ok[p]) write_animal_block(io, run, run.animals[p], english);
    }
    write_free(io.console, {twin(english, "program will stop", "programma wordt gestopt")});
    write_free(io.report_sink(), {twin(english, "program stopped", "programma is gestopt")});
    throw RunEnded{};
}

} // namespace tarmelo
