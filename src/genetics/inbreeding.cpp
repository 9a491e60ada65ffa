// Meuwissen-Luo inbreeding: for each animal its ancestors are visited from the animal down to the
// founders in strictly decreasing record number; each adds its squared contribution times its
// Mendelian sampling variance. All arithmetic is single precision in one fixed order.
#include "genetics/inbreeding.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "genetics/descending_set.hpp"

namespace tarmelo {

namespace {

// The parents of an animal ordered by number: low <= high; two equal numbers stay as they are.
struct OrderedPair {
    std::int32_t low = 0;
    std::int32_t high = 0;
};

OrderedPair ordered(std::int32_t a, std::int32_t b) {
    return a <= b ? OrderedPair{a, b} : OrderedPair{b, a};
}

// Work data of the walk for a table of animals 0..n, kept for a whole phase. Between walks every
// contribution is 0 and the set is empty: a walk clears what it touched as it goes. What a walk
// reads of one animal shares one 16-byte entry, so that a visit costs few cache lines.
class AncestorWalk {
public:
    explicit AncestorWalk(std::size_t n) : nodes_(n + 1), fx_(n + 1, 0.0f), listed_(n) {
        fx_[0] = -1.0f; // an unknown parent: D = 0.75 - 0.25 F or 1.0 follow from this
    }

    void set_parents(std::size_t j, OrderedPair p) {
        nodes_[j].low = p.low;
        nodes_[j].high = p.high;
    }
    void set_inbreeding(std::size_t j, float f) { fx_[j] = f; }
    // The Mendelian sampling variance of animal j from the final coefficients of its parents;
    // to be called once they are final and before a walk lists j.
    void settle_variance(std::size_t j) {
        Node& node = nodes_[j];
        node.mendelian = 0.5f - 0.25f * (fx_[static_cast<std::size_t>(node.low)] +
                                         fx_[static_cast<std::size_t>(node.high)]);
    }

    // The inbreeding coefficient of animal k from the variances of k and its ancestors. Every
    // parent number must be lower than its offspring's number.
    float inbreeding_of(std::int32_t k) {
        float f = -1.0f;
        nodes_[static_cast<std::size_t>(k)].contribution = 1.0f;
        listed_.insert(static_cast<std::uint32_t>(k));
        while (!listed_.empty()) {
            Node& node = nodes_[listed_.pop_max()];
            // Only ancestors of this animal, all below it, receive from here on: its
            // contribution is final.
            const float p = node.contribution;
            node.contribution = 0.0f;
            const float half = 0.5f * p;
            const auto h = static_cast<std::uint32_t>(node.high);
            const auto l = static_cast<std::uint32_t>(node.low);
            Node& high = nodes_[h];
            Node& low = nodes_[l];
            if (h > 0) {
                high.contribution = high.contribution + half;
                listed_.insert(h);
                prefetch_parents(high);
                if (l > 0) {
                    // One record as both parents gets both halves, one after the other.
                    low.contribution = low.contribution + half;
                    listed_.insert(l);
                    prefetch_parents(low);
                }
            }
            f = f + (p * p) * node.mendelian;
        }
        return f;
    }

private:
    struct Node {
        std::int32_t low = 0;
        std::int32_t high = 0;
        float mendelian = 1.0f;    // D = 0.5 - 0.25 (F of the parents), F = -1 for parent 0
        float contribution = 0.0f; // L of the walk in progress
    };

