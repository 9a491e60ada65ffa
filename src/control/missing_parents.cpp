// The missing-parent step of a run: one hash index over the data file's identifiers and one per
// list of missing identifiers, so the search is linear in the number of records.
#include "control/missing_parents.hpp"

#include <cstdint>
#include <vector>

#include "common/free_format.hpp"
#include "pedigree/identifier_index.hpp"

namespace tarmelo {

namespace {

using SeenIndex = IdentifierIndex<ListedIdentifier>;

// found: what the index over the records gives for parent_id.
// Adds parent_id to the list when no record carries it and the list does not hold it yet.
// The insert reads only the entries already listed, so the new one is listed after it.
// Returns the position of the record carrying parent_id, 0 for "0", and -k for entry k of the
// list of missing identifiers.
std::int32_t note_if_missing(const IdText& parent_id, std::int32_t found, SeenIndex& seen,
                             Array1<IdText>& list) {
    if (is_unknown_parent(parent_id)) return 0;
    if (found != 0) return found;
    const std::int32_t k = list.size() + 1;
    if (!seen.insert(parent_id, k)) return -seen.find(parent_id);
    list.push_back(parent_id);
    return -k;
}

void print_count(LineSink& console, int count, std::string_view none, std::string_view one,
                 std::string_view many) {
    if (count == 0) {
        write_free(console, {none});
    } else if (count == 1) {
        write_free(console, {one});
    } else {
        write_free(console, {static_cast<std::int32_t>(count), many});
    }
}

AnimalRecord appended_parent(const IdText& id, std::int32_t sex, std::int32_t nr) {
    AnimalRecord r;
    r.id = id;
    r.sex = sex;
    r.nr = nr;
    return r;
}

// The search of find_missing_parents through an index over records 1..n_animals. With links,
// what each lookup gave is kept in them (see note_if_missing).
MissingParents search_missing(const Array1<AnimalRecord>& animals, int n_animals,
                              const RecordIndex& records, ParentLinks* links) {
    MissingParents missing;
    SeenIndex seen_sires(ListedIdentifier{&missing.sires});
    SeenIndex seen_dams(ListedIdentifier{&missing.dams});
    if (links != nullptr) {
        links->sire.assign(static_cast<std::size_t>(n_animals) + 1, 0);
        links->dam.assign(static_cast<std::size_t>(n_animals) + 1, 0);
    }
    ParentLookahead lookahead(records, animals, n_animals, false);
    for (int i = 1; i <= n_animals; ++i) {
        lookahead.advance(i);
        const std::int32_t sire =
            note_if_missing(animals[i].sire_id, lookahead.sire(i), seen_sires, missing.sires);
        const std::int32_t dam =
            note_if_missing(animals[i].dam_id, lookahead.dam(i), seen_dams, missing.dams);
        if (links == nullptr) continue;
        links->sire[static_cast<std::size_t>(i)] = sire;
        links->dam[static_cast<std::size_t>(i)] = dam;
    }
    return missing;
}

// Turns the list entries -k of links into the positions of the appended records, now that index
// holds them: a missing father's entry is his own record; a missing mother's entry is the
// first record carrying her identifier, which is a father's when it was missing as both.
void resolve_links(ParentLinks& links, const MissingParents& missing, int n,
                   const RecordIndex& index) {
    std::vector<std::int32_t> dam_position(static_cast<std::size_t>(missing.dams.size()) + 1, 0);
    for (int k = 1; k <= missing.dams.size(); ++k)
        dam_position[static_cast<std::size_t>(k)] = index.find(missing.dams[k]);
    for (std::int32_t& p : links.sire) {
        if (p < 0) p = n - p;
    }
    for (std::int32_t& p : links.dam) {
        if (p < 0) p = dam_position[static_cast<std::size_t>(-p)];
    }
}

} // namespace

MissingParents find_missing_parents(const Array1<AnimalRecord>& animals, int n_animals) {
    return search_missing(animals, n_animals, index_records(animals, n_animals), nullptr);
}

void append_missing_parents(RunState& run, const RunIo& io) {
    RecordIndex index = index_records(run.animals, run.n_animals);
    append_missing_parents(run, io, index);
}

void append_missing_parents(RunState& run, const RunIo& io, RecordIndex& index) {
    ParentLinks unused;
    append_missing_parents(run, io, index, unused);
}

void append_missing_parents(RunState& run, const RunIo& io, RecordIndex& index,
                            ParentLinks& links) {
    const MissingParents missing = search_missing(run.animals, run.n_animals, index, &links);
    const int nf = missing.sires.size();
    const int nm = missing.dams.size();

    print_count(io.console, nf, "no fathers found that were not in database",
                "one father found that were not in database",
                "fathers found that were not in database");
    print_count(io.console, nm, "no mothers found that were not in database",
                "one mother found that were not in database",
                "mothers found that were not in database");
    const int n = run.n_animals;
    if (nf + nm == 0) return;

    run.animals.resize(n);
    run.animals.reserve(n + nf + nm);
    for (int k = 1; k <= nf; ++k) {
        run.animals.push_back(appended_parent(missing.sires[k], 1, n + k));
    }
    for (int k = 1; k <= nm; ++k) {
        run.animals.push_back(appended_parent(missing.dams[k], 2, n + nf + k));
    }
    run.n_animals = n + nf + nm;
    // The father's record comes first, so it keeps an identifier that is also a missing mother.
    for (int k = n + 1; k <= run.n_animals; ++k) index.insert(run.animals[k].id, k);
    resolve_links(links, missing, n, index);
}

} // namespace tarmelo
