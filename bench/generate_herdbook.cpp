// Writes a synthetic herdbook for timing whole runs: a steer file and a semicolon data file with
// names, colours, breeders, subpopulations and imported animals, fathers and mothers the file
// does not hold, and parents filed after their offspring. Three shapes:
//   pairs   almost every animal has a pair of parents of its own (parents drawn per animal)
//   dog     litters of 1 to 10 that share dam, sire and birth date; some sires much used
//   cattle  single births; a few popular sires father most calves
// The depth of the pedigree follows from the number of birth years and the parents' ages.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: generate_herdbook DIR [animals=1000000] [years=40] [subpopulations=5] [seed=1]\n"
    "                         [shape=pairs|dog|cattle] [ages=MIN-MAX] [import=PERCENT]\n"
    "                         [missing=PERCENT] [map=yes]\n"
    "  ages: span of the parents' ages in years (pairs and dog 1-8, cattle 2-10; 0 lets\n"
    "        parents come from the same birth year); map=yes: a column map, no header line\n";

enum class Shape { kPairs, kDog, kCattle };

// The defaults here are the ones the usage text gives. A negative min_age marks ages that were not
// given; parse replaces both bounds before anything else reads them.
struct Settings {
    std::filesystem::path dir;
    long animals = 1000000;
    int years = 40;
    int subpopulations = 5;
    unsigned seed = 1;
    Shape shape = Shape::kPairs;
    int min_age = -1, max_age = -1; // -1: the shape's default
    double import_percent = 3.0;
    double missing_percent = 5.0;
    bool column_map = false;
};

// Parents are held as identifiers, with "0" for an unknown one, and are written to the data file
// as they stand. The colour is an index into kColours, and subpop 0 means that the animal has no
// herd code.
struct Animal {
    std::string id, sire, dam;
    int year = 0, month = 1, day = 1;
    bool male = false, imported = false;
    int colour = 0, breeder = 0, subpop = 0;
};

// Does not return, which lets number and parse call it in the middle of an expression or a branch
// without handling a result afterwards.
[[noreturn]] void usage(bool asked) {
    std::fputs(kUsage, asked ? stdout : stderr);
    std::exit(asked ? 0 : 2);
}

// Accepts a value only when strtol consumes the whole text, so "12x" ends in the usage message.
// The test for empty text is needed because strtol would leave end at the terminator there and
// yield 0.
long number(std::string_view text) {
    char* end = nullptr;
    const std::string s(text);
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < 0) usage(false);
    return v;
}

// Arguments with '=' are settings and may stand anywhere; the others fill the positional slots in
// order. For example "out 5000 shape=dog 20" means folder out, 5000 animals and 20 years. A folder
// name that contains '=' is therefore taken for a setting.
Settings parse(int argc, char** argv) {
    Settings s;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.empty() || arg[0] == '-') usage(arg == "--help" || arg == "-h");
        const auto eq = arg.find('=');
        if (eq == std::string_view::npos) {
            switch (positional++) {
            case 0:
                s.dir = std::string(arg);
                break;
            case 1:
                s.animals = number(arg);
                break;
            case 2:
                s.years = static_cast<int>(number(arg));
                break;
            case 3:
                s.subpopulations = static_cast<int>(number(arg));
                break;
            case 4:
                s.seed = static_cast<unsigned>(number(arg));
                break;
            default:
                usage(false);
            }
            continue;
        }
        const std::string_view key = arg.substr(0, eq), value = arg.substr(eq + 1);
        if (key == "shape") {
            if (value == "pairs")
                s.shape = Shape::kPairs;
            else if (value == "dog")
                s.shape = Shape::kDog;
            else if (value == "cattle")
                s.shape = Shape::kCattle;
            else
                usage(false);
        } else if (key == "ages") {
            // Splits at the first dash: "2-10" gives 2 and 10. A missing number on either side
            // reaches number as empty text and is refused.
            const auto dash = value.find('-');
            if (dash == std::string_view::npos) usage(false);
            s.min_age = static_cast<int>(number(value.substr(0, dash)));
            s.max_age = static_cast<int>(number(value.substr(dash + 1)));
        } else if (key == "import") {
            s.import_percent = static_cast<double>(number(value));
        } else if (key == "missing") {
            s.missing_percent = static_cast<double>(number(value));
        } else if (key == "map") {
            s.column_map = value == "yes";
        } else {
            usage(false);
        }
    }
    // Only the folder is compulsory. Zero subpopulations are allowed and give animals without a
    // herd code.
    if (positional == 0 || s.animals < 1 || s.years < 1 || s.years > 2000 || s.subpopulations > 999)
        usage(false);
    // This must wait until all arguments are read, because shape= may follow other settings and
    // decides the default span. number refuses negative values, so min_age is below zero here only
    // when ages= was absent.
    if (s.min_age < 0) {
        s.min_age = s.shape == Shape::kCattle ? 2 : 1;
        s.max_age = s.shape == Shape::kCattle ? 10 : 8;
    }
    if (s.max_age < s.min_age) usage(false);
    return s;
}