    // A listed ancestor's parents are read when its turn comes; asking for them as soon as it
    // is listed hides most of the memory latency of a walk through a large herdbook.
    void prefetch_parents(const Node& node) const {
        __builtin_prefetch(&nodes_[static_cast<std::size_t>(node.high)]);
        __builtin_prefetch(&nodes_[static_cast<std::size_t>(node.low)]);
    }
    std::vector<Node> nodes_;
    std::vector<float> fx_; // final inbreeding of each animal, -1 for number 0
    DescendingSet listed_;
};

int progress_step(int n_animals) {
    if (n_animals <= 10000) return 200;
    if (n_animals <= 25000) return 500;
    return 1000;
}

} // namespace

float compute_coancestry(int x, int y, int n, const ParentTable& parents,
                         const Array1<float>& inbreeding) {
    if (n < 0 || x < 0 || y < 0 || x > n || y > n) return 0.0f;
    if (x == 0 || y == 0) return 0.0f;
    if (parents.size() < n || inbreeding.size() < n) return 0.0f;

    AncestorWalk walk(static_cast<std::size_t>(n) + 1);
    for (int j = 1; j <= n; ++j) {
        const ParentPair p = parents[j];
        walk.set_parents(static_cast<std::size_t>(j),
                         ordered(known_parent_below(p.sire, j), known_parent_below(p.dam, j)));
        walk.set_inbreeding(static_cast<std::size_t>(j), inbreeding[j]);
    }
    for (int j = 1; j <= n; ++j) walk.settle_variance(static_cast<std::size_t>(j));
    if (x == y) {
        const ParentPair p = parents[x];
        if (known_parent_below(p.sire, x) == 0 || known_parent_below(p.dam, x) == 0) return 0.0f;
        return walk.inbreeding_of(x);
    }
    const std::int32_t dummy = n + 1;
    walk.set_parents(static_cast<std::size_t>(dummy), ordered(x, y));
    walk.settle_variance(static_cast<std::size_t>(dummy));
    return walk.inbreeding_of(dummy);
}

namespace {

// An animal whose walk is still to come, with the generation layer it belongs to: founders are
// layer 0, any other animal stands one layer above the higher of its known parents. An animal
// with one unknown parent needs no walk (F = 0), but the walks of its offspring pass through it
// to the ancestors of its known parent, so it keeps its layer.
struct PendingWalk {
    std::int32_t layer;
    std::int32_t sire;
    std::int32_t dam;
    std::int32_t animal;

    bool walked() const { return sire != 0 && dam != 0; }
    bool same_parents(const PendingWalk& other) const {
        return sire == other.sire && dam == other.dam;
    }
};

// The walks in the order in which they run. Every ancestor of an animal stands in a lower layer,
// so its coefficient is final before the animal's walk reads it; within a layer the offspring of
// one sire, and then of one dam, follow each other and find the ancestry they share still in
// the cache, and full sibs, wherever they are filed, come together and are walked once.
std::vector<PendingWalk> walk_order(const ParentTable& parents, int n) {
    std::vector<std::int32_t> layer(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    std::vector<PendingWalk> order;
    for (int i = 1; i <= n; ++i) {
        const ParentPair p = parents[i];
        if (p.sire == 0 && p.dam == 0) continue;
        // Layer 0 is the parent 0 as well as the founders.
        const std::int32_t l = 1 + std::max(layer[static_cast<std::size_t>(p.sire)],
                                            layer[static_cast<std::size_t>(p.dam)]);
        layer[static_cast<std::size_t>(i)] = l;
        order.push_back({l, p.sire, p.dam, i});
    }
    std::sort(order.begin(), order.end(), [](const PendingWalk& a, const PendingWalk& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.sire != b.sire) return a.sire < b.sire;
        if (a.dam != b.dam) return a.dam < b.dam;
        return a.animal < b.animal;
    });
    return order;
}

} // namespace

void compute_inbreeding_coefficients(RunState& run, const RunIo& io) {
    Array1<AnimalRecord>& animals = run.animals;
    const int n = std::min(run.n_animals, animals.size());
    for (int i = 1; i <= n; ++i) animals[i].inbreeding = 0.0f;

    // The lines carry record numbers only, so they can all be written before the walks.
    const bool english = run.settings.english;
    const int step = progress_step(run.n_animals);
    for (int i = step + 1; i <= n; i += step) {
        FreeLine(io.console)
            .text(twin(english, "animal no. ", "dier nr "))
            .num(i - 1)
            .text(twin(english, "inbreeding coefficient estimated",
                       "inteeltco\353ffici\353nt berekend"))
            .end();
    }

    AncestorWalk walk(static_cast<std::size_t>(std::max(n, 0)));
    const ParentTable parents = parent_table_of(animals, n);
    for (int j = 1; j <= n; ++j) {
        walk.set_parents(static_cast<std::size_t>(j), ordered(parents[j].sire, parents[j].dam));
    }
    for (int j = 1; j <= n; ++j) {
        if (parents[j].sire == 0 && parents[j].dam == 0) {
            walk.settle_variance(static_cast<std::size_t>(j));
        }
    }
    // Every other animal's variance is settled when its turn comes, its parents being final
    // then. A walk depends only on the two parents: full sibs get the very bits of the first.
    const std::vector<PendingWalk> order = walk_order(parents, n);
    float f = 0.0f;
    const PendingWalk* previous = nullptr;
    for (const PendingWalk& w : order) {
        walk.settle_variance(static_cast<std::size_t>(w.animal));
        if (!w.walked()) continue;
        if (previous == nullptr || !w.same_parents(*previous)) f = walk.inbreeding_of(w.animal);
        previous = &w;
        animals[w.animal].inbreeding = f;
        walk.set_inbreeding(static_cast<std::size_t>(w.animal), f);
    }
}

} // namespace tarmelo
