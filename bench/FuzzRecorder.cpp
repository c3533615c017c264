/*
 * Checks each row and refusal handed over by the report reader, and ends the process at the first
 * broken rule. Accepted rows are kept in arrival order and refusals are only counted, so that
 * checkImport can compare both with its own reading of the same bytes.
 */
#include "FuzzRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {
namespace {

// strlen under AddressSanitizer: an unterminated text reads past its buffer and is reported.
std::string checkedText(const char* text, std::size_t limit, const char* what)
{
    if (text == nullptr)
        fail(what);
    const std::size_t length = std::strlen(text);
    // The limit itself passes: a date such as 2024-01-31 has 10 characters, and an eleventh fails.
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

bool Recorder::take(const RevenueRow& row)
{
    // A column holds at most 2047 bytes.
    constexpr std::size_t kColumn = 2047;
    // The initialisers follow RecordedRevenue's member order and run left to right, so the first
    // bad text is the one reported.
    RecordedRevenue recorded{checkedText(row.startDate, 10, "start date longer than 10"),
                             checkedText(row.endDate, 10, "end date longer than 10"),
                             ColumnToInt(checkedText(row.vendorIdentifier, kColumn,
                                                     "vendor identifier longer than a column").c_str()),
                             row.quantity,
                             row.partnerShare,
                             checkedText(row.currency, kColumn, "currency longer than a column"),
                             ColumnToInt(checkedText(row.appleIdentifier, kColumn,
                                                     "Apple identifier longer than a column").c_str()),
                             checkedText(row.country, kColumn, "country longer than a column"),
                             m_reportName};
    // expectedRows drops such lines too, for example a totals line, whose eleventh column is empty
    // and reads as 0.
    if (recorded.appleIdentifier <= 0)
        fail("line with Apple identifier <= 0 taken as a row");
    checkNoSeparator(recorded.currency, "separator in currency");
    checkNoSeparator(recorded.country, "separator in country");
    m_rows.push_back(std::move(recorded));
    return true;
}

bool Recorder::refuse(const char* reason)
{
    if (reason == nullptr || *reason == '\0')
        fail("a line refused without a reason");
    // checkImport compares this count with the lines past the header that are too long or hold a
    // zero byte.
    ++m_refused;
    return true;
}

void fail(const char* what)
{
    // stderr is unbuffered, so the message is out before abort, which need not flush streams.
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