// newborn draws an index from 0 to 11, so this list must keep at least 12 entries. The steer file
// names only the first ten, so the last two colours occur in the data without being listed there.
const char* const kColours[] = {"zwart", "bruin",  "wit",  "grijs",  "rood", "blauw",
                                "creme", "tijger", "bont", "zilver", "goud", "zwart-wit"};
const char* const kNames[] = {"Bello", "Astra", "Max",  "Luna", "Rex",   "Bella",
                              "Storm", "Fleur", "Odin", "Roos", "Tarik", "Mira"};
const char* const kAffixes[] = {"van de Hoeve", "uit het Veen", "vom Berg",
                                "of Elmwood",   "de la Source", "ter Linde"};

// Builds all animals in memory in birth order, then writes them. An animal's index in animals_ is
// its lasting reference: the pools in males_ and females_ hold such indices, sorted by birth year,
// and parents are drawn from them. Call run before write.
class Generator {
public:
    // The span normally ends in 2025, so 40 years start in 1986. From 1900 years on it starts at
    // year 100 instead, since 2026 - 2000 would leave a first year of 26. per_year_ is at least 1
    // because run divides by it; with fewer animals than years, the later years stay empty.
    explicit Generator(const Settings& s)
        : s_(s), rng_(s.seed), first_year_(s.years >= 1900 ? 100 : 2026 - s.years),
          per_year_(std::max<long>(s.animals / s.years, 1)),
          males_(static_cast<std::size_t>(s.years)), females_(static_cast<std::size_t>(s.years)) {
        animals_.reserve(static_cast<std::size_t>(s.animals));
    }

    void run() {
        while (static_cast<long>(animals_.size()) < s_.animals) {
            const long i = static_cast<long>(animals_.size());
            // The birth year follows from the position in the herdbook. The cap puts the remainder
            // of the division in the last year: with 1005 animals over 10 years, animal 1002 would
            // get index 10 and is placed in 9.
            const int y = static_cast<int>(std::min<long>(i / per_year_, s_.years - 1));
            const long room = s_.animals - i;
            switch (s_.shape) {
            case Shape::kPairs:
                add_pairs_animal(y);
                break;
            case Shape::kDog:
                // The litter is cut to the room left, so the herdbook ends with exactly the number
                // of animals asked for.
                add_litter(y, std::min<long>(room, uniform(1, 10)));
                break;
            case Shape::kCattle:
                add_litter(y, 1);
                break;
            }
        }
    }

    void write() const {
        std::filesystem::create_directories(s_.dir);
        write_data();
        write_steer();
    }

