// The inbreeding stage: the coefficients first, since every cohort sum reads them.
#include "genetics/inbreeding_stage.hpp"

#include "genetics/inbreeding.hpp"

namespace tarmelo {

void compute_inbreeding_and_kinship(RunState& run, const RunIo& io, int batch_width) {
    compute_inbreeding_coefficients(run, io);
    compute_cohort_kinships(run, io, batch_width);
}

} // namespace tarmelo
