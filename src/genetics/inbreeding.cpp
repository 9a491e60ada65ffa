// Meuwissen-Luo inbreeding: for each animal its ancestors are visited from the animal down to the
// founders in strictly decreasing record number; each adds its squared contribution times its
// Mendelian sampling variance. All arithmetic is single precision in one fixed order.
#include "genetics/inbreeding.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "genetics/cohort_kinship.hpp"

namespace tarmelo {

namespace {

// A set of record numbers that hands out its largest member first: a bitmap of the numbers with
// one summary bit per 64-bit word on each level above, up to a single word. Insert, and taking
// the largest member, cost a few word operations whatever the distance between the members, so
// the ancestors come out in the same decreasing order as a sorted linked list would give them.
class DescendingSet {
public:
    explicit DescendingSet(std::size_t max_value) {
        std::size_t words = max_value / 64 + 1;
        for (;;) {
            levels_.emplace_back(words, 0);
            if (words == 1) break;
            words = (words - 1) / 64 + 1;
        }
    }

    bool empty() const { return levels_.back()[0] == 0; }

    // Adding a member that is already in the set changes nothing.
    void insert(std::uint32_t v) {
        for (auto& level : levels_) {
            std::uint64_t& word = level[v >> 6];
            const bool had_members = word != 0;
            word |= std::uint64_t{1} << (v & 63);
            if (had_members) return;  // the levels above know this word already
            v >>= 6;
        }
    }

    // Removes and returns the largest member; the set must not be empty.
    std::uint32_t pop_max() {
        std::uint32_t v = 0;
        for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) {
            const std::uint64_t word = (*level)[v];
            v = v * 64 + static_cast<std::uint32_t>(63 - std::countl_zero(word));
        }
        std::uint32_t u = v;
        for (auto& level : levels_) {
            std::uint64_t& word = level[u >> 6];
            word &= ~(std::uint64_t{1} << (u & 63));
            if (word != 0) break;
            u >>= 6;
        }
        return v;
    }

private:
    std::vector<std::vector<std::uint64_t>> levels_;  // levels_[0]: one bit per record number
};

// The parents of an animal ordered by number: low <= high; two equal numbers stay as they are.
struct OrderedPair {
    std::int32_t low = 0;
    std::int32_t high = 0;
};

OrderedPair ordered(std::int32_t a, std::int32_t b) {
    return a <= b ? OrderedPair{a, b} : OrderedPair{b, a};
}

// Work data of the walk for a table of animals 0..n, kept for a whole phase. Between walks every
// contribution is 0 and the set is empty: a walk clears what it touched as it goes.
class AncestorWalk {
public:
    explicit AncestorWalk(std::size_t n)
        : pairs_(n + 1), fx_(n + 1, 0.0f), contribution_(n + 1, 0.0f), listed_(n) {
        fx_[0] = -1.0f;  // an unknown parent: D = 0.75 - 0.25 F or 1.0 follow from this
    }

    void set_parents(std::size_t j, OrderedPair p) { pairs_[j] = p; }
    void set_inbreeding(std::size_t j, float f) { fx_[j] = f; }

    // The inbreeding coefficient of animal k from the final values of all animals below k.
    // Every parent number must be lower than its offspring's number.
    float inbreeding_of(std::int32_t k) {
        float f = -1.0f;
        contribution_[static_cast<std::size_t>(k)] = 1.0f;
        listed_.insert(static_cast<std::uint32_t>(k));
        while (!listed_.empty()) {
            const std::uint32_t m = listed_.pop_max();
            // Only ancestors of m, all below m, receive from here on: its contribution is final.
            const float p = contribution_[m];
            contribution_[m] = 0.0f;
            const float half = 0.5f * p;
            const OrderedPair pair = pairs_[m];
            const auto h = static_cast<std::uint32_t>(pair.high);
            const auto l = static_cast<std::uint32_t>(pair.low);
            if (h > 0) {
                contribution_[h] = contribution_[h] + half;
                listed_.insert(h);
                if (l > 0) {
                    // One record as both parents gets both halves, one after the other.
                    contribution_[l] = contribution_[l] + half;
                    listed_.insert(l);
                }
            }
            const float d = 0.5f - 0.25f * (fx_[l] + fx_[h]);
            f = f + (p * p) * d;
        }
        return f;
    }

private:
    std::vector<OrderedPair> pairs_;
    std::vector<float> fx_;
    std::vector<float> contribution_;
    DescendingSet listed_;
};

int progress_step(int n_animals) {
    if (n_animals <= 10000) return 200;
    if (n_animals <= 25000) return 500;
    return 1000;
}

}  // namespace

ParentTable parent_table_of(const Array1<AnimalRecord>& animals, int n_animals) {
    ParentTable table(n_animals);
    for (int j = 1; j <= n_animals; ++j) {
        table[j] = {known_parent_below(animals[j].sire, j), known_parent_below(animals[j].dam, j)};
    }
    return table;
}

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
    if (x == y) {
        const ParentPair p = parents[x];
        if (known_parent_below(p.sire, x) == 0 || known_parent_below(p.dam, x) == 0) return 0.0f;
        return walk.inbreeding_of(x);
    }
    const std::int32_t dummy = n + 1;
    walk.set_parents(static_cast<std::size_t>(dummy), ordered(x, y));
    return walk.inbreeding_of(dummy);
}

void compute_inbreeding_coefficients(RunState& run, const RunIo& io) {
    Array1<AnimalRecord>& animals = run.animals;
    const int n = std::min(run.n_animals, animals.size());
    for (int i = 1; i <= n; ++i) animals[i].inbreeding = 0.0f;

    AncestorWalk walk(static_cast<std::size_t>(std::max(n, 0)));
    const ParentTable parents = parent_table_of(animals, n);
    for (int j = 1; j <= n; ++j) {
        walk.set_parents(static_cast<std::size_t>(j), ordered(parents[j].sire, parents[j].dam));
    }

    const bool english = run.settings.english;
    const int step = progress_step(run.n_animals);
    int counter = 0;
    ParentPair previous{-1, -1};  // matches no animal's parents
    for (int i = 1; i <= n; ++i) {
        if (counter == step) {
            FreeLine(io.console)
                .text(twin(english, "animal no. ", "dier nr "))
                .num(i - 1)
                .text(twin(english, "inbreeding coefficient estimated",
                           "inteeltco\353ffici\353nt berekend"))
                .end();
            counter = 0;
        }
        ++counter;

        const ParentPair own = parents[i];
        float f = 0.0f;
        if (own.sire == 0 || own.dam == 0) {
            f = 0.0f;
        } else if (own.sire == previous.sire && own.dam == previous.dam) {
            f = animals[i - 1].inbreeding;  // full sib of the previous record: the same walk
        } else {
            f = walk.inbreeding_of(i);
        }
        animals[i].inbreeding = f;
        walk.set_inbreeding(static_cast<std::size_t>(i), f);
        previous = own;
    }
}

void compute_inbreeding_and_kinship(RunState& run, const RunIo& io) {
    compute_inbreeding_coefficients(run, io);
    compute_cohort_kinships(run, io);
}

}  // namespace tarmelo
