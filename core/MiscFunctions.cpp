#include "MiscFunctions.h"

#include "NumberText.h"
#include "FilePtr.h"
#include "SQLFunctions.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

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

int ColumnToInt(const char* text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void DumpLine(int lineNumber, TLineColumns& columns, int kind, const char* reportName)
{
    if (lineNumber == 1)
        return;
    const int appleIdentifier = ColumnToInt(columns.column[10]);
    if (appleIdentifier <= 0)
        return;

    AlignDates(columns.column[0], kind);
    AlignDates(columns.column[1], kind);
    const int vendorIdentifier = ColumnToInt(columns.column[4]);
    const int quantity = ColumnToInt(columns.column[5]);
    const double partnerShare = leadingDecimal(columns.column[6]);
    InsertRevenue(columns.column[0], columns.column[1], vendorIdentifier, quantity, partnerShare,
                  columns.column[8], appleIdentifier, columns.column[17], reportName);
}

int AddLines(const char* path)
{
    if (path == nullptr)
        return 0;
    FilePtr file(std::fopen(path, "r"));
    if (!file)
        return 0;

    // The reader's own copy of the path becomes the report name.
    std::string reportName(path);
    const int kind = getReportKindFromFileName(reportName.data());

    auto columns = std::make_unique_for_overwrite<TLineColumns>(); // SplitLine clears what it uses
    char line[kLineBuffer];
    int lineNumber = 0;
    while (std::fgets(line, kLineReadSize, file.get()) != nullptr) {
        if (lineNumber < INT_MAX)
            ++lineNumber;
        SplitLine(line, *columns);
        DumpLine(lineNumber, *columns, kind, reportName.c_str());
    }
    return 1;
}

int FillCurrencyTable()
{
    return AddCurrencies(kDefaultAUD, kDefaultCAD, kDefaultEUR, kDefaultJPY, kDefaultGBP);
}
