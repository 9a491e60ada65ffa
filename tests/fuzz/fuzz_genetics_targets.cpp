// Differential fuzz targets on random small pedigrees: the fast inbreeding walk against the
// literal linked-list walk, bit for bit; the A v products of the cohort sums against the
// relationships of the row method.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_targets.hpp"
#include "genetics/cohort_kinship.hpp"
#include "genetics/genetics_fixture.hpp"
#include "genetics/inbreeding.hpp"
#include "genetics/literal_inbreeding.hpp"
#include "genetics/row_method_matrix.hpp"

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

void fuzz_relationship_sums(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    Bytes in(data, size);
    const std::vector<testing::Animal> list = pedigree_of(in);
    RunState run = testing::make_run(list);
    testing::TestIo t;
    compute_inbreeding_coefficients(run, t.io);
    const int n = run.n_animals;
    Array1<float> f(n);
    for (int j = 1; j <= n; ++j) f[j] = run.animals[j].inbreeding;
    const ParentTable parents = parent_table_of(run.animals, n);
    const RelationshipPedigree ped = make_relationship_pedigree(parents, f);

    // Up to three vectors of small weights on a random set of members, in increasing number.
    const int lanes = 1 + in.byte() % 3;
    std::vector<int> members;
    std::vector<std::vector<double>> weight(static_cast<std::size_t>(lanes));
    for (int j = 1; j <= n; ++j) {
        if (in.byte() % 3 != 0) continue;
        members.push_back(j);
        for (auto& w : weight) w.push_back(static_cast<double>(in.byte() % 4));
    }
    RelationshipProducts products(ped);
    products.gather(members);
    products.start(lanes);
    for (std::size_t p = 0; p < members.size(); ++p) {
        for (int q = 0; q < lanes; ++q) products.set(members[p], q, weight[q][p]);
    }
    products.multiply();

    // The relationships of the members from the row method.
    const std::size_t c = members.size();
    const std::vector<std::vector<double>> a = testing::row_method_matrix(run, members);
    for (int q = 0; q < lanes; ++q) {
        double fast = 0.0, rows = 0.0, scale = 0.0;
        for (std::size_t p = 0; p < c; ++p) {
            fast += weight[q][p] * products.value(members[p], q);
            for (std::size_t r = 0; r < c; ++r) {
                rows += weight[q][p] * weight[q][r] * a[p][r];
                scale += weight[q][p] * weight[q][r] * std::abs(a[p][r]);
            }
        }
        require(std::abs(fast - rows) <= 1e-9 * scale, "the A v sum " + std::to_string(fast) +
                                                           " differs from the row method's " +
                                                           std::to_string(rows));
    }
}

} // namespace tarmelo::fuzz
