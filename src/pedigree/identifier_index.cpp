// The identifier hash, eight bytes at a time, and the index over an array of records.
#include "pedigree/identifier_index.hpp"

namespace tarmelo {

namespace {

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

} // namespace

std::uint64_t identifier_hash(std::string_view key) {
    key = without_padding(key);
    // The length is mixed in so that keys differing only by trailing zero bytes differ. Each
    // eight-byte chunk costs one multiplication; the full mix runs once, at the end.
    constexpr std::uint64_t kOdd = 0x9e3779b97f4a7c15ULL;
    std::uint64_t h = kOdd ^ key.size();
    std::size_t i = 0;
    for (; i + 8 <= key.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, key.data() + i, 8);
        h = (h ^ chunk) * kOdd;
        h ^= h >> 29;
    }
    if (i < key.size()) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, key.data() + i, key.size() - i);
        h = (h ^ chunk) * kOdd;
    }
    return mix(h);
}

RecordIndex index_records(const Array1<AnimalRecord>& animals, int n_animals) {
    const auto n = static_cast<std::size_t>(n_animals > 0 ? n_animals : 0);
    RecordIndex index(RecordIdentifier{&animals}, n);
    // Each identifier is hashed once, kLookAhead records before its insert asks for the slot.
    std::array<std::uint64_t, 2 * kLookAhead> ring{};
    auto slot = [](int i) { return static_cast<std::size_t>(i) & (2 * kLookAhead - 1); };
    auto hash_ahead = [&](int i) {
        if (i + kLookAhead <= n_animals) {
            RecordIndex::prefetch(animals[i + kLookAhead].id.data());
            RecordIndex::prefetch(animals[i + kLookAhead].id.data() + IdText::width - 1);
        }
        ring[slot(i)] = identifier_hash(animals[i].id.view());
        index.prefetch_hashed(ring[slot(i)]);
    };
    for (int i = 1; i <= std::min(kLookAhead, n_animals); ++i) hash_ahead(i);
    for (int i = 1; i <= n_animals; ++i) {
        if (i + kLookAhead <= n_animals) hash_ahead(i + kLookAhead);
        index.insert_hashed(animals[i].id.view(), ring[slot(i)], i);
    }
    return index;
}

} // namespace tarmelo
