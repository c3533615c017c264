#include "FuzzRecorder.h"

#include "SQLFunctions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {
namespace {

std::vector<RecordedRevenue> g_rows;

// strlen under AddressSanitizer: an unterminated text reads past its buffer and is reported.
std::string checkedText(const char* text, std::size_t limit, const char* what)
{
    if (text == nullptr)
        fail(what);
    const std::size_t length = std::strlen(text);
    if (length > limit)
        fail(what);
    return std::string(text, length);
}

// A column never holds a separator: the reader splits at every one of them.
void checkNoSeparator(const std::string& text, const char* what)
{
    if (text.find_first_of("\t\r\n") != std::string::npos)
        fail(what);
}

} // namespace

const std::vector<RecordedRevenue>& recorded()
{
    return g_rows;
}

void clearRecorded()
{
    g_rows.clear();
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace fuzz

int InsertRevenue(const char* startDate, const char* endDate, int vendorIdentifier, int quantity,
                  double partnerShare, const char* currency, int appleIdentifier,
                  const char* country, const char* reportName)
{
    using namespace fuzz;
    // A line piece holds at most 2046 characters, and so does every column.
    constexpr std::size_t kPiece = 2046;
    RecordedRevenue row{checkedText(startDate, 10, "start date longer than 10"),
                        checkedText(endDate, 10, "end date longer than 10"),
                        vendorIdentifier,
                        quantity,
                        partnerShare,
                        checkedText(currency, kPiece, "currency longer than a piece"),
                        appleIdentifier,
                        checkedText(country, kPiece, "country longer than a piece"),
                        checkedText(reportName, 4096, "report name unterminated or too long")};
    if (appleIdentifier <= 0)
        fail("line with Apple identifier <= 0 inserted");
    checkNoSeparator(row.currency, "separator in currency");
    checkNoSeparator(row.country, "separator in country");
    g_rows.push_back(std::move(row));
    return 1;
}

int AddCurrencies(double, double, double, double, double)
{
    return 1;
}

// The rest of the database layer the reader calls: every statement succeeds, nothing was
// imported before.
unsigned LastErrorNumber()
{
    return 0;
}

const char* LastErrorText()
{
    return "";
}

bool IsConnectionLossError(unsigned)
{
    return false;
}

bool ConnectionLost()
{
    return false;
}

int BeginReport()
{
    return 1;
}

int CommitReport()
{
    return 1;
}

int RollbackReport()
{
    return 1;
}

int RecordImportedReport(const char*, const char*, int)
{
    return 1;
}

int FindImportedReport(const char*, char* importedOn)
{
    importedOn[0] = '\0';
    return 0;
}
