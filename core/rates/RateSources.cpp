#include "RateSources.h"

#include "RateCheck.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include <zlib.h>

namespace {

// An unpacked history file is a few megabytes; anything far larger is not the ECB's.
constexpr std::size_t kMaxUnpacked = 256u * 1024 * 1024;

bool fail(RateProblem* problem, int line, std::string text)
{
    if (problem != nullptr) {
        problem->line = line;
        problem->text = std::move(text);
    }
    return false;
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(trim(line.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                 : comma - start)));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

// Calls onLine(lineNumber, line) for each line (LF or CRLF ends); stops at the first false.
template <typename OnLine>
bool forEachLine(std::string_view text, OnLine onLine)
{
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                                 : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!onLine(++number, line))
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

int number(std::string_view digits)
{
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Checks a rate's text and value as every rate is checked; on failure the problem's text.
bool rateValue(std::string_view text, double* value, std::string* why)
{
    if (!ParseWholeDecimal(text, value)) {
        *why = "the rate is not a number: " + std::string(text);
        return false;
    }
    switch (CheckRate(*value)) {
    case RateFault::none:
        return true;
    case RateFault::notPositive:
    case RateFault::notFinite:
        *why = "the rate is not a positive number: " + std::string(text);
        return false;
    case RateFault::tooLarge:
        *why = "the rate is above 1e30: " + std::string(text);
        return false;
    }
    return false;
}

// A rate per euro: checked as every rate, and not so small that the rates crossed through the
// euro (base per euro divided by it) would pass the largest rate.
bool perEuroValue(std::string_view text, double* value, std::string* why)
{
    if (!rateValue(text, value, why))
        return false;
    if (*value < 1 / kLargestRate) {
        *why = "the rate is below 1e-30: " + std::string(text);
        return false;
    }
    return true;
}

// Each rate of a source once: the same key (a day's or a month's currency) given again with
// the same value is passed over, with another value refused.
class SeenRates
{
public:
    // False, with why, when key was given before with another value; *again when with the same.
    bool add(const std::string& day, const std::string& currency, double value, bool* again, std::string* why)
    {
        const auto [at, added] = m_seen.emplace(std::make_pair(day, currency), value);
        *again = !added;
        if (added || at->second == value)
            return true;
        *why = "the rate of " + currency + " for " + day + " is given twice, with different values";
        return false;
    }

private:
    std::map<std::pair<std::string, std::string>, double> m_seen;
};

// The value of attribute name in a tag's text, or false when the tag has none.
bool attribute(std::string_view tag, std::string_view name, std::string_view* value)
{
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t'
                                           || tag[at - 1] == '\n' || tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t'))
            ++i;
        if (startsWord && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t'))
                ++i;
            if (i < tag.size() && (tag[i] == '\'' || tag[i] == '"')) {
                const char quote = tag[i];
                const std::size_t close = tag.find(quote, i + 1);
                if (close == std::string_view::npos)
                    return false;
                *value = tag.substr(i + 1, close - i - 1);
                return true;
            }
        }
        at += name.size();
    }
    return false;
}

std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

} // namespace

std::string DescribeProblem(const RateProblem& problem)
{
    if (problem.line <= 0)
        return problem.text;
    return "line " + std::to_string(problem.line) + ": " + problem.text;
}

bool IsCurrencyCodeText(std::string_view code)
{
    if (code.size() != 3)
        return false;
    for (char c : code) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

bool ParseWholeDecimal(std::string_view text, double* value)
{
    if (text.empty() || text.front() == '+')
        return false;
    // from_chars takes no leading '+', hex only when asked, and no "inf" as fixed/scientific.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), *value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    return std::isfinite(*value);
}

bool IsMonthText(std::string_view month)
{
    if (month.size() != 7 || month[4] != '-' || !allDigits(month.substr(0, 4)) || !allDigits(month.substr(5)))
        return false;
    const int year = number(month.substr(0, 4));
    const int m = number(month.substr(5));
    return year >= 1900 && year <= 2999 && m >= 1 && m <= 12;
}

bool IsDateText(std::string_view date)
{
    if (date.size() != 10 || date[7] != '-' || !IsMonthText(date.substr(0, 7)) || !allDigits(date.substr(8)))
        return false;
    const int year = number(date.substr(0, 4));
    const int month = number(date.substr(5, 2));
    const int day = number(date.substr(8));
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day >= 1 && day <= last;
}

bool ParseEcbXml(std::string_view text, std::vector<DailyRate>* rates, RateProblem* problem)
{
    std::vector<DailyRate> found;
    SeenRates seen;
    std::string date;
    int line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos)
            break;
        for (std::size_t i = at; i < open; ++i)
            line += text[i] == '\n';
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos)
            return fail(problem, line, "a tag is not closed");
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        const int tagLine = line;
        for (char c : tag)
            line += c == '\n';
        at = close + 1;
        if (!(tag.starts_with("Cube") && (tag.size() == 4 || tag[4] == ' ' || tag[4] == '/'
                                           || tag[4] == '\t' || tag[4] == '\n' || tag[4] == '\r')))
            continue;
        std::string_view value;
        if (attribute(tag, "time", &value)) {
            if (!IsDateText(value))
                return fail(problem, tagLine, "not a date: " + std::string(value));
            date = value;
        }
        std::string_view currency;
        std::string_view rate;
        const bool hasCurrency = attribute(tag, "currency", &currency);
        const bool hasRate = attribute(tag, "rate", &rate);
        if (!hasCurrency && !hasRate)
            continue;
        if (!hasCurrency || !hasRate)
            return fail(problem, tagLine, "a rate without its currency, or a currency without its rate");
        if (date.empty())
            return fail(problem, tagLine, "a rate outside a dated Cube");
        if (!IsCurrencyCodeText(currency))
            return fail(problem, tagLine, "not a currency code: " + std::string(currency));
        double perEuro = 0;
        std::string why;
        bool again = false;
        if (!perEuroValue(rate, &perEuro, &why) || !seen.add(date, std::string(currency), perEuro, &again, &why))
            return fail(problem, tagLine, why);
        if (!again)
            found.push_back({date, std::string(currency), perEuro});
    }
    if (found.empty())
        return fail(problem, 0, "no rates in the file");
    *rates = std::move(found);
    return true;
}

