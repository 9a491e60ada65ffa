// Parent linking: the parents' identifiers of every animal become record numbers, every
// animal's offspring are counted, and the pedigree is then sorted.
#pragma once

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "pedigree/identifier_index.hpp"

#include <cstdint>
#include <vector>

namespace tarmelo {

// The parent positions of records 1..n, found once by the search for missing parents: entry i
// is the first record carrying record i's father's (mother's) identifier, 0 for "0". Entry 0 is
// unused; records beyond the entries have no known parent (the appended parents).
struct ParentLinks {
    std::vector<std::int32_t> sire;
    std::vector<std::int32_t> dam;
};

// Links, counts and sorts run.animals (records 1..run.n_animals).
// On entry nr equals the position of every record, and is_parent and has_offspring are false.
// For a parent identifier other than "0" the link is the first record in array order that
// carries it (the smallest nr); a search that finds nothing leaves the link 0 and counts
// nothing. sire, dam, n_offspring and n_offspring_all are cleared first; every link adds 1 to
// the parent's n_offspring_all and sets has_offspring, and a link from a home-bred child (not
// imported) also adds 1 to n_offspring and sets is_parent. Prints the progress lines on the
// console, then calls sort_pedigree (also with no records), so that on return the records
// stand in pedigree order with nr, sire and dam as sorted positions. A loop in the pedigree
// ends the run in the loop report (RunEnded is thrown) with the array neither permuted nor
// renumbered.
void find_parents(RunState& run, const RunIo& io);

// The same, looking the parents up in index instead of building one: index must cover records
// 1..run.n_animals of run.animals, the first record of each identifier under its position (as
// index_records builds it and append_missing_parents with an index extends it).
void find_parents(RunState& run, const RunIo& io, const RecordIndex& index);

// The same with the positions already found (append_missing_parents with links), so that no
// identifier is looked up again. links must hold, for every record it covers, what a lookup in
// an index of records 1..run.n_animals would give.
void find_parents(RunState& run, const RunIo& io, const ParentLinks& links);

} // namespace tarmelo
