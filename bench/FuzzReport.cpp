// libFuzzer target for the report reader. Each input is written as a report file and read as
// the import reads it, its rows going to FuzzRecorder instead of a server; the recorded rows are
// compared with what a plain reading of the same bytes expects. The input also goes, cut short,
// through getReportKindFromFileName as a path and through AlignDates as a date.

#include "FuzzRecorder.h"
#include "ReportDates.h"
#include "ReportKinds.h"
#include "ReportLines.h"
#include "ReportReader.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using fuzz::fail;
using fuzz::RecordedRevenue;

// A line is kept whole up to 1 MB; a column keeps its first 2047 bytes.
constexpr std::size_t kLineBytes = 1024 * 1024;
constexpr std::size_t kColumnBytes = 2047;
constexpr std::size_t kColumns = 100;

// One report file per kind; the last has no region code, so its whole path is the report name.
struct ReportFile
{
    const char* name;
    int kind;
    std::string path;
};

ReportFile g_files[] = {
    {"fuzz_US.txt", kindUS, {}}, {"fuzz_EU.txt", kindEU, {}}, {"fuzz_WW.txt", kindWW, {}},
    {"fuzz_AU.txt", kindAU, {}}, {"fuzz_GB.txt", kindGB, {}}, {"fuzz_JP.txt", kindJP, {}},
    {"fuzz.txt", kindUnknown, {}},
};
std::string g_folder;

void removeFiles()
{
    for (const ReportFile& file : g_files)
        std::remove(file.path.c_str());
    if (!g_folder.empty())
        rmdir(g_folder.c_str());
}

void makeFolder()
{
    // $TMPDIR when set (run-fuzz points it into a folder it removes, also after a finding),
    // else memory-backed when there is one. The folder's name holds no underscore, so the
    // names above alone decide the region code.
    const char* tmpdir = std::getenv("TMPDIR");
    const char* base = tmpdir != nullptr && *tmpdir == '/' && std::strchr(tmpdir, '_') == nullptr
        ? tmpdir
        : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/fuzzreport.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    g_folder = pattern;
    for (ReportFile& file : g_files)
        file.path = g_folder + "/" + file.name;
    std::atexit(removeFiles);
}

bool isBlank(char c)
{
    // strtoll's white space; tab, line feed and carriage return never reach a column.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A column read as an integer, written out longhand: blanks, a sign, digits, clamped to int.
int expectedInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return magnitude > INT_MAX ? INT_MIN : static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

std::string field(const std::string& text, std::size_t from, std::size_t count, const char* none)
{
    if (from >= text.size())
        return none;
    return text.substr(from, count);
}

std::string expectedDate(const std::string& text, int kind)
{
    std::string year = "0000", month = "00", day = "00";
    if (kind == kindUnknown || kind == kindUS || kind == kindAU || kind == kindJP) {
        month = field(text, 0, 2, "");
        day = field(text, 3, 2, "");
        year = field(text, 6, 4, "");
    } else if (kind == kindEU || kind == kindWW || kind == kindGB) {
        day = field(text, 0, 2, "");
        month = field(text, 3, 2, "");
        year = field(text, 6, 4, "");
    }
    return year + "-" + month + "-" + day;
}

// A column read as a decimal number: blanks, a sign, digits with an optional fraction (one
// digit at least), an optional exponent with digits; nothing else ("inf", hex) reads as 0. The
// number found is converted by strtod in the C locale.
double expectedDecimal(const std::string& text, bool& outOfRange)
{
    outOfRange = false;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++digits;
    if (digits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9')
                ++j;
            i = j;
        }
    }
    const std::string number = text.substr(start, i - start);
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    outOfRange = errno == ERANGE;
    return value;
}

// Beyond the double range both readings must agree on infinity; below it, on a value that is
// as good as zero (strtod may keep a subnormal where others give 0).
bool sameDecimal(double got, double expected, bool outOfRange)
{
    if (!outOfRange)
        return std::memcmp(&got, &expected, sizeof got) == 0 || (got == 0.0 && expected == 0.0);
    if (std::isinf(expected))
        return got == expected;
    return std::fabs(got) < DBL_MIN && std::fabs(expected) < DBL_MIN;
}

// The rows a report file of these bytes must give, read line by line: a line ends at a line
// feed, at a carriage return and the line feed after it, or at a carriage return alone. The
// partner share's column text goes to shares, one per row, to be compared apart; refused gets
// the number of lines past the header that are refused (too long, or holding a zero byte).
std::vector<RecordedRevenue> expectedRows(const std::uint8_t* data, std::size_t size, int kind,
                                          const std::string& reportName,
                                          std::vector<std::string>& shares, int& refused)
{
    std::vector<RecordedRevenue> rows;
    refused = 0;
    std::size_t at = 0;
    int lineNumber = 0;
    while (at < size) {
        std::size_t end = at;
        while (end < size) {
            const std::uint8_t c = data[end++];
            if (c == '\n')
                break;
            if (c == '\r') {
                if (end < size && data[end] == '\n')
                    ++end;
                break;
            }
        }
        const std::string text(reinterpret_cast<const char*>(data + at), end - at);
        at = end;
        ++lineNumber;
        if (text.size() > kLineBytes || text.find('\0') != std::string::npos) {
            if (lineNumber > 1)
                ++refused;
            continue;
        }

        std::vector<std::string> columns(kColumns);
        std::size_t current = 0;
        for (char c : text) {
            if (c == '\t' || c == '\n' || c == '\r')
                ++current;
            else if (current < kColumns && columns[current].size() < kColumnBytes)
                columns[current] += c;
        }
        if (lineNumber == 1)
            continue;
        const int appleIdentifier = expectedInt(columns[10]);
        if (appleIdentifier <= 0)
            continue;
        // The order of the two dates is the reader's own judgement, tested on its own.
        const int order = DateOrderKind(columns[0].c_str(), columns[1].c_str(), kind);
        rows.push_back({expectedDate(columns[0], order), expectedDate(columns[1], order),
                        expectedInt(columns[4]), expectedInt(columns[5]), 0.0, columns[8],
                        appleIdentifier, columns[17], reportName});
        shares.push_back(columns[6]);
    }
    return rows;
}

