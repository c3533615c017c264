/*
 * Reads month,currency,rate lines into monthly rates, refusing the whole text at the first bad
 * line. Rows are gathered locally and reach the caller only when every line has passed.
 */
#include "RateSources.h"

#include "RateFields.h"

using ratefields::fail;
using ratefields::forEachLine;
using ratefields::handOver;
using ratefields::rateValue;
using ratefields::SeenRates;
using ratefields::splitFields;
using ratefields::trim;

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
        // Cleared by the first line that is not blank, so a header further down is read as data
        // and refused as not a month.
        first = false;
        if (header)
            return true;
        // Set before the checks, so that each refusal below carries this line's number.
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
        // Only the general check of a rate applies here, not the lower limit for rates per euro.
        if (!rateValue(fields[2], &rate, &why)
            || !seen.add(std::string(fields[0]), std::string(fields[1]), rate, &again, &why))
            return false;
        if (!again)
            found.push_back({std::string(fields[0]), std::string(fields[1]), rate});
        return true;
    });
    if (!read)
        return fail(problem, whyLine, why);
    return handOver(found, rates, problem);
}
