// Cohort kinship means per birth year. A relationship sum over a subset s and a subset t of a
// cohort is v_s' (A v_t) with indicator vectors v; A v = T (D (T' v)) takes one backward and one
// forward pass over the cohort's ancestors, several vectors at once.
#include "genetics/cohort_kinship.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "genetics/subpop_kinship.hpp"

namespace tarmelo {

namespace {

double mendelian_variance(ParentPair p, const std::vector<double>& f_wide) {
    const double unknown = (p.sire == 0 ? 1.0 : 0.0) + (p.dam == 0 ? 1.0 : 0.0);
    const double parents_f = (p.sire == 0 ? 0.0 : f_wide[static_cast<std::size_t>(p.sire)]) +
                             (p.dam == 0 ? 0.0 : f_wide[static_cast<std::size_t>(p.dam)]);
    return (2.0 + unknown - parents_f) * 0.25;
}

// The records born in each year index 1..n_years, in record order.
struct YearBuckets {
    std::vector<std::int32_t> start; // records of year k: [start[k], start[k + 1])
    std::vector<std::int32_t> records;

    std::span<const std::int32_t> year(int k) const {
        const auto b = static_cast<std::size_t>(start[static_cast<std::size_t>(k)]);
        const auto e = static_cast<std::size_t>(start[static_cast<std::size_t>(k) + 1]);
        return std::span<const std::int32_t>(records).subspan(b, e - b);
    }
};

int year_index(const AnimalRecord& a, int first_year, int n_years) {
    if (a.birth_year == 0) return 0;
    const std::int64_t k = std::int64_t{a.birth_year} - first_year + 1;
    return k >= 1 && k <= n_years ? static_cast<int>(k) : 0;
}

YearBuckets bucket_by_year(const Array1<AnimalRecord>& animals, int n, int first_year,
                           int n_years) {
    YearBuckets b;
    b.start.assign(static_cast<std::size_t>(n_years) + 2, 0);
    for (int i = 1; i <= n; ++i) {
        const int k = year_index(animals[i], first_year, n_years);
        if (k > 0) ++b.start[static_cast<std::size_t>(k) + 1];
    }
    for (std::size_t k = 1; k < b.start.size(); ++k) b.start[k] += b.start[k - 1];
    b.records.resize(static_cast<std::size_t>(b.start.back()));
    std::vector<std::int32_t> next(b.start.begin(), b.start.end() - 1);
    for (int i = 1; i <= n; ++i) {
        const int k = year_index(animals[i], first_year, n_years);
        if (k > 0) b.records[static_cast<std::size_t>(next[static_cast<std::size_t>(k)]++)] = i;
    }
    return b;
}

// Membership of one member in the parent subsets.
enum : std::uint8_t { kParent = 1, kMaleParent = 2, kFemaleParent = 4 };

enum class SubsetKind { kAll, kParents, kMaleParents, kFemaleParents, kSubpop };

struct Lane {
    SubsetKind kind;
    int subpop = 0;
};

// Count, F summed in double, and sum of A over the pairs of a subset of the cohort.
struct SubsetSums {
    std::int32_t count = 0;
    double f_wide = 0.0;
    double relationship = 0.0;
};

// Mean relationship between two different members of a subset of two or more: the diagonal
// holds 1 + F, so the sum of F and the count come off before dividing by g (g - 1).
float mean_between(const SubsetSums& s) {
    const double g = s.count;
    return static_cast<float>((s.relationship - g - s.f_wide) / (g * (g - 1.0)));
}

// Members ahead whose rows are asked for while the entries of one member are set or read.
constexpr std::size_t kMemberLookAhead = 8;

// One year's cohort with what each member belongs to.
class CohortKinship {
public:
    CohortKinship(const RunState& run, const SubpopLookup* lookup,
                  std::span<const std::int32_t> members)
        : run_(run), members_(members), subpop_sums_(lookup ? run.settings.n_subpopulations : 0) {
        collect(lookup);
        choose_lanes();
    }

