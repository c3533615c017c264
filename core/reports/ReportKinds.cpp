/*
 * Takes a report's region from its file name and lets that region decide the field order of its
 * dates. The kind lookup cuts the path to its base name in the caller's buffer, so ReportNameOf
 * hands it a copy and then fits the string to the shortened text. RegionCodeOf works on a finished
 * name and also returns codes that match no kind.
 */
#include "ReportKinds.h"

#include <cstdio>
#include <cstring>

namespace {

bool monthFirst(int kind)
{
    // A file of unknown region reads month first: 01/02/2024 becomes 2024-01-02.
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
    // The terminator takes one character more than count. A text that ends early leaves the field
    // short or empty, not zeros: "01/02" read month first gives "-01-02".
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
    // The code must be copied out before this move, which shifts the bytes underscore points at.
    // Source and target overlap, hence memmove; the + 1 carries the terminator.
    std::memmove(path, base, std::strlen(base) + 1);

    if (!codeFits)
        return kindUnknown;
    static const char* const codes[] = {"US", "EU", "WW", "AU", "GB", "JP"};
    for (int i = 0; i < 6; ++i) {
        // The order of codes follows TReportKind from 1: "WW" at index 2 gives 3, kindWW.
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

std::string ReportNameOf(const std::string& path, bool gzipped, int* kind)
{
    std::string name(path);
    if (gzipped && name.size() >= 3)
        name.resize(name.size() - 3);
    const int found = getReportKindFromFileName(name.data());
    // The cut only moved the terminator, so the string still has its old length until this resize.
    name.resize(std::strlen(name.c_str()));
    if (kind != nullptr)
        *kind = found;
    return name;
}

std::string RegionCodeOf(const std::string& reportName)
{
    const std::size_t txt = reportName.find(".txt");
    if (txt == std::string::npos)
        return {};
    const std::size_t underscore = reportName.rfind('_', txt);
    if (underscore == std::string::npos || txt - underscore - 1 > 4)
        return {};
    return reportName.substr(underscore + 1, txt - underscore - 1);
}
