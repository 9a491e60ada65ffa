// The hash index over animal identifiers: every lookup of a parent by its identifier goes
// through it, so that finding the missing parents and linking the parents stay linear in the
// number of records. Keys compare as identifiers do: exactly, leading blanks kept, trailing
// blanks ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.hpp"

namespace tarmelo {

class IdentifierIndex {
public:
    // expected: how many keys will be added (only sizes the first allocation).
    explicit IdentifierIndex(std::size_t expected = 0);

    // Adds key -> value unless the key is already present, in which case the index is
    // unchanged and the earlier value stays (the first record wins). Returns true when the key
    // was added. value must not be 0, which find() reserves for "absent". The key's bytes are
    // copied: the index does not refer to the caller's records afterwards.
    bool insert(std::string_view key, std::int32_t value);
    template <std::size_t N>
    bool insert(const FixedText<N>& key, std::int32_t value) {
        return insert(key.view(), value);
    }

    // The value stored for key, or 0 when the key is absent.
    std::int32_t find(std::string_view key) const;
    template <std::size_t N>
    std::int32_t find(const FixedText<N>& key) const {
        return find(key.view());
    }

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::size_t offset;  // into keys_
        std::uint32_t length;
        std::int32_t value;
    };
    struct Slot {
        std::uint32_t tag;    // upper hash bits, to skip most key comparisons
        std::uint32_t entry;  // entry number + 1; 0 = empty slot
    };

    static std::uint64_t hash_of(std::string_view key);
    bool key_equals(const Entry& e, std::string_view key) const;
    // Slot holding key, or the empty slot where it would go.
    std::size_t probe(std::string_view key, std::uint64_t hash) const;
    void grow();

    std::vector<Slot> slots_;  // size a power of two, at most half full
    std::vector<Entry> entries_;
    std::string keys_;  // the trimmed key bytes of every entry, back to back
};

}  // namespace tarmelo