    // Forms the products, a batch of vectors at a time, and takes their sums. Every batch runs
    // over the whole cohort and its ancestors: a member outside a batch's subsets still needs
    // its entries of A v, since it may be related to the members inside.
    void compute_sums(RelationshipProducts& products, int batch_width) {
        products.gather(members_);
        const int wanted = static_cast<int>(lanes_.size());
        const auto width =
            static_cast<std::size_t>(batch_width > 0 ? std::min(batch_width, wanted)
                                                     : batch_width_for(products.size(), wanted));
        for (std::size_t first = 0; first < lanes_.size(); first += width) {
            const std::size_t count = std::min(width, lanes_.size() - first);
            const std::span<const Lane> batch(lanes_.data() + first, count);
            products.start(static_cast<int>(count));
            // Lane of each subpopulation in this batch, -1 for none.
            lane_of_subpop_.assign(static_cast<std::size_t>(subpop_sums_.n_subpopulations) + 1, -1);
            std::size_t first_subpop = count;
            for (std::size_t q = count; q-- > 0;) {
                if (batch[q].kind != SubsetKind::kSubpop) break;
                lane_of_subpop_[static_cast<std::size_t>(batch[q].subpop)] = static_cast<int>(q);
                first_subpop = q;
            }
            for (std::size_t p = 0; p < members_.size(); ++p) {
                if (p + kMemberLookAhead < members_.size()) {
                    products.prefetch(members_[p + kMemberLookAhead]);
                }
                for (std::size_t q = 0; q < first_subpop; ++q) {
                    if (holds(batch[q], p)) products.set(members_[p], static_cast<int>(q), 1.0);
                }
                for (const int s : subpops_of(p)) {
                    const int q = lane_of_subpop_[static_cast<std::size_t>(s)];
                    if (q >= 0) products.set(members_[p], q, 1.0);
                }
            }
            products.multiply();
            accumulate(batch, products);
        }
    }

    void write_row(std::span<float> row) const {
        const auto c = static_cast<std::int32_t>(members_.size());
        const double cw = c;
        row[0] = sum_f_ / static_cast<float>(c);
        row[1] = static_cast<float>(all_.relationship / (cw * cw));
        if (c < 2) return;
        row[2] = static_cast<float>((all_.relationship - all_.f_wide - cw) / (cw * (cw - 1.0)));
        if (parents_.count >= 2) row[3] = mean_between(parents_);
        if (males_.count >= 2) row[4] = mean_between(males_);
        if (females_.count >= 2) row[5] = mean_between(females_);
    }

    const SubpopCohortSums& subpop_sums() const { return subpop_sums_; }

private:
    void collect(const SubpopLookup* lookup) {
        flags_.assign(members_.size(), 0);
        subpop_start_.assign(members_.size() + 1, 0);
        for (std::size_t p = 0; p < members_.size(); ++p) {
            const AnimalRecord& a = run_.animals[members_[p]];
            const float f = a.inbreeding;
            const auto f_wide = static_cast<double>(f);
            sum_f_ += f;
            all_.count += 1;
            all_.f_wide += f_wide;
            if (a.is_parent) {
                flags_[p] |= kParent;
                add(parents_, f_wide);
                if (a.sex == 1) {
                    flags_[p] |= kMaleParent;
                    add(males_, f_wide);
                }
                if (a.sex == 2) {
                    flags_[p] |= kFemaleParent;
                    add(females_, f_wide);
                }
            }
            if (lookup) {
                for (const int s : lookup->find(a.subpopulation)) {
                    subpops_of_.push_back(s);
                    subpop_sums_.members[s] += 1;
                    subpop_sums_.inbreeding_sum[s] += f;
                    subpop_sums_.inbreeding_sum_wide[s] += f_wide;
                }
            }
            subpop_start_[p + 1] = static_cast<std::int32_t>(subpops_of_.size());
        }
    }

    static void add(SubsetSums& s, double f_wide) {
        s.count += 1;
        s.f_wide += f_wide;
    }

    // Only the vectors whose sums some column uses.
    void choose_lanes() {
        lanes_.push_back({SubsetKind::kAll});
        if (members_.size() >= 2) {
            if (parents_.count >= 2) lanes_.push_back({SubsetKind::kParents});
            if (males_.count >= 2) lanes_.push_back({SubsetKind::kMaleParents});
            if (females_.count >= 2) lanes_.push_back({SubsetKind::kFemaleParents});
        }
        bool lower_has_two = false;
        for (int t = 1; t <= subpop_sums_.n_subpopulations; ++t) {
            const std::int32_t n_t = subpop_sums_.members[t];
            if (n_t >= 2 || (n_t == 1 && lower_has_two)) lanes_.push_back({SubsetKind::kSubpop, t});
            if (n_t >= 2) lower_has_two = true;
        }
    }

    std::span<const int> subpops_of(std::size_t p) const {
        const auto b = static_cast<std::size_t>(subpop_start_[p]);
        const auto e = static_cast<std::size_t>(subpop_start_[p + 1]);
        return std::span<const int>(subpops_of_).subspan(b, e - b);
    }

