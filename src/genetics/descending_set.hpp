// A set of record numbers that hands out its largest member first, for walks over a pedigree in
// decreasing record number.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarmelo {

// A set of record numbers that hands out its largest member first: a bitmap of the numbers with
// one summary bit per 64-bit word on each level above, up to a single word. Inserting, and
// taking the largest member, cost a few word operations whatever the distance between the
// members, so the ancestors come out in the same decreasing order as a sorted linked list gives.
class DescendingSet {
public:
    // Members may be 0 to max_value.
    explicit DescendingSet(std::size_t max_value = 0) {
        std::size_t words = max_value / 64 + 1;
        for (;;) {
            levels_.emplace_back(words, 0);
            if (words == 1) break;
            words = (words - 1) / 64 + 1;
        }
    }

    bool empty() const { return empty_; }

    // Adding a member that is already in the set changes nothing.
    void insert(std::uint32_t v) {
        if (empty_ || v > max_) max_ = v;
        empty_ = false;
        for (auto& level : levels_) {
            std::uint64_t& word = level[v >> 6];
            const bool had_members = word != 0;
            word |= std::uint64_t{1} << (v & 63);
            if (had_members) return; // the levels above know this word already
            v >>= 6;
        }
    }

    // Removes and returns the largest member; the set must not be empty. The next largest is
    // found from the lowest level whose word still holds members after the removal, which for
    // close members is the very word of the one removed.
    std::uint32_t pop_max() {
        const std::uint32_t v = max_;
        std::uint32_t u = v;
        std::size_t level = 0;
        for (; level < levels_.size(); ++level) {
            std::uint64_t& word = levels_[level][u >> 6];
            word &= ~(std::uint64_t{1} << (u & 63));
            if (word != 0) break;
            u >>= 6;
        }
        if (level == levels_.size()) {
            empty_ = true;
            return v;
        }
        std::uint32_t x = (u & ~63u) | highest_bit(levels_[level][u >> 6]);
        while (level > 0) {
            --level;
            x = x * 64 + highest_bit(levels_[level][x]);
        }
        max_ = x;
        return v;
    }

private:
    static std::uint32_t highest_bit(std::uint64_t word) {
        return static_cast<std::uint32_t>(63 - std::countl_zero(word));
    }

    std::vector<std::vector<std::uint64_t>> levels_; // levels_[0]: one bit per record number
    std::uint32_t max_ = 0;
    bool empty_ = true;
};

} // namespace tarmelo
