// The hash index over animal identifiers: every lookup of a parent by its identifier goes
// through it, so that finding the missing parents and linking the parents stay linear in the
// number of records. Keys compare as identifiers do: exactly, leading blanks kept, trailing
// blanks ignored.
#pragma once

#include <algorithm>
#include <array>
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
        return insert_hashed(key, identifier_hash(key), value);
    }
    // insert with hash = identifier_hash(key), computed once by the caller.
    bool insert_hashed(std::string_view key, std::uint64_t hash, std::int32_t value) {
        key = without_padding(key);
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
        return find_hashed(key, identifier_hash(key));
    }
    // find with hash = identifier_hash(key), computed once by the caller.
    std::int32_t find_hashed(std::string_view key, std::uint64_t hash) const {
        return slots_[probe(without_padding(key), hash)].value;
    }
    template <std::size_t N> std::int32_t find(const FixedText<N>& key) const {
        return find(key.view());
    }

    // Hints for a lookup coming soon of a key whose identifier_hash the caller keeps; results
    // never depend on them. Over a million records a lookup waits twice on memory (its slot,
    // then the identifier the slot names), so a loop asks for the slot some records ahead
    // (prefetch_hashed) and, once that has arrived, for what the slot names
    // (likely_value_hashed: the value in the key's first slot, which may belong to another key;
    // 0 when that slot is empty).
    void prefetch_hashed(std::uint64_t hash) const { prefetch(&slots_[home_slot(hash)]); }
    std::int32_t likely_value_hashed(std::uint64_t hash) const {
        return slots_[home_slot(hash)].value;
    }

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
    // The home slot is taken from the tag's bits, so that growing the table places every slot
    // again from the slots alone, without reading a single identifier.
    std::size_t home_slot(std::uint64_t hash) const {
        return static_cast<std::size_t>(tag_of(hash)) & (slots_.size() - 1);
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
        for (std::size_t s = home_slot(hash);; s = (s + 1) & mask) {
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
            std::size_t s = static_cast<std::size_t>(slot.tag) & mask;
            while (slots_[s].value != 0) s = (s + 1) & mask;
            slots_[s] = slot;
        }
    }

    KeyOf key_of_;
    std::vector<Slot> slots_; // size a power of two, at most half full, at most 2^32
    std::size_t size_ = 0;
};

// How many records ahead a loop over the records asks for the slots of their identifiers; it
// asks for the records those slots name half as far ahead.
inline constexpr int kLookAhead = 16;

// The unknown parent "0" (trailing blanks ignored), tested without a byte loop over the padding.
inline bool is_unknown_parent(const IdText& id) {
    return without_padding(id.view()) == "0";
}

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

// A loop over records i = 1..n_animals that looks up both parents of each record: hashes each
// parent identifier once, kLookAhead records ahead, asks for its slot then, and half as far
// ahead for what the slot names (with counts also the parents' offspring counters). Results
// never depend on it; it only saves the waits and the repeated hashing.
class ParentLookahead {
public:
    ParentLookahead(const RecordIndex& index, const Array1<AnimalRecord>& animals, int n_animals,
                    bool counts)
        : index_(index), animals_(animals), n_(n_animals), counts_(counts) {
        for (int i = 1; i <= std::min(kLookAhead, n_); ++i) hash_record(i);
    }

    // Call once per record, in order, before the lookups of record i.
    void advance(int i) {
        if (i + kLookAhead <= n_) hash_record(i + kLookAhead);
        if (i + kLookAhead / 2 > n_) return;
        const Hashes& near = ring_[slot(i + kLookAhead / 2)];
        for (const std::uint64_t hash : {near.sire, near.dam}) {
            const std::int32_t p = index_.likely_value_hashed(hash);
            if (p < 1 || p > n_) continue;
            RecordIndex::prefetch(animals_[p].id.data());
            if (!counts_) continue;
            RecordIndex::prefetch(&animals_[p].is_parent); // flags and counters may straddle
            RecordIndex::prefetch(&animals_[p].n_offspring_all);
        }
    }

    // The parents' positions of record i as index.find gives them (0 for "0" and for an
    // identifier the index does not hold).
    std::int32_t sire(int i) const { return find(animals_[i].sire_id, ring_[slot(i)].sire); }
    std::int32_t dam(int i) const { return find(animals_[i].dam_id, ring_[slot(i)].dam); }

private:
    struct Hashes {
        std::uint64_t sire = 0;
        std::uint64_t dam = 0;
    };
    static constexpr int kRing = 2 * kLookAhead; // a power of two
    static std::size_t slot(int i) { return static_cast<std::size_t>(i) & (kRing - 1); }

    void hash_record(int i) {
        // The records themselves come in order, but 280 bytes apart: the hardware does not run
        // ahead of them across page boundaries, so the parents' identifiers are asked for one
        // look-ahead before they are hashed.
        if (i + kLookAhead <= n_) {
            const AnimalRecord& later = animals_[i + kLookAhead];
            RecordIndex::prefetch(later.sire_id.data());
            RecordIndex::prefetch(later.dam_id.data() + IdText::width - 1);
        }
        const AnimalRecord& a = animals_[i];
        Hashes& h = ring_[slot(i)];
        h.sire = identifier_hash(a.sire_id.view());
        h.dam = identifier_hash(a.dam_id.view());
        index_.prefetch_hashed(h.sire);
        index_.prefetch_hashed(h.dam);
    }
    std::int32_t find(const IdText& id, std::uint64_t hash) const {
        return is_unknown_parent(id) ? 0 : index_.find_hashed(id.view(), hash);
    }

    const RecordIndex& index_;
    const Array1<AnimalRecord>& animals_;
    int n_;
    bool counts_;
    std::array<Hashes, kRing> ring_{};
};

} // namespace tarmelo