    bool holds(const Lane& lane, std::size_t p) const {
        switch (lane.kind) {
        case SubsetKind::kAll:
            return true;
        case SubsetKind::kParents:
            return (flags_[p] & kParent) != 0;
        case SubsetKind::kMaleParents:
            return (flags_[p] & kMaleParent) != 0;
        case SubsetKind::kFemaleParents:
            return (flags_[p] & kFemaleParent) != 0;
        case SubsetKind::kSubpop: {
            const auto s = subpops_of(p);
            return std::find(s.begin(), s.end(), lane.subpop) != s.end();
        }
        }
        return false;
    }

    // Sums of A v_t over the members of each subset that pairs with t, in member order: every
    // sum receives one term per member of its subset, member after member.
    void accumulate(std::span<const Lane> batch, const RelationshipProducts& products) {
        // The subpopulation lanes come last in a batch, in increasing subpopulation.
        std::size_t first_subpop = 0;
        while (first_subpop < batch.size() && batch[first_subpop].kind != SubsetKind::kSubpop) {
            ++first_subpop;
        }
        for (std::size_t p = 0; p < members_.size(); ++p) {
            if (p + kMemberLookAhead < members_.size()) {
                products.prefetch(members_[p + kMemberLookAhead]);
            }
            const double* z = products.row(members_[p]);
            for (std::size_t q = 0; q < first_subpop; ++q) {
                if (holds(batch[q], p)) subset(batch[q].kind).relationship += z[q];
            }
            for (const int s : subpops_of(p)) {
                for (std::size_t q = first_subpop; q < batch.size(); ++q) {
                    const int t = batch[q].subpop;
                    if (s <= t) subpop_sums_.relationship_sum(s, t) += z[q];
                }
            }
        }
    }

    SubsetSums& subset(SubsetKind kind) {
        switch (kind) {
        case SubsetKind::kParents:
            return parents_;
        case SubsetKind::kMaleParents:
            return males_;
        case SubsetKind::kFemaleParents:
            return females_;
        default:
            return all_;
        }
    }

