// The hash index over animal identifiers: every lookup of a parent by its identifier goes
// through it, so that finding the missing parents and linking the parents stay linear in the
// number of records. Keys compare as identifiers do: exactly, leading blanks kept, trailing
// blanks ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "common/fixed_text.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// key without its trailing blanks, as trim_trailing_blanks, eight bytes at a time: a 30-byte
// identifier field is mostly padding.
inline std::string_view without_padding(std::string_view key) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    std::size_t n = key.size();
    while (n >= 8) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + n - 8, 8);
        if (word != kBlanks) break;
        n -= 8;
    }
    while (n > 0 && key[n - 1] == ' ') --n;
    return key.substr(0, n);
}

// The identifier hash: trailing blanks are dropped first, so texts that compare equal hash
// equal.
std::uint64_t identifier_hash(std::string_view key);

// An index from identifiers to positive numbers (record positions, list entries). It keeps no
// copy of the identifiers: key_of(value) must return the identifier stored under value for as
// long as the index is used, which lets a million records cost one table of 8-byte slots.
template <class KeyOf> class IdentifierIndex {
public:
    // expected: how many keys will be added (only sizes the first allocation).
    explicit IdentifierIndex(KeyOf key_of, std::size_t expected = 0)
        : key_of_(std::move(key_of)), slots_(slots_for(expected), Slot{0, 0}) {}

    // Adds key -> value unless an equal key is present, in which case the index is unchanged
    // and the earlier value stays (the first record wins). Returns true when the key was added.
    // value must be positive (0 is find()'s "absent") and key_of(value) must equal key.
    bool insert(std::string_view key, std::int32_t value) {
        key = without_padding(key);
        const std::uint64_t hash = identifier_hash(key);
        std::size_t s = probe(key, hash);
        if (slots_[s].value != 0) return false;
        if (2 * (size_ + 1) > slots_.size()) {
            grow();
            s = probe(key, hash);
        }
        slots_[s] = Slot{tag_of(hash), value};
        ++size_;
        return true;
    }
    template <std::size_t N> bool insert(const FixedText<N>& key, std::int32_t value) {
        return insert(key.view(), value);
    }

    // The value stored for key, or 0 when the key is absent.
    std::int32_t find(std::string_view key) const {
        key = without_padding(key);
        return slots_[probe(key, identifier_hash(key))].value;
    }
    template <std::size_t N> std::int32_t find(const FixedText<N>& key) const {
        return find(key.view());
    }

    // Hints for a lookup of key coming soon; results never depend on them. Over a million
    // records a lookup waits twice on memory (its slot, then the identifier the slot names), so
    // a loop asks for the slot some records ahead (prefetch_slot) and, once that has arrived,
    // for what the slot names (likely_value: the value in the key's first slot, which may
    // belong to another key; 0 when that slot is empty).
    void prefetch_slot(std::string_view key) const { prefetch(&slots_[home_slot(key)]); }
    std::int32_t likely_value(std::string_view key) const { return slots_[home_slot(key)].value; }

    static void prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(p);
#else
        (void)p;
#endif
    }

    std::size_t size() const {
        return size_;
    }

private:
    std::size_t home_slot(std::string_view key) const {
        return static_cast<std::size_t>(identifier_hash(key)) & (slots_.size() - 1);
    }

    struct Slot {
        std::uint32_t tag;  // upper hash bits, to skip most key comparisons
        std::int32_t value; // 0 = empty slot
    };

    static std::uint32_t tag_of(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash >> 32);
    }
    static std::size_t slots_for(std::size_t keys) {
        std::size_t n = 16;
        while (n < 2 * keys) n *= 2;
        return n;
    }

    // The slot holding key, or the empty slot where it would go (the table is never full).
    std::size_t probe(std::string_view key, std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t tag = tag_of(hash);
        for (std::size_t s = static_cast<std::size_t>(hash) & mask;; s = (s + 1) & mask) {
            const Slot& slot = slots_[s];
            if (slot.value == 0) return s;
            if (slot.tag == tag && without_padding(key_of_(slot.value)) == key) return s;
        }
    }

    void grow() {
        std::vector<Slot> old(2 * slots_.size(), Slot{0, 0});
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.value == 0) continue;
            const std::uint64_t hash = identifier_hash(key_of_(slot.value));
            std::size_t s = static_cast<std::size_t>(hash) & mask;
            while (slots_[s].value != 0) s = (s + 1) & mask;
            slots_[s] = slot;
        }
    }

    KeyOf key_of_;
    std::vector<Slot> slots_; // size a power of two, at most half full
    std::size_t size_ = 0;
};

// How many records ahead a loop over the records asks for the slots of their identifiers
// (prefetch_slot); it asks for the records those slots name half as far ahead (likely_value).
inline constexpr int kLookAhead = 16;

// Looks up the identifier of a record by its position in an array of records.
struct RecordIdentifier {
    const Array1<AnimalRecord>* animals;
    std::string_view operator()(std::int32_t position) const {
        return (*animals)[position].id.view();
    }
};

// Looks up an identifier by its entry number in a 1-based list of identifiers.
struct ListedIdentifier {
    const Array1<IdText>* list;
    std::string_view operator()(std::int32_t entry) const { return (*list)[entry].view(); }
};

// An index from the identifiers of an array of records to their positions.
using RecordIndex = IdentifierIndex<RecordIdentifier>;

// The index over the identifiers of records 1..n_animals, each under its position; where an
// identifier is present twice the first record keeps it. The index reads the identifiers
// through the array object, so it stays valid while records are appended, and records appended
// later can be added with insert(id, position).
RecordIndex index_records(const Array1<AnimalRecord>& animals, int n_animals);

// In a loop over records i = 1..n_animals that looks up both parents of each record: asks for
// what the lookups of the records ahead will need, and with counts also the parents' offspring
// counters. Changes nothing.
inline void prefetch_parent_lookups(const IdentifierIndex<RecordIdentifier>& index,
                                    const Array1<AnimalRecord>& animals, int i, int n_animals,
                                    bool counts) {
    if (i + kLookAhead <= n_animals) {
        const AnimalRecord& ahead = animals[i + kLookAhead];
        index.prefetch_slot(ahead.sire_id.view());
        index.prefetch_slot(ahead.dam_id.view());
    }
    if (i + kLookAhead / 2 > n_animals) return;
    const AnimalRecord& near = animals[i + kLookAhead / 2];
    for (const IdText* parent_id : {&near.sire_id, &near.dam_id}) {
        const std::int32_t p = index.likely_value(parent_id->view());
        if (p < 1 || p > n_animals) continue;
        index.prefetch(animals[p].id.data());
        if (!counts) continue;
        index.prefetch(&animals[p].is_parent); // the flags and counters may straddle two lines
        index.prefetch(&animals[p].n_offspring_all);
    }
}

} // namespace tarmelo
