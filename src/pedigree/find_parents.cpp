// Parent linking through one hash index over all identifiers, appended parents included, so a
// herdbook of millions links in one linear pass instead of a scan per parent.
#include "pedigree/find_parents.hpp"

#include <cstdint>

#include "common/free_format.hpp"
#include "common/progress.hpp"
#include "common/text_twins.hpp"
#include "pedigree/identifier_index.hpp"
#include "pedigree/sort_pedigree.hpp"

namespace tarmelo {

namespace {

void count_link(AnimalRecord& parent, bool child_imported) {
    ++parent.n_offspring_all;
    parent.has_offspring = true;
    if (child_imported) return;
    ++parent.n_offspring;
    parent.is_parent = true;
}

} // namespace

void find_parents(RunState& run, const RunIo& io) {
    // Built in array order, so the first record of an identifier wins: with nr equal to the
    // position, that is the record with the smallest nr.
    find_parents(run, io, index_records(run.animals, run.n_animals));
}

namespace {

// The linking loop; parents_of(i, child) sets child.sire and child.dam of record i.
template <class ParentsOf> void link_parents(RunState& run, const RunIo& io, ParentsOf parents_of) {
    const int n = run.n_animals;
    auto& animals = run.animals;
    const bool english = run.settings.english;
    const int interval = progress_interval(n, {{10000, 100}, {25000, 200}}, 500);

    for (int i = 1; i <= n; ++i) {
        AnimalRecord& a = animals[i];
        a.sire = 0;
        a.dam = 0;
        a.n_offspring = 0;
        a.n_offspring_all = 0;
    }

    int counter = 0;
    for (int i = 1; i <= n; ++i) {
        if (counter == interval) {
            write_free(io.console,
                       {twin(english, "animal no. ", "dier nr. "), static_cast<std::int32_t>(i - 1),
                        twin(english, "parents found and offspring checked",
                             "ouders gevonden en nakomelingen gecheckt")});
            counter = 0;
        }
        AnimalRecord& child = animals[i];
        parents_of(i, child);
        if (child.sire != 0) count_link(animals[child.sire], child.imported);
        if (child.dam != 0) count_link(animals[child.dam], child.imported);
        ++counter;
    }

    sort_pedigree(run, io);
}

} // namespace

void find_parents(RunState& run, const RunIo& io, const RecordIndex& index) {
    const int n = run.n_animals;
    ParentLookahead lookahead(index, run.animals, n, true);
    link_parents(run, io, [&](int i, AnimalRecord& child) {
        lookahead.advance(i);
        child.sire = lookahead.sire(i);
        child.dam = lookahead.dam(i);
    });
}

void find_parents(RunState& run, const RunIo& io, const ParentLinks& links) {
    const int n = run.n_animals;
    auto link = [n](const std::vector<std::int32_t>& found, int i) {
        if (static_cast<std::size_t>(i) >= found.size()) return std::int32_t{0};
        const std::int32_t p = found[static_cast<std::size_t>(i)];
        return p >= 1 && p <= n ? p : 0;
    };
    link_parents(run, io, [&](int i, AnimalRecord& child) {
        child.sire = link(links.sire, i);
        child.dam = link(links.dam, i);
    });
}

} // namespace tarmelo
