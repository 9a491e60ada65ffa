// A set of record numbers that hands out its largest member first, for walks over a pedigree in
// decreasing record number.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarmelo {

// A set of record numbers that hands out its largest member first: a bitmap of the numbers and
// a summary bit per 64-bit word of it that holds members. Inserting costs two word operations;
// taking the largest member finds the next largest in the same word, or from the summary words
// below, which are few (one per 4096 numbers) and read in a row. The ancestors thus come out in
// the same decreasing order as a sorted linked list gives.
class DescendingSet {
public:
    // Members may be 0 to max_value.
    explicit DescendingSet(std::size_t max_value = 0)
        : bits_(max_value / 64 + 1, 0), summary_(max_value / 4096 + 1, 0) {}

    bool empty() const { return empty_; }

    // Adding a member that is already in the set changes nothing.
    void insert(std::uint32_t v) {
        if (empty_ || v > max_) max_ = v;
        empty_ = false;
        bits_[v >> 6] |= std::uint64_t{1} << (v & 63);
        summary_[v >> 12] |= std::uint64_t{1} << ((v >> 6) & 63);
    }

    // Removes and returns the largest member; the set must not be empty.
    std::uint32_t pop_max() {
        const std::uint32_t v = max_;
        const std::uint32_t w = v >> 6;
        std::uint64_t& word = bits_[w];
        word &= ~(std::uint64_t{1} << (v & 63));
        if (word != 0) {
            max_ = (w << 6) | highest_bit(word);
            return v;
        }
        std::uint32_t s = w >> 6;
        summary_[s] &= ~(std::uint64_t{1} << (w & 63));
        while (summary_[s] == 0) {
            if (s == 0) {
                empty_ = true;
                return v;
            }
            --s;
        }
        const std::uint32_t next_word = (s << 6) | highest_bit(summary_[s]);
        max_ = (next_word << 6) | highest_bit(bits_[next_word]);
        return v;
    }

private:
    static std::uint32_t highest_bit(std::uint64_t word) {
        return static_cast<std::uint32_t>(63 - std::countl_zero(word));
    }

    std::vector<std::uint64_t> bits_;    // one bit per record number
    std::vector<std::uint64_t> summary_; // one bit per word of bits_ that holds members
    std::uint32_t max_ = 0;
    bool empty_ = true;
};

} // namespace tarmelo