    long missing_parents() const { return missing_; }

private:
    long uniform(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng_); }
    bool chance(double percent) {
        return std::uniform_real_distribution<double>(0, 100)(rng_) < percent;
    }

    // The identifier comes from the current size of animals_, so an animal must be filed before
    // the next one is made, or both get the same identifier. Days stop at 28 to be valid in every
    // month. The order of the draws matters too: changing it changes the herdbook that a seed
    // produces.
    Animal newborn(int y) {
        Animal a;
        a.id = "NL" + std::to_string(1000000 + animals_.size());
        a.year = first_year_ + y;
        a.month = static_cast<int>(uniform(1, 12));
        a.day = static_cast<int>(uniform(1, 28));
        a.male = chance(50);
        a.colour = static_cast<int>(uniform(0, 11));
        a.breeder = static_cast<int>(uniform(0, 199));
        a.subpop = s_.subpopulations > 0 ? static_cast<int>(uniform(1, s_.subpopulations)) : 0;
        a.imported = chance(s_.import_percent);
        a.sire = a.dam = "0";
        return a;
    }

    // A parent's birth year for offspring born in year y; -1 when none lies in the herdbook.
    int parent_year(int y) {
        // With ages 1 to 8, offspring of year 12 get parents from years 4 to 11. For year 0 the
        // upper bound is -1, below the lower bound of 0, so there is no parent year.
        const int hi = y - s_.min_age;
        const int lo = std::max(0, y - s_.max_age);
        if (hi < lo) return -1;
        return static_cast<int>(uniform(lo, hi));
    }

    // A parent of the sex given from year py: uniformly, or skewed to the first-listed (the
    // popular) ones; -1 when the year has none.
    long pick(const std::vector<long>& pool, bool popular) {
        if (pool.empty()) return -1;
        if (!popular)
            return pool[static_cast<std::size_t>(uniform(0, static_cast<long>(pool.size()) - 1))];
        // The fourth power pushes draws towards the front of the pool: u = 0.5 gives 0.0625, which
        // is index 62 of 1000, so about half of the draws fall on the first sixteenth. The minimum
        // below keeps a product rounded up to the pool size within range.
        const double u = std::uniform_real_distribution<double>(0, 1)(rng_);
        const auto k =
            static_cast<std::size_t>(std::pow(u, 4.0) * static_cast<double>(pool.size()));
        return pool[std::min(k, pool.size() - 1)];
    }

    // Every call uses a new number, so two calls never name the same outside parent. Littermates
    // share one because add_litter calls this once for the whole litter.
    std::string outside_parent(char role) {
        return std::string("EXT") + role + std::to_string(missing_++);
    }

    // The index is stored before the animal is appended, while the size of animals_ still equals
    // the place it is about to take. From then on the animal can be drawn as a parent, even for
    // its own birth year when the minimum age is 0.
    void file(Animal a) {
        const auto y = static_cast<std::size_t>(a.year - first_year_);
        (a.male ? males_ : females_)[y].push_back(static_cast<long>(animals_.size()));
        animals_.push_back(std::move(a));
    }

    // Parents from the previous years, drawn for each animal on its own.
    void add_pairs_animal(int y) {
        Animal a = newborn(y);
        // One year is drawn for both parents, and they are set only as a pair: if that year lacks
        // males or females, both stay "0".
        const int py = parent_year(y);
        if (py >= 0) {
            const long sire = pick(males_[static_cast<std::size_t>(py)], false);
            const long dam = pick(females_[static_cast<std::size_t>(py)], false);
            if (sire >= 0 && dam >= 0) {
                a.sire = animals_[static_cast<std::size_t>(sire)].id;
                a.dam = animals_[static_cast<std::size_t>(dam)].id;
            }
        }
        // An outside parent may replace a known or an unknown one, so animals of the first year
        // can have one too. Dams get half the rate of sires: 2.5 % at the default of 5.
        if (chance(s_.missing_percent)) a.sire = outside_parent('S');
        if (chance(s_.missing_percent / 2)) a.dam = outside_parent('D');
        file(std::move(a));
    }

    // A litter (size 1 for cattle): one dam, one sire and one birth date for all.
    void add_litter(int y, long size) {
        std::string sire = "0", dam = "0";
        // Unlike in the pairs shape, sire and dam get separate birth years, and one can be set
        // while the other stays unknown.
        const int sy = parent_year(y), dy = parent_year(y);
        if (sy >= 0 && dy >= 0 && !chance(2.0)) { // a few founders all along
            const long s = pick(males_[static_cast<std::size_t>(sy)], true);
            const long d = pick(females_[static_cast<std::size_t>(dy)], false);
            if (s >= 0) sire = animals_[static_cast<std::size_t>(s)].id;
            if (d >= 0) dam = animals_[static_cast<std::size_t>(d)].id;
        }
        if (chance(s_.missing_percent)) sire = outside_parent('S');
        if (chance(s_.missing_percent / 2)) dam = outside_parent('D');
        // Serves only as the source of the shared birth date, herd and breeder and is never filed.
        // The first member of the litter therefore gets the same identifier without a clash.
        const Animal first = newborn(y);
        for (long k = 0; k < size; ++k) {
            // Each member is drawn in full, so identifier, sex, colour and import mark are its
            // own; the shared values are then written over the drawn ones.
            Animal a = newborn(y);
            a.month = first.month;
            a.day = first.day;
            a.subpop = first.subpop;
            a.breeder = first.breeder;
            a.sire = sire;
            a.dam = dam;
            file(std::move(a));
        }
    }

    void write_data() const {
        const long n = static_cast<long>(animals_.size());
        // File about 10 % of the records behind a later record (parents after their offspring).
        std::mt19937_64 shuffle(s_.seed + 7);
        std::vector<long> order(static_cast<std::size_t>(n));
        for (long i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
        // Each round swaps a random record with one 1 to 5000 places further on: a = 100 and a
        // remainder of 49 swap places 100 and 150. Near the end the partner is capped at the last
        // record, which may be a itself. Only the filing order changes; the indices in animals_
        // stay valid.
        for (long k = 0; k < n / 10; ++k) {
            const long a = static_cast<long>(shuffle() % static_cast<std::uint64_t>(n));
            const long b = std::min<long>(n - 1, a + 1 + static_cast<long>(shuffle() % 5000));
            std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
        }
        // Binary mode keeps the written line ends at CR LF, without any translation by the
        // platform.
        FILE* data = std::fopen((s_.dir / "herdbook.csv").c_str(), "wb");
        if (data == nullptr) {
            std::perror("herdbook.csv");
            std::exit(1);
        }
        if (!s_.column_map)
            std::fputs("id;sire;dam;name;sex;birthdate;colour;breeder;herd;import\r\n", data);
        for (const long i : order) {
            const Animal& a = animals_[static_cast<std::size_t>(i)];
            // The same "H" codes are listed in the steer file, so the two functions must build
            // them alike.
            const std::string herd = a.subpop > 0 ? "H" + std::to_string(a.subpop) : "";
            // The name combines the index with two cycles: animal 25 becomes "Astra vom Berg 25",
            // from 25 % 12 = 1 and 25 / 12 % 6 = 2. The fields must keep the order of the header
            // line above.
            std::fprintf(data, "%s;%s;%s;%s %s %ld;%c;%02d-%02d-%d;%s;Kennel %d;%s;%s\r\n",
                         a.id.c_str(), a.sire.c_str(), a.dam.c_str(), kNames[i % 12],
                         kAffixes[(i / 12) % 6], i, a.male ? 'm' : 'f', a.day, a.month, a.year,
                         kColours[a.colour], a.breeder, herd.c_str(), a.imported ? "I" : "");
        }
        if (s_.column_map) std::fputs("END;0;0;-;f;01-01-2000;-;-;-;\r\n", data); // not read
        // Output is buffered, so a full disk may show only when the file is closed; an unchecked
        // close could leave a truncated herdbook unnoticed.
        if (std::fclose(data) != 0) {
            std::perror("herdbook.csv");
            std::exit(1);
        }
    }

    // The entries carry no keys, so their meaning rests on the order in which they are written
    // here.
    void write_steer() const {
        FILE* steer = std::fopen((s_.dir / "tarmelo.ini").c_str(), "wb");
        if (steer == nullptr) {
            std::perror("tarmelo.ini");
            std::exit(1);
        }
        std::fputs("Benchmark herdbook\r\nherdbook.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\n", steer);
        // The pairs shape is written as cattle too; only the litters of the dog shape select the
        // other species.
        std::fputs(s_.shape == Shape::kDog ? "dog\r\n" : "cattle\r\n", steer);
        std::fputs("m\r\nen\r\n", steer);
        if (s_.column_map) {
            std::fputs("10 1 2 3 4 7 8 9 10 11 12\r\n", steer);
        } else {
            std::fputs("y\r\n", steer);
        }
        // The count comes first and must equal the number of code lines that follow; with 0 there
        // are none. The colours below follow the same pattern with a fixed count of 10.
        std::fprintf(steer, "%d\r\n", s_.subpopulations);
        for (int k = 1; k <= s_.subpopulations; ++k) std::fprintf(steer, "H%d\r\n", k);
        std::fputs("10\r\n", steer);
        for (int c = 0; c < 10; ++c) std::fprintf(steer, "%s\r\n", kColours[c]);
        if (std::fclose(steer) != 0) {
            std::perror("tarmelo.ini");
            std::exit(1);
        }
    }

    // A reference, not a copy: the settings must outlive the generator, as they do in main.
    const Settings& s_;
    // Drives every draw in run, while the filing order has its own generator seeded from the same
    // number. That keeps write const and lets it run again with the same result.
    std::mt19937_64 rng_;
    int first_year_;
    long per_year_;
    std::vector<Animal> animals_;
    std::vector<std::vector<long>> males_, females_; // by birth-year index, in filing order
    long missing_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    const Settings settings = parse(argc, argv);
    Generator generator(settings);
    generator.run();
    generator.write();
    std::printf("%ld animals over %d years written to %s\n", settings.animals, settings.years,
                settings.dir.c_str());
    return 0;
}
