// Records for the parents that the data file names but does not contain (founders, imported
// animals, animals of other herdbooks), so that every parent identifier links to a record.
#pragma once

#include "common/fixed_text.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"
#include "pedigree/find_parents.hpp"
#include "pedigree/identifier_index.hpp"

namespace tarmelo {

// The parent identifiers that no record carries, each once per list, in the order of its
// first appearance as a father (mother) in array order. An identifier can be in both lists.
struct MissingParents {
    Array1<IdText> sires; // nf = sires.size()
    Array1<IdText> dams;  // nm = dams.size()
};

// Searches records 1..n_animals; prints nothing and changes nothing.
MissingParents find_missing_parents(const Array1<AnimalRecord>& animals, int n_animals);

// Finds the missing parents, prints the two console lines (fathers, then mothers; English only)
// and appends one record per missing father, then one per missing mother, numbered on from
// n_animals + 1 with nr = position; run.n_animals grows by their number. Records 1..n_animals
// keep their positions and contents. When nothing is missing the array is not touched. An
// appended record holds its id, sex (1 father, 2 mother) and nr; everything else has the
// values of an unknown animal (parents "0", birth year 0, day and month 1, blank texts, zeros).
void append_missing_parents(RunState& run, const RunIo& io);

// The same step searching through the run's identifier index, which the linking then reuses
// (find_parents with an index) instead of building its own. On entry index covers records
// 1..n_animals of run.animals (index_records(run.animals, run.n_animals)); on return it also
// holds every appended record under its position, added in array order, so an identifier
// appended as father and as mother stays with the father's record.
void append_missing_parents(RunState& run, const RunIo& io, RecordIndex& index);

// The same step keeping what the search found: on return links holds the parent positions of
// records 1..n_animals as they were on entry (the appended parents' positions for the missing
// ones, the father's record for an identifier that is missing as a father and as a mother),
// for find_parents with links. index is used as above.
void append_missing_parents(RunState& run, const RunIo& io, RecordIndex& index, ParentLinks& links);

} // namespace tarmelo
