#include "MiscFunctions.h"

#include "FilePtr.h"
#include "ImportStop.h"
#include "NumberText.h"
#include "ReportPaths.h"
#include "SQLFunctions.h"
#include "Sha256.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// The reader reports its progress every so many lines.
constexpr int kProgressLines = 256;

bool isSeparator(char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

bool monthFirst(int kind)
{
    return kind == kindUnknown || kind == kindUS || kind == kindAU || kind == kindJP;
}

bool dayFirst(int kind)
{
    return kind == kindEU || kind == kindWW || kind == kindGB;
}

// Copies at most count characters of text from position 'from' (1-based), stopping at the
// text's end.
void takeField(char* out, std::size_t count, const char* text, std::size_t textLength,
               std::size_t from)
{
    std::size_t n = 0;
    for (std::size_t i = from - 1; n < count && i < textLength; ++i)
        out[n++] = text[i];
    out[n] = '\0';
}

} // namespace

int getReportKindFromFileName(char* path)
{
    char* txt = std::strstr(path, ".txt");
    if (txt == nullptr)
        return kindUnknown;

    char* underscore = nullptr;
    for (char* p = txt; p > path;) {
        --p;
        if (*p == '_') {
            underscore = p;
            break;
        }
    }
    if (underscore == nullptr)
        return kindUnknown;

    // The code buffer holds four characters; a longer code cannot match any region.
    char code[5];
    const std::size_t codeLength = static_cast<std::size_t>(txt - underscore - 1);
    const std::size_t kept = codeLength < 4 ? codeLength : 4;
    std::memcpy(code, underscore + 1, kept);
    code[kept] = '\0';
    const bool codeFits = codeLength <= 4;

    char* base = path;
    for (char* p = underscore; p > path;) {
        --p;
        if (*p == '/' || *p == '\\') {
            base = p + 1;
            break;
        }
    }
    std::memmove(path, base, std::strlen(base) + 1);

    if (!codeFits)
        return kindUnknown;
    static const char* const codes[] = {"US", "EU", "WW", "AU", "GB", "JP"};
    for (int i = 0; i < 6; ++i) {
        if (std::strcmp(code, codes[i]) == 0)
            return i + 1;
    }
    return kindUnknown;
}

void AlignDates(char* date, int kind)
{
    char year[5] = "0000";
    char month[3] = "00";
    char day[3] = "00";
    const std::size_t length = std::strlen(date);
    if (monthFirst(kind)) {
        takeField(month, 2, date, length, 1);
        takeField(day, 2, date, length, 4);
        takeField(year, 4, date, length, 7);
    } else if (dayFirst(kind)) {
        takeField(day, 2, date, length, 1);
        takeField(month, 2, date, length, 4);
        takeField(year, 4, date, length, 7);
    }
    // At most 4 + 1 + 2 + 1 + 2 characters and the terminator.
    std::snprintf(date, 11, "%s-%s-%s", year, month, day);
}

void SplitLine(const char* piece, TLineColumns& columns)
{
    for (auto& column : columns.column)
        column[0] = '\0';
    std::size_t current = 0;
    std::size_t length = 0;
    for (const char* p = piece; *p != '\0'; ++p) {
        if (isSeparator(*p)) {
            if (current < kColumnCount)
                columns.column[current][length] = '\0';
            ++current;
            length = 0;
            continue;
        }
        if (current < kColumnCount && length + 1 < kColumnText)
            columns.column[current][length++] = *p;
    }
    if (current < kColumnCount)
        columns.column[current][length] = '\0';
}

bool IsTextIdentifier(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '\0')
        return false; // an empty identifier is no text of its own
    if (*p == '+' || *p == '-')
        ++p;
    if (*p < '0' || *p > '9')
        return true;
    while (*p >= '0' && *p <= '9')
        ++p;
    while (*p == ' ')
        ++p;
    return *p != '\0';
}

