// Differential fuzz target on the counting routines: the litters and distinct sires of a cohort
// against the rule's literal scans over the earlier members.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/run_data.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_targets.hpp"
#include "genetics/cohort_counts.hpp"

namespace tarmelo::fuzz {

namespace {

// Each home-bred member whose dam no earlier member has opens a litter of every member with that
// dam; each home-bred member whose sire no earlier member has adds a distinct sire.
std::vector<std::int32_t> literal_litters(const std::vector<AnimalRecord>& cohort) {
    std::vector<std::int32_t> litters(102, 0);
    for (std::size_t i = 0; i < cohort.size(); ++i) {
        const AnimalRecord& a = cohort[i];
        if (a.imported) continue;
        bool dam_earlier = false, sire_earlier = false;
        for (std::size_t j = 0; j < i; ++j) {
            dam_earlier |= cohort[j].dam == a.dam;
            sire_earlier |= cohort[j].sire == a.sire;
        }
        if (a.dam != 0 && !dam_earlier) {
            ++litters[0];
            const auto s = std::count_if(cohort.begin(), cohort.end(),
                                         [&](const AnimalRecord& m) { return m.dam == a.dam; });
            ++litters[static_cast<std::size_t>(1 + std::min<std::ptrdiff_t>(s, 100))];
        }
        if (a.sire != 0 && !sire_earlier) ++litters[1];
    }
    return litters;
}

} // namespace

void fuzz_litter_counts(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    // A few parents shared by many members, so that litters reach the top size class.
    const std::uint32_t n_parents = 1 + in.byte() % 64;
    const int n = static_cast<int>(in.byte()) * (1 + in.byte() % 4);
    std::vector<AnimalRecord> cohort(static_cast<std::size_t>(n));
    for (AnimalRecord& a : cohort) {
        const std::uint8_t b = in.byte();
        a.imported = b & 1;
        a.sire = (b & 2) ? static_cast<std::int32_t>(in.below(n_parents) + 1) : 0;
        a.dam = (b & 4) ? static_cast<std::int32_t>(in.below(n_parents) + 1) : 0;
    }
    std::vector<std::int32_t> litters(102, -1);
    count_litters(std::span<const AnimalRecord>(cohort), std::span<std::int32_t>(litters));
    require(litters == literal_litters(cohort), "litters or sires differ from the literal scans");
}

} // namespace tarmelo::fuzz
