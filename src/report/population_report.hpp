// The whole-population part of the report file: the banner, the settings lines and every table on
// the whole population in their fixed order. Three results pass from one table to a later one
// (the population-size sums, the generation interval and the top sires' percentages), so the
// order of the tables binds.
#pragma once

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// Writes the whole-population report after the rates of inbreeding. Changes in place, and leaves
// changed: cohort_counts columns 1 and 4 (the parents are subtracted), every top_sire entry
// that is 0 (it becomes 1) and top_sire_share (multiplied by 100). Sets run.generation_interval.
// Writes to the report file only.
void write_population_report(LineSink& report, RunState& run);

} // namespace tarmelo
