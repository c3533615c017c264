// Writes a synthetic sales report of N data lines in the store's layout, for benchmarks and
// fuzzing seeds. The output depends on N alone: the same N always gives the same bytes.
//
//   generate-report [--detail] N OUTFILE
//
// Dates are written month first (MM/DD/YYYY): name the file with a month-first region code
// (80012345_0109_US.txt, _AU, _JP) or none, so that the importer reads them as written.
//
// With --detail, a finance detail report (region Z1) of fiscal February 2024 instead: its first
// lines, the header by name, a line per transaction day, product and country (text SKUs,
// ten-digit Apple identifiers), then the per-country summary and Total_Rows. Name it
// 80012345_0224_Z1.txt.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// splitmix64: fixed arithmetic, so every platform and library writes the same report.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // A value in [0, bound).
    unsigned below(unsigned bound) { return static_cast<unsigned>(next() % bound); }

private:
    std::uint64_t m_state;
};

struct Product
{
    int vendorIdentifier;
    int appleIdentifier;
    const char* title;
    const char* upc;
    int tier; // price tier: the customer price is tier units of the country's smallest tier
};

constexpr Product kProducts[] = {
    {100101, 301234501, "Pocket Ledger", "", 1},
    {100102, 301234502, "Pocket Ledger Pro", "", 3},
    {100103, 301234503, "Tide Tables", "", 1},
    {100104, 301234504, "Star Chart Lite", "", 2},
    {100105, 301234505, "Star Chart", "", 5},
    {100106, 301234506, "Metronome Plus", "", 1},
    {100107, 301234507, "Field Notes", "", 2},
    {100108, 301234508, "Trail Maps Europe", "", 10},
};

struct Country
{
    const char* code;
    const char* currency;
    int tierPriceCents;  // customer price of tier 1, in hundredths of the currency
    int tierShareCents;  // the seller's share of tier 1, in hundredths of the currency
    unsigned weight;     // how often the country sells, out of the weights' sum
};

constexpr Country kCountries[] = {
    {"US", "USD", 99, 70, 40}, {"CA", "CAD", 99, 70, 6},    {"GB", "GBP", 59, 41, 10},
    {"DE", "EUR", 79, 48, 10}, {"FR", "EUR", 79, 48, 8},    {"IT", "EUR", 79, 48, 5},
    {"ES", "EUR", 79, 48, 4},  {"NL", "EUR", 79, 48, 3},    {"AU", "AUD", 119, 76, 6},
    {"JP", "JPY", 11500, 8000, 8},
};

const char* const kHeader[] = {
    "Start Date", "End Date", "UPC", "ISRC/ISBN", "Vendor Identifier", "Quantity",
    "Partner Share", "Extended Partner Share", "Partner Share Currency", "Sales or Return",
    "Apple Identifier", "Artist/Show/Developer/Author", "Title",
    "Label/Studio/Network/Developer/Publisher", "Grid", "Product Type Identifier",
    "ISAN/Other Identifier", "Country Of Sale", "Pre-order Flag", "Promo Code", "Customer Price",
    "Customer Currency",
};

constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const Country& pickCountry(Random& random)
{
    unsigned total = 0;
    for (const Country& c : kCountries)
        total += c.weight;
    unsigned r = random.below(total);
    for (const Country& c : kCountries) {
        if (r < c.weight)
            return c;
        r -= c.weight;
    }
    return kCountries[0];
}

// Writes hundredths as a decimal number with two places, sign included.
void writeCents(FILE* out, long long cents)
{
    const char* sign = cents < 0 ? "-" : "";
    const unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    std::fprintf(out, "%s%llu.%02llu", sign, magnitude / 100, magnitude % 100);
}

// The products as a finance detail report names them today.
struct DetailProduct
{
    const char* sku;
    long long appleIdentifier;
    const char* title;
    const char* type;
    int tier;
};

