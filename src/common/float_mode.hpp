// Denormal results and inputs are treated as zero for the whole run: a scoped guard sets the
// processor's control (MXCSR flush-to-zero and denormals-are-zero on x86-64, FPCR.FZ on AArch64)
// and restores it on exit. The run and every numeric test hold one.
#pragma once

#include <cstdint>

namespace tarmelo {

class FloatModeGuard {
public:
    FloatModeGuard();
    ~FloatModeGuard();
    FloatModeGuard(const FloatModeGuard&) = delete;
    FloatModeGuard& operator=(const FloatModeGuard&) = delete;

private:
    std::uint64_t saved_ = 0;
};

} // namespace tarmelo
