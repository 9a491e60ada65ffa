// The inbreeding walk written out literally, for the tests and the fuzz targets: the ancestors
// kept in a sorted linked list, every work array fresh for each call. Reference for the fast walk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "genetics/genetics_fixture.hpp"
#include "genetics/inbreeding.hpp"

namespace tarmelo::testing {

// The walk written out literally: the ancestors kept in a linked list in strictly decreasing
// number, every work array fresh for each call. Reference for the fast walk.
inline float literal_coancestry(int x, int y, int n, const std::vector<ParentPair>& parents,
                                const std::vector<float>& inbreeding) {
    const auto size = static_cast<std::size_t>(n) + 2;
    std::vector<int> low(size, 0), high(size, 0), next(size, 0);
    std::vector<float> fx(size, 0.0f), contribution(size, 0.0f);
    fx[0] = -1.0f;
    for (int j = 1; j <= n; ++j) {
        fx[j] = inbreeding[j];
        low[j] = std::min(parents[j].sire, parents[j].dam);
        high[j] = std::max(parents[j].sire, parents[j].dam);
    }
    int k = 0;
    if (x == y) {
        k = x;
        if (low[k] == 0 || high[k] == 0) return 0.0f;
    } else {
        if (x == 0 || y == 0) return 0.0f;
        k = n + 1;
        low[k] = std::min(x, y);
        high[k] = std::max(x, y);
    }
    contribution[k] = 1.0f;
    float f = -1.0f;
    int steps = 1;
    for (int m = k; m != 0;) {
        const float p = contribution[m];
        const float half = 0.5f * p;
        const int h = high[m];
        const int l = low[m];
        int r = m;
        if (h > 0) {
            while (next[r] > h) r = next[r];
            contribution[h] = contribution[h] + half;
            if (next[r] != h) {
                next[h] = next[r];
                next[r] = h;
            }
        }
        if (h > 0 && l > 0) {
            while (next[r] > l) r = next[r];
            contribution[l] = contribution[l] + half;
            if (next[r] != l) {
                next[l] = next[r];
                next[r] = l;
            }
        }
        const float d = 0.5f - 0.25f * (fx[l] + fx[h]);
        f = f + (p * p) * d;
        const int following = next[m];
        next[m] = 0;
        if (++steps > n + 1) break;
        m = following;
    }
    return f;
}

// The whole phase written out literally: the kernel on the first i records for every animal.
inline std::vector<float> literal_phase(const std::vector<Animal>& list) {
    const int n = static_cast<int>(list.size());
    std::vector<ParentPair> parents(static_cast<std::size_t>(n) + 1);
    for (int j = 1; j <= n; ++j) parents[j] = {list[j - 1].sire, list[j - 1].dam};
    std::vector<float> f(static_cast<std::size_t>(n) + 1, 0.0f);
    ParentPair previous{-1, -1};
    for (int i = 1; i <= n; ++i) {
        const ParentPair p = parents[i];
        if (p.sire == 0 || p.dam == 0) {
            f[i] = 0.0f;
        } else if (p.sire == previous.sire && p.dam == previous.dam) {
            f[i] = f[i - 1];
        } else {
            f[i] = literal_coancestry(i, i, i, parents, f);
        }
        previous = p;
    }
    return f;
}

} // namespace tarmelo::testing
