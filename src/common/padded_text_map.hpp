// A small hash map from fixed-width texts to positive numbers, keyed by all N padded bytes:
// two texts of one width compare equal exactly when their bytes are equal (trailing blanks are
// padding), so a lookup needs neither trimming nor a copy of the text. Meant for the few
// distinct codes a run's records carry (colours, breeders, subpopulation codes), looked up once
// per record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "common/code_classes.hpp"
#include "common/fixed_text.hpp"

namespace tarmelo {

template <std::size_t N> class PaddedTextMap {
public:
    PaddedTextMap() : slots_(16, 0) {}

    // The value stored for text, 0 when it is absent.
    std::int32_t find(const FixedText<N>& text) const {
        const std::int32_t e = slots_[probe(text)];
        return e == 0 ? 0 : values_[static_cast<std::size_t>(e - 1)];
    }

    // Stores value (positive) for text unless text is present already.
    void insert(const FixedText<N>& text, std::int32_t value) {
        if (slots_[probe(text)] != 0) return;
        if (2 * (keys_.size() + 1) > slots_.size()) grow();
        std::array<char, N> key;
        std::memcpy(key.data(), text.data(), N);
        keys_.push_back(key);
        values_.push_back(value);
        slots_[probe(text)] = static_cast<std::int32_t>(keys_.size());
    }

    std::size_t size() const { return keys_.size(); }

private:
    static std::uint64_t hash(const char* p) {
        constexpr std::uint64_t kOdd = 0x9e3779b97f4a7c15ULL;
        std::uint64_t h = kOdd;
        std::size_t i = 0;
        for (; i + 8 <= N; i += 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p + i, 8);
            h = (h ^ chunk) * kOdd;
            h ^= h >> 29;
        }
        if (i < N) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, p + i, N - i);
            h = (h ^ chunk) * kOdd;
        }
        h ^= h >> 32;
        return h;
    }

    // The slot holding text, or the empty slot where it would go.
    std::size_t probe(const FixedText<N>& text) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = hash(text.data()) & mask;; s = (s + 1) & mask) {
            const std::int32_t e = slots_[s];
            if (e == 0 ||
                std::memcmp(keys_[static_cast<std::size_t>(e - 1)].data(), text.data(), N) == 0)
                return s;
        }
    }

    void grow() {
        std::vector<std::int32_t> slots(2 * slots_.size(), 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t e = 0; e < keys_.size(); ++e) {
            std::size_t s = hash(keys_[e].data()) & mask;
            while (slots[s] != 0) s = (s + 1) & mask;
            slots[s] = static_cast<std::int32_t>(e + 1);
        }
        slots_.swap(slots);
    }

    std::vector<std::array<char, N>> keys_;
    std::vector<std::int32_t> values_;
    std::vector<std::int32_t> slots_; // entry + 1, 0 empty; a power of two, at most half full
};

// What classes.classes_of gives for each distinct text, remembered: a loop over many records
// with few distinct texts asks the lookup once per text. The classes must not change while the
// memo is used; at most kMaxTexts texts are remembered, later ones are looked up each time.
template <std::size_t N> class ClassMemo {
public:
    explicit ClassMemo(const CodeClasses& classes) : classes_(classes) {}

    std::span<const int> classes_of(const FixedText<N>& text) {
        const std::int32_t e = known_.find(text);
        if (e != 0) return found_[static_cast<std::size_t>(e - 1)];
        const std::span<const int> found = classes_.classes_of(text);
        if (found_.size() < kMaxTexts) {
            found_.push_back(found);
            known_.insert(text, static_cast<std::int32_t>(found_.size()));
        }
        return found;
    }

    // classes.group_of(text), remembered in the same way.
    int group_of(const FixedText<N>& text) {
        const std::int32_t e = groups_.find(text);
        if (e != 0) return e - 2;
        const int g = classes_.group_of(text);
        if (groups_.size() < kMaxTexts) groups_.insert(text, g + 2);
        return g;
    }

private:
    static constexpr std::size_t kMaxTexts = 1 << 16;
    const CodeClasses& classes_;
    PaddedTextMap<N> known_;
    std::vector<std::span<const int>> found_;
    PaddedTextMap<N> groups_; // group + 2
};

} // namespace tarmelo
