// The processor's flush-to-zero and denormals-are-zero controls, set for the guard's lifetime.
#include "common/float_mode.hpp"

#if defined(__x86_64__) || defined(_M_X64) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace tarmelo {

#if defined(__x86_64__) || defined(_M_X64) || defined(__i386__)
namespace {
constexpr unsigned kFlushToZero = 0x8000;      // MXCSR.FTZ
constexpr unsigned kDenormalsAreZero = 0x0040; // MXCSR.DAZ
} // namespace

// Saving happens in the initializer, before the body changes anything. The bits are OR-ed in, so
// rounding mode and exception masks stay as they were. MXCSR belongs to the thread, so threads
// already running are unaffected.
FloatModeGuard::FloatModeGuard() : saved_(_mm_getcsr()) {
    _mm_setcsr(static_cast<unsigned>(saved_) | kFlushToZero | kDenormalsAreZero);
}
FloatModeGuard::~FloatModeGuard() {
    // Puts back the whole register, not just the two bits, so nested guards must end in reverse
    // order of construction.
    _mm_setcsr(static_cast<unsigned>(saved_));
}

#elif defined(__aarch64__)
namespace {
constexpr std::uint64_t kFlushToZero = std::uint64_t{1} << 24; // FPCR.FZ
std::uint64_t read_fpcr() {
    std::uint64_t v;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(v));
    return v;
}
void write_fpcr(std::uint64_t v) {
    __asm__ __volatile__("msr fpcr, %0" : : "r"(v));
}
} // namespace

FloatModeGuard::FloatModeGuard() : saved_(read_fpcr()) {
    // One bit suffices here: FZ covers both inputs and results in single and double precision.
    write_fpcr(saved_ | kFlushToZero);
}
FloatModeGuard::~FloatModeGuard() {
    write_fpcr(saved_);
}

#else
#error "no flush-to-zero control known for this processor"
#endif

} // namespace tarmelo