int ColumnToInt(const char* text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

namespace {

// Handles one split line and counts what became of it. False when the run cannot go on:
// the connection is gone.
bool dumpCounted(int lineNumber, TLineColumns& columns, int kind, const char* reportName,
                 ImportOutcome& outcome)
{
    if (lineNumber == 1)
        return true;
    const int appleIdentifier = ColumnToInt(columns.column[10]);
    if (appleIdentifier <= 0)
        return true;

    AlignDates(columns.column[0], kind);
    AlignDates(columns.column[1], kind);
    const int quantity = ColumnToInt(columns.column[5]);
    const double partnerShare = leadingDecimal(columns.column[6]);
    ++outcome.dataLines;
    // A table that keeps identifiers as written takes the SKU as text and the Apple identifier
    // in full (positive, as checked above).
    const bool asWritten = RevenuesKeepIdentifiersAsWritten();
    const auto fullAppleIdentifier =
        static_cast<unsigned long long>(std::strtoll(columns.column[10], nullptr, 10));
    const bool stored = asWritten
        ? InsertRevenueAsWritten(columns.column[0], columns.column[1], columns.column[4], quantity,
                                 partnerShare, columns.column[8], fullAppleIdentifier,
                                 columns.column[17], reportName)
        : InsertRevenue(columns.column[0], columns.column[1], ColumnToInt(columns.column[4]),
                        quantity, partnerShare, columns.column[8], appleIdentifier,
                        columns.column[17], reportName);
    if (stored) {
        ++outcome.stored;
        if (!asWritten && IsTextIdentifier(columns.column[4])) {
            if (outcome.textIdentifiers++ == 0)
                outcome.textIdentifierExample = columns.column[4];
        }
        return true;
    }
    if (IsConnectionLossError(LastErrorNumber())) {
        // The row never arrived: it counts neither as stored nor as refused.
        --outcome.dataLines;
        outcome.connectionLost = true;
        return false;
    }
    ++outcome.rejected;
    if (outcome.firstError.empty())
        outcome.firstError = LastErrorText();
    return true;
}

// Opens a report for reading only when it is a regular file: a FIFO would block the open,
// a device would never end. The check is made on the opened file itself.
FilePtr openRegularFile(const char* path, std::string& error, std::int64_t& size)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FilePtr file(::fdopen(fd, "r"));
    if (!file) {
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    size = info.st_size;
    return file;
}

// A report's lines, from the file as it is or, for a gzipped report, through zlib.
class ReportLines
{
public:
    explicit ReportLines(FILE* file)
        : m_file(file)
    {
    }
    ReportLines(const ReportLines&) = delete;
    ReportLines& operator=(const ReportLines&) = delete;
    ~ReportLines()
    {
        if (m_gz != nullptr)
            gzclose(m_gz);
    }

    // True when the file starts as a gzip archive; false, with the reason, when it is none.
    bool isGzip(std::string& error)
    {
        unsigned char magic[3] = {};
        const bool gzip = std::fread(magic, 1, sizeof magic, m_file) == sizeof magic
            && magic[0] == 0x1f && magic[1] == 0x8b && magic[2] == 8;
        std::rewind(m_file);
        if (!gzip)
            error = "not a gzip archive";
        return gzip;
    }

    // From here on, reads the file from its start through zlib (on a descriptor of its own that
    // shares the file's position). False, with the reason, when zlib cannot start.
    bool startGzip(std::string& error)
    {
        std::rewind(m_file);
        const int fd = ::dup(::fileno(m_file));
        if (fd >= 0)
            m_gz = gzdopen(fd, "rb");
        if (m_gz == nullptr) {
            error = fd < 0 ? std::strerror(errno) : "cannot read the gzip archive";
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        return true;
    }

    // The next line piece, or null at the end (see error()).
    char* next(char* line, int size)
    {
        if (m_gz == nullptr)
            return std::fgets(line, size, m_file);
        char* piece = gzgets(m_gz, line, size);
        if (piece == nullptr) {
            int number = Z_OK;
            const char* text = gzerror(m_gz, &number);
            if (number != Z_OK && number != Z_STREAM_END) {
                m_error = text != nullptr && *text != '\0' ? text : "the archive is damaged";
                // zlib names the file "<fd:N>: "; the user knows which file it is.
                if (m_error.starts_with("<fd:") && m_error.find(">: ") != std::string::npos)
                    m_error.erase(0, m_error.find(">: ") + 3);
            }
        }
        return piece;
    }

    // Bytes of the file (as stored) read so far.
    std::int64_t position() const
    {
        return m_gz != nullptr ? static_cast<std::int64_t>(gzoffset(m_gz))
                               : static_cast<std::int64_t>(std::ftell(m_file));
    }

    // Why the reading ended early; empty at a clean end. A plain file's read error counts as
    // its end.
    const std::string& error() const { return m_error; }

private:
    FILE* m_file;
    gzFile m_gz = nullptr;
    std::string m_error;
};

} // namespace

void DumpLine(int lineNumber, TLineColumns& columns, int kind, const char* reportName)
{
    ImportOutcome ignored;
    dumpCounted(lineNumber, columns, kind, reportName, ignored);
}

int AddLines(const char* path)
{
    ImportOutcome outcome;
    return ImportReport(path, outcome);
}

int ImportReport(const char* path, ImportOutcome& outcome, const ImportControl* control)
{
    outcome = ImportOutcome{};
    if (path == nullptr) {
        outcome.openError = "no path";
        return 0;
    }
    std::int64_t size = 0;
    FilePtr file = openRegularFile(path, outcome.openError, size);
    if (!file)
        return 0;
    ReportLines lines(file.get());
    const bool gzipped = IsGzipName(path);
    if (gzipped && !lines.isGzip(outcome.openError))
        return 0;
    outcome.opened = true;

    // The reader's own copy of the path becomes the report name; a gzipped report is named
    // as its unpacked file.
    std::string reportName(path);
    if (gzipped)
        reportName.resize(reportName.size() - 3);
    const int kind = getReportKindFromFileName(reportName.data());

    const ImportControl none;
    const ImportControl& asked = control != nullptr ? *control : none;
    // A report is recognised by its bytes: a corrected report is a new one.
    std::string digest;
    if (!Sha256OfStream(file.get(), digest))
        digest.clear();
    std::rewind(file.get());
    const auto lost = [&outcome] {
        outcome.cut = true;
        outcome.connectionLost = true;
        return 1;
    };

    if (asked.skipImported && !digest.empty()) {
        char importedOn[kDateText];
        const int found = FindImportedReport(digest.c_str(), importedOn);
        if (found < 0 && ConnectionLost())
            return lost();
        if (found == 1) {
            outcome.skipped = true;
            outcome.importedOn = importedOn;
            return 1;
        }
    }
    // Only once the file's bytes are hashed: zlib reads from the file's own position.
    if (gzipped && !lines.startGzip(outcome.readError)) {
        outcome.cut = true;
        return 1;
    }
    if (asked.transactionPerReport && !BeginReport() && ConnectionLost())
        return lost();

    const bool reports = static_cast<bool>(asked.progress);
    ImportProgress progress;
    progress.totalBytes = size;

    auto columns = std::make_unique_for_overwrite<TLineColumns>(); // SplitLine clears what it uses
    char line[kLineBuffer];
    int lineNumber = 0;
    while (lines.next(line, kLineReadSize) != nullptr) {
        if (lineNumber < INT_MAX)
            ++lineNumber;
        SplitLine(line, *columns);
        if (!dumpCounted(lineNumber, *columns, kind, reportName.c_str(), outcome)) {
            outcome.cut = true;
            break;
        }
        // The row in flight is finished and logged before a stop takes effect.
        if (StopRequested()) {
            outcome.cut = true;
            outcome.stopped = true;
            break;
        }
        if (reports && lineNumber % kProgressLines == 0) {
            progress.bytesRead = lines.position();
            progress.stored = outcome.stored;
            asked.progress(progress);
        }
    }

    if (!outcome.cut && !lines.error().empty()) {
        outcome.cut = true;
        outcome.readError = lines.error();
    }
    if (!outcome.cut) {
        // Written inside the report's transaction, so that it is there exactly when the rows are.
        if (!digest.empty() && !RecordImportedReport(reportName.c_str(), digest.c_str(), outcome.stored)
            && ConnectionLost())
            outcome.cut = outcome.connectionLost = true;
        if (!outcome.cut && asked.transactionPerReport && !CommitReport() && ConnectionLost())
            outcome.cut = outcome.connectionLost = true;
    }
    if (outcome.cut && asked.transactionPerReport) {
        // Lost: the server rolls the transaction back. Stopped: we do.
        if (!outcome.connectionLost)
            RollbackReport();
        outcome.rolledBack = true;
        outcome.stored = 0;
        outcome.textIdentifiers = 0;
    }
    if (reports && !outcome.cut) {
        progress.bytesRead = size;
        progress.stored = outcome.stored;
        asked.progress(progress);
    }
    return 1;
}

int FillCurrencyTable()
{
    return AddCurrencies(kDefaultAUD, kDefaultCAD, kDefaultEUR, kDefaultJPY, kDefaultGBP);
}
