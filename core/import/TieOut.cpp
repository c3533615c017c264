/*
 * Checks three sets of figures against each other: what a report states in its footer and summary,
 * what its lines add up to, and what was stored. CompareSums first holds the lines against
 * themselves, then the stated totals, then each country and currency. A stated figure is held
 * against the lines first and against the stored rows only if that raised no problem, so each
 * check blames one side. Comparison collects the problems, and TieOutText turns one into a
 * sentence.
 */
#include "TieOut.h"

#include <set>

namespace {

// Borrows the report name and the result, so both must outlive it; CompareSums keeps it as a local
// beside them.
class Comparison
{
public:
    Comparison(const std::string& reportName, TieOut& result)
        : m_reportName(reportName)
        , m_result(result)
    {
    }

    void add(TieOutProblem::Kind kind, std::string field, const SummaryPlace* place, std::string ours,
             std::string theirs)
    {
        // Set before the limit below is tested, so a disagreement counts even when the list has no
        // room to name it.
        m_result.state = 0;
        if (m_result.problems.size() >= kTieOutProblems)
            return;
        TieOutProblem problem;
        problem.kind = kind;
        problem.report = m_reportName;
        problem.field = std::move(field);
        // Without a place the problem concerns the whole report; country stays empty, which is how
        // TieOutText tells the two apart.
        if (place != nullptr) {
            problem.country = place->first;
            problem.currency = place->second;
        }
        problem.ours = std::move(ours);
        problem.theirs = std::move(theirs);
        m_result.problems.push_back(std::move(problem));
    }

private:
    const std::string& m_reportName;
    TieOut& m_result;
};

// Which units a stated figure counts: sales only, or sales less refunds. Told by the lines
// when they are whole (preferred first when both fit); false when the figure fits neither.
bool unitsCounted(std::int64_t stated, const Figures& lines, bool linesWhole, bool preferNet, bool& net)
{
    // With lines unread, neither of their sums can settle the question, so the preference stands
    // and the stated figure goes on to be compared with the stored rows.
    net = preferNet;
    if (!linesWhole)
        return true;
    const std::int64_t preferred = preferNet ? lines.netUnits : lines.salesUnits;
    const std::int64_t other = preferNet ? lines.salesUnits : lines.netUnits;
    if (stated == preferred)
        return true;
    // With 10 units sold and 2 refunded, a footer stating 8 misses the preferred 10 but fits the
    // net count, so the stored net units are compared with it.
    if (stated == other) {
        net = !preferNet;
        return true;
    }
    return false;
}

std::string count(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace

TieOut CompareSums(const std::string& reportName, const ReportSums& report, const RowSums& stored)
{
    using Kind = TieOutProblem::Kind;
    TieOut result;
    Comparison compare(reportName, result);
    const StatedSums& stated = report.stated();
    const Figures& lines = report.lines().all;
    const bool linesWhole = report.unreadLines() == 0;

    // The lines with themselves: the store writes Extended Partner Share = Quantity × Partner Share.
    bool linesAgree = true;
    // Needs every line read and the amount known; otherwise a difference could come from the gap
    // alone.
    if (linesWhole && lines.amountKnown && lines.amount != lines.extended) {
        linesAgree = false;
        compare.add(Kind::lines, {}, nullptr, AmountText(lines.amount), AmountText(lines.extended));
    }
    // Only a report that states something can tie out. This is provisional: a problem added
    // further down sets the state back to 0.
    if (stated.any() && result.state != 0)
        result.state = 1;

    if (stated.rows) {
        if (*stated.rows != lines.rows)
            compare.add(Kind::footer, "Total_Rows", nullptr, count(lines.rows), count(*stated.rows));
        else if (stored.all.rows != *stated.rows)
            compare.add(Kind::storedRows, {}, nullptr, count(stored.all.rows), count(*stated.rows));
    }
    if (stated.units) {
        bool net = false;
        if (!unitsCounted(*stated.units, lines, linesWhole, false, net))
            compare.add(Kind::footer, "Total_Units", nullptr, count(lines.salesUnits), count(*stated.units));
        else if (const std::int64_t units = net ? stored.all.netUnits : stored.all.salesUnits; units != *stated.units)
            compare.add(Kind::storedUnits, {}, nullptr, count(units), count(*stated.units));
    }
    if (stated.amount) {
        // The footer is held against the lines' Extended Partner Share. When the lines already
        // disagree with themselves, the stored amount is not compared, as the same difference
        // would be reported twice.
        if (linesWhole && lines.amountKnown && lines.extended != *stated.amount)
            compare.add(Kind::footer, "Total_Amount", nullptr, AmountText(lines.extended), AmountText(*stated.amount));
        else if (linesAgree && stored.all.amountKnown && stored.all.amount != *stated.amount)
            compare.add(Kind::storedAmount, {}, nullptr, AmountText(stored.all.amount), AmountText(*stated.amount));
    }

    // Without this return, the places in the lines would be compared with a summary that does not
    // exist.
    if (!stated.hasSummary)
        return result;
    // Every place the summary or the lines name: a place missing from either counts as nothing.
    std::set<SummaryPlace> places;
    for (const auto& [place, figures] : stated.perPlace)
        places.insert(place);
    for (const auto& [place, figures] : report.lines().perPlace)
        places.insert(place);
    const auto figuresAt = [](const RowSums& sums, const SummaryPlace& place) {
        const auto found = sums.perPlace.find(place);
        return found != sums.perPlace.end() ? found->second : Figures{};
    };
    for (const SummaryPlace& place : places) {
        const auto found = stated.perPlace.find(place);
        const StatedPlace says = found != stated.perPlace.end() ? found->second : StatedPlace{};
        const Figures ofLines = figuresAt(report.lines(), place);
        const Figures ofStored = figuresAt(stored, place);
        // The summary is tried as sales less refunds first, the footer as sales only; the
        // preference decides when both fit or lines are unread.
        bool net = true;
        if (!unitsCounted(says.units, ofLines, linesWhole, true, net))
            compare.add(Kind::summary, "Quantity", &place, count(ofLines.netUnits), count(says.units));
        else if (const std::int64_t units = net ? ofStored.netUnits : ofStored.salesUnits; units != says.units)
            compare.add(Kind::storedUnits, {}, &place, count(units), count(says.units));
        // An unknown amount skips only the amount checks; the units of the place have been
        // compared by now.
        if (!says.amountKnown)
            continue;
        if (linesWhole && ofLines.amountKnown && ofLines.extended != says.amount)
            compare.add(Kind::summary, "Extended Partner Share", &place, AmountText(ofLines.extended),
                        AmountText(says.amount));
        else if (linesAgree && ofStored.amountKnown && ofStored.amount != says.amount)
            compare.add(Kind::storedAmount, {}, &place, AmountText(ofStored.amount), AmountText(says.amount));
    }
    return result;
}

std::string TieOutText(const TieOutProblem& p)
{
    using Kind = TieOutProblem::Kind;
    // Stays empty for a problem of the whole report, so the sentences below can append it
    // unconditionally.
    const std::string where = p.country.empty() ? std::string() : " for " + p.country + " in " + p.currency;
    switch (p.kind) {
    case Kind::storedRows:
        return p.report + ": " + p.ours + (p.ours == "1" ? " row" : " rows") + " stored, the report says " + p.theirs;
    case Kind::storedUnits:
        return p.report + ": " + p.ours + (p.ours == "1" ? " unit" : " units") + " stored" + where
            + ", the report says " + p.theirs;
    case Kind::storedAmount:
        if (p.country.empty())
            return p.report + ": a total amount of " + p.ours + " stored, the report says " + p.theirs;
        return p.report + ": " + p.ours + " " + p.currency + " stored for " + p.country + ", the report says "
            + p.theirs;
    case Kind::footer:
        return p.report + ": the report's footer disagrees with its lines: " + p.field + " " + p.theirs
            + ", its lines " + p.ours;
    case Kind::summary:
        return p.report + ": the report's summary disagrees with its lines: " + p.field + where + " "
            + p.theirs + ", its lines " + p.ours;
    // Here ours is the product and theirs the stated share, both taken from the lines, so the
    // sentence names theirs first.
    case Kind::lines:
        return p.report + ": the report's lines disagree: Extended Partner Share sums to " + p.theirs
            + ", Quantity × Partner Share to " + p.ours;
    }
    // Reached only by a kind outside the cases above.
    return {};
}
