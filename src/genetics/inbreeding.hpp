// Inbreeding coefficients of every animal by the method of Meuwissen and Luo (1992). Records must
// stand in pedigree order: every known parent before its offspring, sire and dam as record
// positions.
#pragma once

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"
#include "genetics/parent_table.hpp"

namespace tarmelo {

// Coancestry kernel on a table of n animals (parents and inbreeding values of animals 1 to n).
//  - x == y: the inbreeding coefficient of animal x; 0 when a parent of x is unknown.
//  - x != y: the coancestry of x and y (half their additive relationship), taken as the
//    inbreeding coefficient of a dummy offspring n + 1 of x and y; 0 when x or y is 0.
// An animal number outside 1..n gives 0. Parent numbers that do not stand below their
// offspring are taken as unknown. The sums are single precision in a fixed order, so the
// result is the same on every run. Costs O(n) for its work arrays; the run uses the one-animal
// form through compute_inbreeding_coefficients, which keeps them for the whole phase.
float compute_coancestry(int x, int y, int n, const ParentTable& parents,
                         const Array1<float>& inbreeding);

// Sets `inbreeding` of records 1 to n_animals: 0 when a parent is unknown, otherwise the walk
// over the animal's ancestors; animals with the same father and mother (full sibs) share one
// walk, whose value is copied exactly. Prints a progress line every 200, 500 or 1000 animals
// (by n_animals) on the console, in record order. Never fails; the records must be in pedigree
// order (a parent that is not lower than its offspring counts as unknown).
void compute_inbreeding_coefficients(RunState& run, const RunIo& io);

} // namespace tarmelo
