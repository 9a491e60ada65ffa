// Open addressing with linear probing over a power-of-two slot table kept at most half full;
// key bytes live in one arena so that a million identifiers cost one allocation, not a million.
#include "pedigree/identifier_index.hpp"

#include <cstring>
#include <stdexcept>

namespace tarmelo {

namespace {

constexpr std::size_t kMinSlots = 16;

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

std::size_t slots_for(std::size_t keys) {
    std::size_t n = kMinSlots;
    while (n < 2 * keys) n *= 2;
    return n;
}

}  // namespace

IdentifierIndex::IdentifierIndex(std::size_t expected) : slots_(slots_for(expected), Slot{0, 0}) {
    entries_.reserve(expected);
}

std::uint64_t IdentifierIndex::hash_of(std::string_view key) {
    // Eight bytes at a time; the length is mixed in so that keys differing only in trailing
    // zero bytes of the last chunk do not collide systematically.
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ key.size();
    std::size_t i = 0;
    for (; i + 8 <= key.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, key.data() + i, 8);
        h = mix(h ^ chunk);
    }
    if (i < key.size()) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, key.data() + i, key.size() - i);
        h = mix(h ^ chunk);
    }
    return mix(h);
}

bool IdentifierIndex::key_equals(const Entry& e, std::string_view key) const {
    return e.length == key.size() && std::memcmp(keys_.data() + e.offset, key.data(), key.size()) == 0;
}

std::size_t IdentifierIndex::probe(std::string_view key, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    std::size_t s = static_cast<std::size_t>(hash) & mask;
    for (;;) {
        const Slot& slot = slots_[s];
        if (slot.entry == 0) return s;
        if (slot.tag == tag && key_equals(entries_[slot.entry - 1], key)) return s;
        s = (s + 1) & mask;
    }
}

bool IdentifierIndex::insert(std::string_view key, std::int32_t value) {
    if (value == 0) throw std::invalid_argument("identifier index: value 0 is reserved");
    key = trim_trailing_blanks(key);
    const std::uint64_t hash = hash_of(key);
    std::size_t s = probe(key, hash);
    if (slots_[s].entry != 0) return false;
    if (2 * (entries_.size() + 1) > slots_.size()) {
        grow();
        s = probe(key, hash);
    }
    entries_.push_back(Entry{keys_.size(), static_cast<std::uint32_t>(key.size()), value});
    keys_.append(key);
    slots_[s] = Slot{static_cast<std::uint32_t>(hash >> 32),
                     static_cast<std::uint32_t>(entries_.size())};
    return true;
}

std::int32_t IdentifierIndex::find(std::string_view key) const {
    key = trim_trailing_blanks(key);
    const Slot& slot = slots_[probe(key, hash_of(key))];
    return slot.entry == 0 ? 0 : entries_[slot.entry - 1].value;
}

void IdentifierIndex::grow() {
    std::vector<Slot> old(2 * slots_.size(), Slot{0, 0});
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.entry == 0) continue;
        const Entry& e = entries_[slot.entry - 1];
        const std::uint64_t hash = hash_of(std::string_view(keys_.data() + e.offset, e.length));
        std::size_t s = static_cast<std::size_t>(hash) & mask;
        while (slots_[s].entry != 0) s = (s + 1) & mask;
        slots_[s] = slot;
    }
}

}  // namespace tarmelo