    const RunState& run_;
    std::span<const std::int32_t> members_;
    float sum_f_ = 0.0f; // single precision, in member order
    SubsetSums all_, parents_, males_, females_;
    std::vector<std::uint8_t> flags_;
    std::vector<std::int32_t> subpop_start_;
    std::vector<int> subpops_of_;
    SubpopCohortSums subpop_sums_;
    std::vector<Lane> lanes_;
    std::vector<int> lane_of_subpop_;
};

void require_shape(const Table<float>& table, int rows, int cols, const char* what) {
    if (table.rows() != rows || table.cols() != cols) {
        throw std::logic_error(std::string(what) + " has the wrong shape for this run");
    }
}

} // namespace

RelationshipPedigree make_relationship_pedigree(const ParentTable& parents,
                                                const Array1<float>& inbreeding) {
    RelationshipPedigree ped;
    ped.n = std::min(parents.size(), inbreeding.size());
    const auto size = static_cast<std::size_t>(ped.n) + 1;
    ped.parents.assign(size, ParentPair{});
    ped.mendelian.assign(size, 0.0);
    std::vector<double> f_wide(size, 0.0);
    for (int j = 1; j <= ped.n; ++j) {
        ped.parents[static_cast<std::size_t>(j)] = {known_parent_below(parents[j].sire, j),
                                                    known_parent_below(parents[j].dam, j)};
        f_wide[static_cast<std::size_t>(j)] = static_cast<double>(inbreeding[j]);
    }
    for (std::size_t j = 1; j < size; ++j) {
        ped.mendelian[j] = mendelian_variance(ped.parents[j], f_wide);
    }
    return ped;
}

int batch_width_for(std::size_t records, int wanted, std::size_t budget) {
    const std::size_t per_vector = std::max<std::size_t>(records, 1) * sizeof(double);
    const std::size_t fits = std::max<std::size_t>(budget / per_vector, 1);
    return static_cast<int>(
        std::min<std::size_t>(fits, static_cast<std::size_t>(std::max(wanted, 1))));
}

RelationshipProducts::RelationshipProducts(const RelationshipPedigree& ped)
    : ped_(ped), slot_of_(static_cast<std::size_t>(std::max(ped.n, 0)) + 1, 0), steps_(1),
      given_by_slot_(1, 0), rows_(1, 0.0), pending_(static_cast<std::size_t>(std::max(ped.n, 0))) {}

void RelationshipProducts::gather(std::span<const std::int32_t> records) {
    for (const std::int32_t j : order_) slot_of_[static_cast<std::size_t>(j)] = 0;
    order_.clear();
    for (const std::int32_t j : records) {
        if (j >= 1 && j <= ped_.n) pending_.insert(static_cast<std::uint32_t>(j));
    }
    // Parents stand below their offspring, so each is listed before its turn comes.
    while (!pending_.empty()) {
        const auto j = static_cast<std::int32_t>(pending_.pop_max());
        order_.push_back(j);
        slot_of_[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(order_.size());
        const ParentPair p = ped_.parents[static_cast<std::size_t>(j)];
        if (p.sire != 0) pending_.insert(static_cast<std::uint32_t>(p.sire));
        if (p.dam != 0) pending_.insert(static_cast<std::uint32_t>(p.dam));
    }
    given_.clear();
    given_by_slot_.assign(order_.size() + 1, 0);
    for (const std::int32_t j : records) {
        if (j < 1 || j > ped_.n) continue;
        const std::uint32_t slot = slot_of_[static_cast<std::size_t>(j)];
        if (given_by_slot_[slot] != 0) continue;
        given_by_slot_[slot] = 1;
        given_.push_back(slot);
    }
    std::vector<std::uint8_t> written(given_by_slot_);
    // Every other record of the set is a parent of a record above it, whose share reaches it
    // first in the backward pass.
    steps_.resize(order_.size() + 1);
    for (std::size_t k = 1; k <= order_.size(); ++k) {
        const auto j = static_cast<std::size_t>(order_[k - 1]);
        const ParentPair p = ped_.parents[j];
        Step step{slot_of_[static_cast<std::size_t>(p.sire)],
                  slot_of_[static_cast<std::size_t>(p.dam)], ped_.mendelian[j], 0};
        if (step.sire_slot != 0 && written[step.sire_slot] == 0) {
            step.first_shares |= kFirstToSire;
            written[step.sire_slot] = 1;
        }
        if (step.dam_slot != 0 && written[step.dam_slot] == 0) {
            step.first_shares |= kFirstToDam;
            written[step.dam_slot] = 1;
        }
        steps_[k] = step;
    }
    start(static_cast<int>(lanes_));
}

void RelationshipProducts::start(int lanes) {
    lanes_ = static_cast<std::size_t>(std::max(lanes, 1));
    const std::size_t size = (order_.size() + 1) * lanes_;
    // The work area grows by half again at least, so that the growing cohorts of a herdbook
    // do not take fresh memory from the system year after year.
    if (size > rows_.capacity()) {
        rows_.clear();
        rows_.reserve(std::max(size, rows_.capacity() + rows_.capacity() / 2));
    }
    // Only the zero row and the given records' rows start at 0; the backward pass writes every
    // other row with its first share.
    rows_.resize(size);
    std::fill_n(rows_.begin(), lanes_, 0.0);
    for (const std::uint32_t slot : given_) {
        std::fill_n(rows_.begin() + static_cast<std::ptrdiff_t>(slot * lanes_), lanes_, 0.0);
    }
}

namespace {

// The parents' rows of a step some steps ahead, asked for before they are needed: the rows of a
// large set are far apart in the work area, and each step reads or adds into both.
constexpr std::size_t kRowLookAhead = 8;

inline void prefetch_row(const double* row, std::size_t w) {
    for (std::size_t q = 0; q < w; q += 8) __builtin_prefetch(row + q);
    __builtin_prefetch(row + w - 1);
}

} // namespace

void RelationshipProducts::multiply() {
    const std::size_t m = order_.size();
    const std::size_t w = lanes_;
    double* rows = rows_.data();
    // T' v: each record, descendants first, passes half of its total to each known parent
    // (father first, then mother; one record as both parents receives both halves).
    for (std::size_t k = 1; k <= m; ++k) {
        if (k + kRowLookAhead <= m) {
            const Step& ahead = steps_[k + kRowLookAhead];
            prefetch_row(rows + ahead.sire_slot * w, w);
            prefetch_row(rows + ahead.dam_slot * w, w);
        }
        const Step& step = steps_[k];
        const double* wk = rows + k * w;
        if (step.sire_slot != 0) {
            double* wp = rows + step.sire_slot * w;
            if ((step.first_shares & kFirstToSire) != 0) {
                for (std::size_t q = 0; q < w; ++q) wp[q] = 0.5 * wk[q];
            } else {
                for (std::size_t q = 0; q < w; ++q) wp[q] += 0.5 * wk[q];
            }
        }
        if (step.dam_slot != 0) {
            double* wp = rows + step.dam_slot * w;
            if ((step.first_shares & kFirstToDam) != 0) {
                for (std::size_t q = 0; q < w; ++q) wp[q] = 0.5 * wk[q];
            } else {
                for (std::size_t q = 0; q < w; ++q) wp[q] += 0.5 * wk[q];
            }
        }
    }
    // T (D w), ancestors first: the mean of the parents plus the record's own Mendelian part;
    // an unknown parent reads the zero row.
    for (std::size_t k = m; k >= 1; --k) {
        if (k > kRowLookAhead) {
            const Step& ahead = steps_[k - kRowLookAhead];
            prefetch_row(rows + ahead.sire_slot * w, w);
            prefetch_row(rows + ahead.dam_slot * w, w);
        }
        const Step& step = steps_[k];
        double* wk = rows + k * w;
        const double* ws = rows + step.sire_slot * w;
        const double* wd = rows + step.dam_slot * w;
        for (std::size_t q = 0; q < w; ++q) wk[q] = 0.5 * (ws[q] + wd[q]) + step.mendelian * wk[q];
    }
}

void compute_relationship_row(Array1<double>& x, const ParentTable& parents, int n, int a,
                              const Array1<double>& f8) {
    n = std::max(std::min({n, parents.size(), f8.size()}), 0);
    x.assign(n, 0.0);
    if (a < 1 || a > n) return;
    const auto parent_of = [&](int j) {
        return ParentPair{known_parent_below(parents[j].sire, j),
                          known_parent_below(parents[j].dam, j)};
    };
    const auto f_of = [&](std::int32_t j) { return j == 0 ? 0.0 : f8[j]; };
    const auto x_of = [&](std::int32_t j) { return j == 0 ? 0.0 : x[j]; };

    // r(j): the share of animal j's genes in animal a.
    Array1<double> r(n, 0.0);
    r[a] = 1.0;
    for (int j = a; j >= 1; --j) {
        if (!(r[j] > 0.0)) continue;
        const ParentPair p = parent_of(j);
        if (p.sire != 0) r[p.sire] += 0.5 * r[j];
        if (p.dam != 0) r[p.dam] += 0.5 * r[j];
    }
    for (int j = 1; j <= n; ++j) {
        const ParentPair p = parent_of(j);
        const double unknown = (p.sire == 0 ? 1.0 : 0.0) + (p.dam == 0 ? 1.0 : 0.0);
        const double d = (2.0 + unknown - (f_of(p.sire) + f_of(p.dam))) * 0.25;
        x[j] = 0.5 * (x_of(p.sire) + x_of(p.dam));
        if (r[j] > 0.0) x[j] = x[j] + r[j] * d;
    }
}

void compute_cohort_kinships(RunState& run, const RunIo& io, int batch_width) {
    const int n_years = std::max(run.n_years, 0);
    require_shape(run.kinship_per_year, n_years, 6, "kinship_per_year");
    const int big_s = run.settings.n_subpopulations;
    const bool by_subpop = big_s > 1;
    if (by_subpop) {
        if (run.settings.subpopulation_codes.size() < big_s) {
            throw std::logic_error("fewer subpopulation codes than subpopulations");
        }
        require_shape(run.subpop_kinship, n_years, subpop_pair_column(big_s, big_s - 1, big_s),
                      "subpop_kinship");
    }

    const int n = std::min(run.n_animals, run.animals.size());
    RelationshipPedigree ped;
    {
        Array1<float> f(n);
        for (int j = 1; j <= n; ++j) f[j] = run.animals[j].inbreeding;
        ped = make_relationship_pedigree(parent_table_of(run.animals, n), f);
    }
    const YearBuckets buckets = bucket_by_year(run.animals, n, run.first_year, n_years);
    const SubpopLookup lookup(run.settings.subpopulation_codes, by_subpop ? big_s : 0);
    RelationshipProducts products(ped);

    const bool english = run.settings.english;
    for (int k = 1; k <= n_years; ++k) {
        const auto year = static_cast<std::int32_t>(std::int64_t{run.first_year} + k - 1);
        FreeLine(io.console)
            .text(twin(english, "compute kinships for year", "bereken verwantschappen voor jaar "))
            .num(year)
            .end();
        const std::span<const std::int32_t> members = buckets.year(k);
        if (members.empty()) continue;

        CohortKinship cohort(run, by_subpop ? &lookup : nullptr, members);
        cohort.compute_sums(products, batch_width);
        cohort.write_row(run.kinship_per_year.row(k));
        if (!by_subpop) continue;
        const std::span<float> row = run.subpop_kinship.row(k);
        compute_subpop_kinship(cohort.subpop_sums(), row);
        for (int s = 1; s <= big_s; ++s) {
            row[static_cast<std::size_t>(2 * s - 1)] =
                0.5f * row[static_cast<std::size_t>(2 * s - 1)];
        }
    }
}

} // namespace tarmelo