bool ParseEcbCsv(std::string_view text, std::vector<DailyRate>* rates, RateProblem* problem)
{
    std::vector<DailyRate> found;
    SeenRates seen;
    std::vector<std::string> columns; // header names; empty until the header is read
    std::string why;
    int whyLine = 0;
    const bool read = forEachLine(text, [&](int number, std::string_view line) {
        if (trim(line).empty())
            return true;
        const std::vector<std::string_view> fields = splitFields(line);
        if (columns.empty()) {
            if (fields.front() != "Date") {
                why = "not the ECB's history file: its header does not start with Date";
                whyLine = number;
                return false;
            }
            for (std::size_t i = 1; i < fields.size(); ++i) {
                // The header ends in a comma: the last name is empty.
                if (fields[i].empty() && i + 1 == fields.size())
                    break;
                if (!IsCurrencyCodeText(fields[i])) {
                    why = "not a currency code in the header: " + std::string(fields[i]);
                    whyLine = number;
                    return false;
                }
                columns.emplace_back(fields[i]);
            }
            return true;
        }
        if (!IsDateText(fields.front())) {
            why = "not a date: " + std::string(fields.front());
            whyLine = number;
            return false;
        }
        const std::size_t count = fields.size() - (fields.back().empty() ? 1 : 0);
        if (count != columns.size() + 1) {
            why = count > columns.size() + 1 ? "more values than the header names"
                                             : "fewer values than the header names";
            whyLine = number;
            return false;
        }
        for (std::size_t i = 1; i < count; ++i) {
            if (fields[i] == "N/A" || fields[i].empty())
                continue;
            double perEuro = 0;
            bool again = false;
            if (!perEuroValue(fields[i], &perEuro, &why)) {
                why += " (" + columns[i - 1] + ")";
                whyLine = number;
                return false;
            }
            if (!seen.add(std::string(fields.front()), columns[i - 1], perEuro, &again, &why)) {
                whyLine = number;
                return false;
            }
            if (!again)
                found.push_back({std::string(fields.front()), columns[i - 1], perEuro});
        }
        return true;
    });
    if (!read)
        return fail(problem, whyLine, why);
    if (found.empty())
        return fail(problem, 0, "no rates in the file");
    *rates = std::move(found);
    return true;
}

bool UnzipFile(std::string_view zip, std::string_view name, std::string* out, std::string* error)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(zip.data());
    const std::size_t size = zip.size();
    // The end of the central directory: 22 bytes and a comment of at most 65535.
    std::size_t end = std::string_view::npos;
    for (std::size_t back = 22; back <= size && back <= 22 + 65535; ++back) {
        if (le32(bytes + size - back) == 0x06054b50) {
            end = size - back;
            break;
        }
    }
    if (end == std::string_view::npos) {
        *error = "not a zip archive";
        return false;
    }
    const std::size_t entries = le16(bytes + end + 10);
    std::size_t at = le32(bytes + end + 16);
    for (std::size_t n = 0; n < entries; ++n) {
        if (at + 46 > size || le32(bytes + at) != 0x02014b50)
            break;
        const unsigned method = le16(bytes + at + 10);
        const std::uint32_t crc = le32(bytes + at + 16);
        const std::size_t packed = le32(bytes + at + 20);
        const std::size_t unpacked = le32(bytes + at + 24);
        const std::size_t nameLength = le16(bytes + at + 28);
        const std::size_t extra = le16(bytes + at + 30);
        const std::size_t comment = le16(bytes + at + 32);
        const std::size_t local = le32(bytes + at + 42);
        if (at + 46 + nameLength > size)
            break;
        const std::string_view entry(zip.data() + at + 46, nameLength);
        at += 46 + nameLength + extra + comment;
        if (entry != name)
            continue;
        if (local + 30 > size || le32(bytes + local) != 0x04034b50) {
            *error = "the archive is damaged";
            return false;
        }
        const std::size_t data = local + 30 + le16(bytes + local + 26) + le16(bytes + local + 28);
        if (data > size || packed > size - data || unpacked > kMaxUnpacked) {
            *error = "the archive is damaged or too large";
            return false;
        }
        std::string text(unpacked, '\0');
        if (method == 0) {
            if (packed != unpacked) {
                *error = "the archive is damaged";
                return false;
            }
            std::memcpy(text.data(), bytes + data, unpacked);
        } else if (method == 8) {
            z_stream stream{};
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
                *error = "cannot unpack the archive";
                return false;
            }
            stream.next_in = const_cast<unsigned char*>(bytes + data);
            stream.avail_in = static_cast<uInt>(packed);
            stream.next_out = reinterpret_cast<unsigned char*>(text.data());
            stream.avail_out = static_cast<uInt>(unpacked);
            const int status = inflate(&stream, Z_FINISH);
            const bool whole = status == Z_STREAM_END && stream.total_out == unpacked;
            inflateEnd(&stream);
            if (!whole) {
                *error = "the archive is damaged";
                return false;
            }
        } else {
            *error = "the archive's file is packed in a way this program does not read";
            return false;
        }
        if (crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())) != crc) {
            *error = "the archive is damaged (checksum)";
            return false;
        }
        *out = std::move(text);
        return true;
    }
    *error = "the archive holds no " + std::string(name);
    return false;
}

