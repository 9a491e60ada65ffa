// The counting routines of one birth-year cohort. Litters and sires are grouped through a hash
// table of the cohort's parents, so that the first member of each group is found without
// comparing every member with every earlier one.
#include "genetics/cohort_counts.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace tarmelo {

namespace {

// A cohort as a sequence of records: either the records themselves or the members' positions in
// the whole array, read in place (a cohort is counted without copying its records).
struct CopiedRecords {
    std::span<const AnimalRecord> records;
    std::size_t size() const { return records.size(); }
    const AnimalRecord& operator[](std::size_t k) const { return records[k]; }
};
struct MemberRecords {
    const Array1<AnimalRecord>& animals;
    std::span<const std::int32_t> members;
    std::size_t size() const { return members.size(); }
    const AnimalRecord& operator[](std::size_t k) const { return animals[members[k]]; }
};

// Parents of one sex among the members, counted and described.
template <class Records>
void count_one_sex(const Records& records, std::int32_t sex,
                   std::span<std::int32_t> counts, std::span<float> statistics) {
    std::int32_t home_bred = 0;
    std::int32_t home_bred_parents = 0;
    std::int32_t imported_parents = 0;
    std::int64_t offspring_sum = 0;
    std::int32_t offspring_max = std::numeric_limits<std::int32_t>::min();
    for (std::size_t k = 0; k < records.size(); ++k) {
        const AnimalRecord& r = records[k];
        if (r.sex != sex) continue;
        if (!r.imported) ++home_bred;
        if (!r.is_parent) continue;
        ++(r.imported ? imported_parents : home_bred_parents);
        offspring_sum += r.n_offspring;
        offspring_max = std::max(offspring_max, r.n_offspring);
    }
    counts[0] = home_bred;
    counts[1] = home_bred_parents;
    counts[2] = imported_parents;

    const std::int32_t k = home_bred_parents + imported_parents;
    if (k == 0) {
        statistics[0] = statistics[1] = statistics[2] = 0.0f;
        return;
    }
    const float mean = static_cast<float>(offspring_sum) / static_cast<float>(k);
    float deviation = 0.0f;
    if (k > 1) {
        // Squares summed in cohort order, single precision.
        float squares = 0.0f;
        for (std::size_t k = 0; k < records.size(); ++k) {
            const AnimalRecord& r = records[k];
            if (r.sex != sex || !r.is_parent) continue;
            const float d = static_cast<float>(r.n_offspring) - mean;
            squares += d * d;
        }
        deviation = std::sqrt(squares / static_cast<float>(k - 1));
    }
    statistics[0] = mean;
    statistics[1] = deviation;
    statistics[2] = static_cast<float>(offspring_max);
}

// For each distinct non-zero parent position among the members: the index of its first member
// and the number of its members, in the order of first members. Found through a hash table of
// the cohort's parents, so a cohort is grouped in one pass.
struct ParentGroup {
    std::size_t first_member;
    std::int64_t size;
};

template <class Records, class ParentOf>
std::vector<ParentGroup> group_by_parent(const Records& records, ParentOf parent_of) {
    int bits = 4;
    while ((std::size_t{1} << bits) < 2 * records.size()) ++bits;
    const std::size_t mask = (std::size_t{1} << bits) - 1;
    struct Slot {
        std::int32_t parent; // 0: empty
        std::int32_t group;
    };
    std::vector<Slot> slots(mask + 1, Slot{0, 0});
    std::vector<ParentGroup> groups;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::int32_t p = parent_of(records[i]);
        if (p == 0) continue;
        const std::uint64_t h =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(p)) * 0x9e3779b97f4a7c15ULL;
        std::size_t s = static_cast<std::size_t>(h >> (64 - bits));
        while (slots[s].parent != 0 && slots[s].parent != p) s = (s + 1) & mask;
        if (slots[s].parent == 0) {
            slots[s] = Slot{p, static_cast<std::int32_t>(groups.size())};
            groups.push_back({i, 1});
        } else {
            ++groups[static_cast<std::size_t>(slots[s].group)].size;
        }
    }
    return groups;
}

template <class Records>
void count_cohort_litters(const Records& cohort_records, std::span<std::int32_t> litters) {
    check_row_size(litters, kLitterColumns, "count_litters");
    std::fill_n(litters.begin(), kLitterColumns, 0);
    const auto litter_groups =
        group_by_parent(cohort_records, [](const AnimalRecord& r) { return r.dam; });
    for (const ParentGroup& g : litter_groups) {
        if (cohort_records[g.first_member].imported) continue;
        ++litters[0];
        ++litters[static_cast<std::size_t>(1 + std::min<std::int64_t>(g.size, kMaxLitterSize))];
    }
    const auto sire_groups =
        group_by_parent(cohort_records, [](const AnimalRecord& r) { return r.sire; });
    for (const ParentGroup& g : sire_groups) {
        if (!cohort_records[g.first_member].imported) ++litters[1];
    }
}

template <class Records>
void count_parents_of(const Records& cohort_records, std::span<std::int32_t> counts,
                      std::span<float> statistics) {
    check_row_size(counts, kCohortCountColumns, "count_cohort_parents");
    check_row_size(statistics, kOffspringStatColumns, "count_cohort_parents");
    count_one_sex(cohort_records, 1, counts.subspan(0, 3), statistics.subspan(0, 3));
    count_one_sex(cohort_records, 2, counts.subspan(3, 3), statistics.subspan(3, 3));
}

} // namespace

void count_cohort_parents(std::span<const AnimalRecord> cohort_records,
                          std::span<std::int32_t> counts, std::span<float> statistics) {
    count_parents_of(CopiedRecords{cohort_records}, counts, statistics);
}

void count_cohort_parents(const Array1<AnimalRecord>& animals,
                          std::span<const std::int32_t> members, std::span<std::int32_t> counts,
                          std::span<float> statistics) {
    count_parents_of(MemberRecords{animals, members}, counts, statistics);
}

void count_import_crosses(const Array1<AnimalRecord>& animals,
                          std::span<const std::int32_t> members, std::span<std::int32_t> crosses) {
    check_row_size(crosses, kImportCrossColumns, "count_import_crosses");
    std::fill_n(crosses.begin(), kImportCrossColumns, 0);
    const int n = animals.size();
    auto known = [n](std::int32_t r) { return r >= 1 && r <= n; };
    for (const std::int32_t r : members) {
        if (!known(r)) continue;
        const AnimalRecord& a = animals[r];
        if (a.imported || !known(a.sire) || !known(a.dam)) continue;
        const bool father_imported = animals[a.sire].imported;
        const bool mother_imported = animals[a.dam].imported;
        ++crosses[(father_imported ? 1u : 0u) + (mother_imported ? 2u : 0u)];
    }
}

void count_litters(std::span<const AnimalRecord> cohort_records, std::span<std::int32_t> litters) {
    count_cohort_litters(CopiedRecords{cohort_records}, litters);
}

void count_litters(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members,
                   std::span<std::int32_t> litters) {
    count_cohort_litters(MemberRecords{animals, members}, litters);
}

} // namespace tarmelo