constexpr DetailProduct kDetailProducts[] = {
    {"com.corvane.ledger", 1498765401, "Pocket Ledger", "1F", 1},
    {"com.corvane.ledger.pro", 6443456702, "Pocket Ledger Pro", "1F", 3},
    {"com.corvane.tides", 1498765403, "Tide Tables", "1F", 1},
    {"com.corvane.starchart", 6443456704, "Star Chart", "1F", 5},
    {"com.corvane.starchart.atlas", 6443456705, "Star Chart: Deep Sky Atlas", "IA1", 2},
    {"com.corvane.metronome", 1498765406, "Metronome Plus", "1F", 1},
    {"com.corvane.fieldnotes.yearly", 6443456707, "Field Notes Yearly", "IAY", 10},
    {"com.corvane.trailmaps.europe", 6443456708, "Trail Maps Europe", "IA1", 10},
};

const char* regionOf(const Country& country)
{
    if (std::strcmp(country.code, "US") == 0 || std::strcmp(country.code, "CA") == 0)
        return "Americas";
    if (std::strcmp(country.code, "JP") == 0 || std::strcmp(country.code, "AU") == 0)
        return "Asia Pacific";
    return "Europe";
}

// Fiscal February 2024: Sunday 4 February to Saturday 2 March, 28 days.
void writeDetailDate(FILE* f, int day)
{
    const int month = day < 26 ? 2 : 3;
    const int dayOfMonth = day < 26 ? 4 + day : day - 25;
    std::fprintf(f, "%02d/%02d/2024", month, dayOfMonth);
}

void writeDetailReport(FILE* f, unsigned long long lines)
{
    std::fputs("Vendor Name\tCorvane Software\nStart Date\t02/04/2024\nEnd Date\t03/02/2024\n", f);
    std::fputs("Transaction Date\tSettlement Date\tApple Identifier\tSKU\tTitle\tDeveloper Name\t"
               "Product Type Identifier\tCountry of Sale\tQuantity\tPartner Share\t"
               "Extended Partner Share\tPartner Share Currency\tCustomer Price\tCustomer Currency\t"
               "Sale or Return\tPromo Code\tOrder Type\tRegion\n",
               f);
    constexpr std::size_t kPlaces = sizeof kCountries / sizeof kCountries[0];
    long long placeUnits[kPlaces] = {};
    long long placeCents[kPlaces] = {};
    Random random(20240204);
    for (unsigned long long n = 0; n < lines; ++n) {
        const DetailProduct& product = kDetailProducts[random.below(sizeof kDetailProducts / sizeof kDetailProducts[0])];
        const Country& country = pickCountry(random);
        const std::size_t place = std::size_t(&country - kCountries);
        const int day = static_cast<int>(random.below(28));
        const bool refund = random.below(30) == 0;
        const int quantity = refund ? -1 : 1 + static_cast<int>(random.below(4) == 0 ? random.below(20) : 0);
        const long long shareCents = static_cast<long long>(country.tierShareCents) * product.tier;
        const long long priceCents = static_cast<long long>(country.tierPriceCents) * product.tier;
        placeUnits[place] += quantity;
        placeCents[place] += shareCents * quantity;

        writeDetailDate(f, day);
        std::fprintf(f, "\t03/02/2024\t%lld\t%s\t%s\tCorvane Software\t%s\t%s\t%d\t", product.appleIdentifier,
                     product.sku, product.title, product.type, country.code, quantity);
        writeCents(f, shareCents);
        std::fputc('\t', f);
        writeCents(f, shareCents * quantity);
        std::fprintf(f, "\t%s\t", country.currency);
        writeCents(f, priceCents);
        std::fprintf(f, "\t%s\t%s\t\t\t%s\n", country.currency, refund ? "R" : "S", regionOf(country));
    }
    std::fputs("\nCountry Of Sale\tPartner Share Currency\tQuantity\tExtended Partner Share\n", f);
    for (std::size_t place = 0; place < kPlaces; ++place) {
        if (placeUnits[place] == 0 && placeCents[place] == 0)
            continue;
        std::fprintf(f, "%s\t%s\t%lld\t", kCountries[place].code, kCountries[place].currency, placeUnits[place]);
        writeCents(f, placeCents[place]);
        std::fputc('\n', f);
    }
    std::fprintf(f, "Total_Rows\t%llu\n", lines);
}