void checkImport(const std::uint8_t* data, std::size_t size)
{
    const ReportFile& file = g_files[size == 0 ? 0 : data[0] % (sizeof g_files / sizeof g_files[0])];
    {
        FILE* out = std::fopen(file.path.c_str(), "wb");
        if (out == nullptr || (size > 0 && std::fwrite(data, 1, size, out) != size)
            || std::fclose(out) != 0) {
            std::perror(file.path.c_str());
            std::exit(1);
        }
    }
    const std::string reportName = file.kind == kindUnknown ? file.path : file.name;

    int kind = kindUnknown;
    if (ReportNameOf(file.path, false, &kind) != reportName || kind != file.kind)
        fail("report name or kind of the path");
    std::string error;
    std::int64_t fileSize = 0;
    FilePtr opened = OpenRegularFile(file.path.c_str(), error, fileSize);
    if (!opened)
        fail("an existing report did not open");
    ReportLines lines(opened.get());
    fuzz::Recorder recorder(reportName);
    const ReportHead head = ReadReportHead(lines);
    const ReadEnd end = ReadReportRows(lines, head, kind, recorder);
    // Other layouts than the classic one are read by name or refused; only their reading counts.
    if (head.found.layout != ReportLayout::classic) {
        if (end == ReadEnd::refused && !recorder.rows().empty())
            fail("a refused layout handed on rows");
        return;
    }
    if (end != ReadEnd::finished)
        fail("the reading did not finish");

    std::vector<std::string> shares;
    int refused = 0;
    const std::vector<RecordedRevenue> expected =
        expectedRows(data, size, file.kind, reportName, shares, refused);
    const std::vector<RecordedRevenue>& got = recorder.rows();
    if (got.size() != expected.size())
        fail("number of inserted rows");
    if (recorder.refused() != refused)
        fail("number of refused lines");
    for (std::size_t i = 0; i < got.size(); ++i) {
        const RecordedRevenue& g = got[i];
        const RecordedRevenue& e = expected[i];
        if (g.startDate != e.startDate || g.endDate != e.endDate)
            fail("dates");
        if (g.vendorIdentifier != e.vendorIdentifier || g.quantity != e.quantity
            || g.appleIdentifier != e.appleIdentifier)
            fail("integer columns");
        bool outOfRange = false;
        const double share = expectedDecimal(shares[i], outOfRange);
        if (!sameDecimal(g.partnerShare, share, outOfRange))
            fail("partner share");
        if (g.currency != e.currency || g.country != e.country)
            fail("text columns");
        if (g.reportName != e.reportName)
            fail("report name");
    }
}

// A bounded copy of the input as a path, in a buffer of exactly its length.
void checkFileName(const std::uint8_t* data, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const std::string path(text, strnlen(text, size < 1024 ? size : 1024));
    std::unique_ptr<char[]> buffer(new char[path.size() + 1]);
    std::memcpy(buffer.get(), path.c_str(), path.size() + 1);
    const int kind = getReportKindFromFileName(buffer.get());

    int expectedKind = kindUnknown;
    std::string expectedName = path;
    const std::size_t txt = path.find(".txt");
    const std::size_t underscore =
        txt == std::string::npos || txt == 0 ? std::string::npos : path.rfind('_', txt - 1);
    if (underscore != std::string::npos) {
        const std::string code = path.substr(underscore + 1, txt - underscore - 1);
        const char* const codes[] = {"US", "EU", "WW", "AU", "GB", "JP"};
        for (int i = 0; i < 6; ++i) {
            if (code == codes[i]) {
                expectedKind = i + 1;
                break;
            }
        }
        const std::size_t separator = path.find_last_of("/\\", underscore);
        expectedName = path.substr(separator == std::string::npos ? 0 : separator + 1);
    }
    if (kind != expectedKind)
        fail("report kind");
    if (expectedName != buffer.get())
        fail("report name cut from the path");
}

// The first byte is the kind (negative ones too), the rest up to a zero byte the date text.
void checkDate(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const int kind = static_cast<signed char>(data[0]);
    const char* text = reinterpret_cast<const char*>(data + 1);
    const std::string date(text, strnlen(text, size - 1 < 64 ? size - 1 : 64));
    const std::size_t room = date.size() + 1 < 11 ? 11 : date.size() + 1;
    std::unique_ptr<char[]> buffer(new char[room]);
    std::memcpy(buffer.get(), date.c_str(), date.size() + 1);
    AlignDates(buffer.get(), kind);
    if (expectedDate(date, kind) != buffer.get())
        fail("AlignDates");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (g_folder.empty())
        makeFolder();
    checkImport(data, size);
    checkFileName(data, size);
    checkDate(data, size);
    return 0;
}
