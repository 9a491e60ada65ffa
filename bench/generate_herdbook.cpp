// Writes a synthetic herdbook for timing whole runs: a steer file and a semicolon data file with
// litters, missing parents, parents filed after their offspring, colours, breeders and
// subpopulations.
//
//   generate_herdbook DIR [animals=1000000] [years=40] [subpopulations=5] [seed=1]
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

struct Animal {
    std::string id, sire, dam;
    int year = 0, month = 1, day = 1;
    bool male = false;
    int colour = 0, breeder = 0, subpop = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: generate_herdbook DIR [animals] [years] [subpopulations] [seed]\n");
        return 1;
    }
    const std::filesystem::path dir = argv[1];
    const long n = argc > 2 ? std::stol(argv[2]) : 1000000;
    const int years = argc > 3 ? std::stoi(argv[3]) : 40;
    const int n_sub = argc > 4 ? std::stoi(argv[4]) : 5;
    const unsigned seed = argc > 5 ? static_cast<unsigned>(std::stoul(argv[5])) : 1u;
    std::mt19937_64 rng(seed);
    auto uniform = [&](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };

    const int first_year = 2026 - years;
    const long per_year = std::max<long>(n / years, 1);
    std::vector<Animal> animals;
    animals.reserve(static_cast<std::size_t>(n));
    std::vector<std::vector<long>> males_by_year(static_cast<std::size_t>(years)),
        females_by_year(static_cast<std::size_t>(years));
    long missing = 0;
    for (long i = 0; i < n; ++i) {
        const int y = static_cast<int>(std::min<long>(i / per_year, years - 1));
        Animal a;
        a.id = "NL" + std::to_string(1000000 + i);
        a.year = first_year + y;
        a.month = static_cast<int>(uniform(1, 12));
        a.day = static_cast<int>(uniform(1, 28));
        a.male = chance(0.5);
        a.colour = static_cast<int>(uniform(0, 11));
        a.breeder = static_cast<int>(uniform(0, 199));
        a.subpop = static_cast<int>(uniform(1, n_sub));
        a.sire = a.dam = "0";
        // Parents from the previous one to eight years; a litter shares both parents.
        if (y >= 1) {
            const int py = static_cast<int>(uniform(std::max(0, y - 8), y - 1));
            const auto& ms = males_by_year[static_cast<std::size_t>(py)];
            const auto& fs = females_by_year[static_cast<std::size_t>(py)];
            if (!ms.empty() && !fs.empty()) {
                const long litter_seed = i / 5;
                std::mt19937_64 litter(static_cast<std::uint64_t>(litter_seed) * 7919u + seed);
                a.sire = animals[static_cast<std::size_t>(ms[litter() % ms.size()])].id;
                a.dam = animals[static_cast<std::size_t>(fs[litter() % fs.size()])].id;
            }
        }
        if (chance(0.05)) {
            a.sire = "EXT" + std::to_string(missing++);  // a father the file does not hold
        }
        (a.male ? males_by_year : females_by_year)[static_cast<std::size_t>(y)].push_back(i);
        animals.push_back(std::move(a));
    }
    // File about 10 % of the records behind a later record (parents after their offspring).
    std::vector<long> order(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    for (long k = 0; k < n / 10; ++k) {
        const long a = uniform(0, n - 1);
        const long b = std::min<long>(n - 1, a + uniform(1, 5000));
        std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
    }

    std::filesystem::create_directories(dir);
    static const char* colours[] = {"zwart", "bruin", "wit", "grijs", "rood", "blauw", "creme", "tijger",
                                    "bont", "zilver", "goud", "zwart-wit"};
    FILE* data = std::fopen((dir / "herdbook.csv").c_str(), "wb");
    if (data == nullptr) return 2;
    std::fputs("id;sire;dam;sex;birthdate;colour;breeder;herd\r\n", data);
    for (const long i : order) {
        const Animal& a = animals[static_cast<std::size_t>(i)];
        std::fprintf(data, "%s;%s;%s;%c;%02d-%02d-%d;%s;Kennel %d;H%d\r\n", a.id.c_str(), a.sire.c_str(),
                     a.dam.c_str(), a.male ? 'm' : 'f', a.day, a.month, a.year, colours[a.colour],
                     a.breeder, a.subpop);
    }
    std::fclose(data);

    FILE* steer = std::fopen((dir / "tarmelo.ini").c_str(), "wb");
    if (steer == nullptr) return 2;
    std::fprintf(steer, "Benchmark herdbook\r\nherdbook.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\ndog\r\nm\r\nen\r\ny\r\n%d\r\n",
                 n_sub);
    for (int s = 1; s <= n_sub; ++s) std::fprintf(steer, "H%d\r\n", s);
    std::fprintf(steer, "10\r\n");
    for (int c = 0; c < 10; ++c) std::fprintf(steer, "%s\r\n", colours[c]);
    std::fclose(steer);
    std::printf("%ld animals over %d years written to %s\n", n, years, dir.c_str());
    return 0;
}
