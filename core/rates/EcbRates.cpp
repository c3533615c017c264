/*
 * Reads the euro reference rates from XML, from CSV, or from the CSV inside a zip, into one row
 * per day and currency. ParseEcbRates looks at the first bytes and passes the text to ParseEcbXml
 * or ParseEcbCsv. Both gather rows in a local vector while a SeenRates drops repeats and refuses
 * contradictions, and they hand the rows over only at the end. A failure on any line therefore
 * leaves the caller's vector as it was, with the problem naming the line.
 */
#include "RateSources.h"

#include "RateFields.h"
#include "ZipReader.h"

#include <utility>

using ratefields::fail;
using ratefields::forEachLine;
using ratefields::handOver;
using ratefields::perEuroValue;
using ratefields::SeenRates;
using ratefields::splitFields;
using ratefields::trim;

namespace {

// The value of attribute name in a tag's text, or false when the tag has none.
bool attribute(std::string_view tag, std::string_view name, std::string_view* value)
{
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name counts only after white space, so "rate" inside a longer attribute name such as
        // "xrate" is passed over and the search goes on behind it.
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
                // The value ends at the same kind of quote that opened it, so the other kind may
                // stand inside. Without a closing quote the tag counts as not having the
                // attribute.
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

} // namespace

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
        // Newlines before the tag are counted by now and those inside it only afterwards, so a
        // problem names the line on which the tag starts.
        const int tagLine = line;
        for (char c : tag)
            line += c == '\n';
        at = close + 1;
        // Matches Cube as a whole name: "Cubes" fails, and a closing tag fails because its text
        // starts with a slash. The date is thus kept until another time attribute replaces it.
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
        // The value is checked before it is remembered; whichever check fails first has filled
        // why.
        if (!perEuroValue(rate, &perEuro, &why) || !seen.add(date, std::string(currency), perEuro, &again, &why))
            return fail(problem, tagLine, why);
        // A second row for the same day would count twice in a monthly mean.
        if (!again)
            found.push_back({date, std::string(currency), perEuro});
    }
    return handOver(found, rates, problem);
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
            // Field 0 is the date, so field i belongs to columns[i - 1].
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
        // A trailing comma adds an empty last field that is no value. With two columns,
        // "day,1.09,155.2," splits into four fields and count is 3, the same as without the last
        // comma.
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
                // A row holds many rates, so the reason names the column; the text from seen.add
                // already names its currency.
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
    return handOver(found, rates, problem);
}

bool ParseEcbRates(std::string_view bytes, std::vector<DailyRate>* rates, RateProblem* problem)
{
    if (bytes.starts_with("PK")) {
        const Result<std::string> csv = ReadZipEntry(bytes, "eurofxref-hist.csv");
        // No text line can be blamed for a zip that cannot be read, so the problem is given for
        // the file as a whole.
        if (!csv)
            return fail(problem, 0, csv.error().text);
        return ParseEcbCsv(*csv, rates, problem);
    }
    std::string_view start = bytes;
    if (start.starts_with("\xEF\xBB\xBF"))
        start.remove_prefix(3);
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    // Whatever does not start with a tag goes to the CSV reader, which refuses a wrong header.
    // Empty input also ends there, and is refused for holding no rates.
    if (first != std::string_view::npos && start[first] == '<')
        return ParseEcbXml(bytes, rates, problem);
    return ParseEcbCsv(bytes, rates, problem);
}
