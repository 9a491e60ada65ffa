// Differential fuzz targets on random small pedigrees: the fast inbreeding walk against the
// literal linked-list walk, bit for bit.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_targets.hpp"
#include "genetics/genetics_fixture.hpp"
#include "genetics/inbreeding.hpp"
#include "genetics/literal_inbreeding.hpp"

namespace tarmelo::fuzz {

namespace {

// A pedigree in pedigree order from the input: each animal's parents drawn from the animals
// before it (a short window makes deep, inbred lines), unknown, or one record as both parents.
std::vector<testing::Animal> pedigree_of(Bytes& in) {
    const int n = 1 + in.byte() % 120;
    const int window = 1 + in.byte() % 24;
    std::vector<testing::Animal> list;
    for (int i = 1; i <= n; ++i) {
        testing::Animal a;
        const std::uint8_t b = in.byte();
        const auto earlier = [&] {
            const int span = std::min(window, i - 1);
            return span == 0 ? 0
                             : i - 1 - static_cast<int>(in.below(static_cast<std::uint32_t>(span)));
        };
        if (b % 8 == 0) {
            // founder
        } else if (b % 8 == 1) {
            a.sire = a.dam = earlier();
        } else if (b % 8 == 2 && !list.empty()) {
            a.sire = list.back().sire; // full sib of the previous record
            a.dam = list.back().dam;
        } else {
            a.sire = (b & 16) && i > 3 ? 0 : earlier();
            a.dam = earlier();
        }
        list.push_back(a);
    }
    return list;
}

} // namespace

void fuzz_inbreeding_walk(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    Bytes in(data, size);
    const std::vector<testing::Animal> list = pedigree_of(in);
    const std::vector<float> expected = testing::literal_phase(list);
    RunState run = testing::make_run(list);
    testing::TestIo t;
    compute_inbreeding_coefficients(run, t.io);
    for (int i = 1; i <= run.n_animals; ++i) {
        require(std::bit_cast<std::uint32_t>(run.animals[i].inbreeding) ==
                    std::bit_cast<std::uint32_t>(expected[static_cast<std::size_t>(i)]),
                "inbreeding of animal " + std::to_string(i) + " differs from the literal walk");
    }
}

} // namespace tarmelo::fuzz
