// The breeder list and the top breeders: the distinct breeders in order of first appearance,
// the most active breeders of the last ten birth years chosen and put first.
#pragma once

#include <cstdint>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// Fills breeder_names and n_top_breeders and allocates breeder_counts (n_years rows, all 0).
// With a breeder column: the distinct non-blank breeders of records 1 to n_animals, with the
// progress and count lines, then select_top_breeders; breeder_counts gets
// 2 x n_top_breeders + 2 columns. Without one: the single name "geen fokkers", no top breeder
// and 2 columns, nothing printed.
void choose_breeders(RunState& run, const RunIo& io);

// Chooses the top breeders among breeder_names (distinct names) by their records born after
// last_year - 10: all of them when there are fewer than 10 breeders, otherwise the number with
// more than 250 such records, held between 10 and 30. They are taken by decreasing count, a
// tie going to the first in list order, and breeder_names is rewritten with them first, the
// others following in list order. Prints the number line and one line per choice. Returns
// n_top_breeders.
std::int32_t select_top_breeders(Array1<BreederText>& breeder_names,
                                 const Array1<AnimalRecord>& animals, int n_animals,
                                 std::int32_t last_year, bool english, LineSink& console);

} // namespace tarmelo