bool ParseEcbRates(std::string_view bytes, std::vector<DailyRate>* rates, RateProblem* problem)
{
    if (bytes.starts_with("PK")) {
        std::string csv;
        std::string error;
        if (!UnzipFile(bytes, "eurofxref-hist.csv", &csv, &error))
            return fail(problem, 0, error);
        return ParseEcbCsv(csv, rates, problem);
    }
    std::string_view start = bytes;
    if (start.starts_with("\xEF\xBB\xBF"))
        start.remove_prefix(3);
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && start[first] == '<')
        return ParseEcbXml(bytes, rates, problem);
    return ParseEcbCsv(bytes, rates, problem);
}

std::vector<MonthlyRate> MonthlyMeans(const std::vector<DailyRate>& days, std::string_view base)
{
    // The base's rate per euro on each day it was published.
    std::map<std::string, double> basePerEuro;
    for (const DailyRate& day : days) {
        if (day.currency == base)
            basePerEuro[day.date] = day.perEuro;
    }
    struct Sum
    {
        double total = 0;
        int days = 0;
    };
    std::map<std::pair<std::string, std::string>, Sum> sums; // (month, currency)
    std::map<std::string, bool> euroCounted;                  // a date's euro row added once
    const auto add = [&](const std::string& date, const std::string& currency, double perEuro) {
        double baseRate = 1.0; // the euro as base
        if (base != "EUR") {
            const auto found = basePerEuro.find(date);
            if (found == basePerEuro.end())
                return;
            baseRate = found->second;
        }
        Sum& sum = sums[{date.substr(0, 7), currency}];
        sum.total += baseRate / perEuro;
        ++sum.days;
    };
    for (const DailyRate& day : days) {
        if (day.currency != base)
            add(day.date, day.currency, day.perEuro);
        if (base != "EUR" && !euroCounted[day.date]) {
            euroCounted[day.date] = true;
            add(day.date, "EUR", 1.0);
        }
    }
    std::vector<MonthlyRate> means;
    for (const auto& [key, sum] : sums)
        means.push_back({key.first, key.second, sum.total / sum.days});
    return means;
}

bool ParsePaymentRates(std::string_view text, std::vector<MonthlyRate>* rates, RateProblem* problem)
{
    std::vector<MonthlyRate> found;
    SeenRates seen;
    std::string why;
    int whyLine = 0;
    bool first = true;
    const bool read = forEachLine(text, [&](int number, std::string_view line) {
        if (trim(line).empty())
            return true;
        const std::vector<std::string_view> fields = splitFields(line);
        const bool header = first && fields.size() == 3 && fields[0] == "month"
            && fields[1] == "currency" && fields[2] == "rate";
        first = false;
        if (header)
            return true;
        whyLine = number;
        if (fields.size() != 3) {
            why = "a line holds month,currency,rate";
            return false;
        }
        if (!IsMonthText(fields[0])) {
            why = "not a month (YYYY-MM): " + std::string(fields[0]);
            return false;
        }
        if (!IsCurrencyCodeText(fields[1])) {
            why = "not a currency code: " + std::string(fields[1]);
            return false;
        }
        double rate = 0;
        bool again = false;
        if (!rateValue(fields[2], &rate, &why)
            || !seen.add(std::string(fields[0]), std::string(fields[1]), rate, &again, &why))
            return false;
        if (!again)
            found.push_back({std::string(fields[0]), std::string(fields[1]), rate});
        return true;
    });
    if (!read)
        return fail(problem, whyLine, why);
    if (found.empty())
        return fail(problem, 0, "no rates in the file");
    *rates = std::move(found);
    return true;
}