bool parseCount(const char* text, unsigned long long& count)
{
    if (*text < '0' || *text > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    count = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0';
}

int usage()
{
    std::fputs("usage: generate-report [--detail] N OUTFILE\n"
               "Writes a sales report with N data lines (dates month first) to OUTFILE; with\n"
               "--detail a finance detail report (Z1) of fiscal February 2024.\n",
               stderr);
    return 64;
}

} // namespace

int main(int argc, char** argv)
{
    const bool detail = argc == 4 && std::strcmp(argv[1], "--detail") == 0;
    unsigned long long lines = 0;
    if (argc != 3 + int(detail) || !parseCount(argv[1 + int(detail)], lines))
        return usage();
    const char* path = argv[2 + int(detail)];

    FilePtr out(std::fopen(path, "wb"));
    if (!out) {
        std::fprintf(stderr, "generate-report: cannot write %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    FILE* f = out.get();
    static char buffer[1 << 16];
    std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
    if (detail) {
        writeDetailReport(f, lines);
        if (std::ferror(f) != 0 || std::fclose(out.release()) != 0) {
            std::fprintf(stderr, "generate-report: write to %s failed\n", path);
            return 1;
        }
        return 0;
    }

    for (std::size_t i = 0; i < sizeof kHeader / sizeof kHeader[0]; ++i)
        std::fprintf(f, "%s%s", i == 0 ? "" : "\t", kHeader[i]);
    std::fputs("\n", f);

    Random random(20090131);
    long long amountCents = 0;
    long long units = 0;
    for (unsigned long long n = 0; n < lines; ++n) {
        const Product& product = kProducts[random.below(sizeof kProducts / sizeof kProducts[0])];
        const Country& country = pickCountry(random);
        const int month = static_cast<int>(random.below(12));
        const int year = 2008 + static_cast<int>(random.below(3));
        // About one line in thirty is a refund of one unit.
        const bool refund = random.below(30) == 0;
        const int quantity = refund ? -1 : 1 + static_cast<int>(random.below(4) == 0 ? random.below(9) : 0);
        const long long shareCents = static_cast<long long>(country.tierShareCents) * product.tier;
        const long long priceCents = static_cast<long long>(country.tierPriceCents) * product.tier;
        amountCents += shareCents * quantity;
        units += quantity;

        std::fprintf(f, "%02d/01/%04d\t%02d/%02d/%04d\t%s\t\t%d\t%d\t", month + 1, year, month + 1,
                     kDaysInMonth[month], year, product.upc, product.vendorIdentifier, quantity);
        writeCents(f, shareCents);
        std::fputc('\t', f);
        writeCents(f, shareCents * quantity);
        std::fprintf(f, "\t%s\t%s\t%d\tCorvane Software\t%s\tCorvane Software\t\t1\t\t%s\t\t\t",
                     country.currency, refund ? "R" : "S", product.appleIdentifier, product.title,
                     country.code);
        writeCents(f, priceCents);
        std::fprintf(f, "\t%s\n", country.currency);
    }

    std::fprintf(f, "\nTotal_Rows\t%llu\nTotal_Amount\t", lines);
    writeCents(f, amountCents);
    std::fprintf(f, "\nTotal_Units\t%lld\n", units);

    if (std::ferror(f) != 0 || std::fclose(out.release()) != 0) {
        std::fprintf(stderr, "generate-report: write to %s failed\n", path);
        return 1;
    }
    return 0;
}
