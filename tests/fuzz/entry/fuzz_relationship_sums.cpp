// libFuzzer entry point of fuzz_relationship_sums (see fuzz_targets.hpp).
#include "fuzz/fuzz_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarmelo::fuzz::fuzz_relationship_sums(data, size);
    return 0;
}
