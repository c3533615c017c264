/*
 * Turns the outcome of importing one report into two translated texts: a short one for a table
 * cell and a longer one giving the reason. Both test the outcome from the earliest failure
 * onwards, so a file that could not be opened is settled before refusals, skipped reports and row
 * counts are looked at. The longer text picks its wording through the helpers for open problems,
 * refused layouts and stored rows. Singular and plural are separate strings, chosen by comparing
 * the count with 1.
 */
#include "ImportListText.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

// The translation context of the texts below.
class ImportListText
{
    // Supplies a static tr() to a class that is not a QObject, so the free functions here share
    // one translation context.
    Q_DECLARE_TR_FUNCTIONS(ImportListText)
};

namespace {


// Groups digits as the locale does: 1234 becomes "1,234" in US English.
QString number(long long value)
{
    return QLocale().toString(value);
}

QString openProblemText(const ImportOutcome& outcome)
{
    using Problem = ImportOutcome::OpenProblem;
    switch (outcome.openProblem) {
    case Problem::noPath:
        return ImportListText::tr("no file was named");
    case Problem::notRegularFile:
        return ImportListText::tr("not a regular file");
    case Problem::notGzip:
        return ImportListText::tr("not a gzip archive");
    case Problem::systemError:
    case Problem::none:
        break;
    }
    // The system's own words for a failed open.
    return QString::fromStdString(outcome.openError);
}

QString refusalText(ReportLayout layout)
{
    switch (layout) {
    case ReportLayout::salesWithoutColumns:
        return ImportListText::tr("a Sales and Trends report without the columns its rows need (SKU, Units, "
                                  "Developer Proceeds, Begin Date, End Date)");
    case ReportLayout::subscription:
        return ImportListText::tr("not a financial report (subscription layout)");
    case ReportLayout::detailWithoutHeader:
        return ImportListText::tr("a finance detail report without its header line (Transaction Date, Apple Identifier, SKU, "
                  "Quantity, Partner Share, Partner Share Currency)");
    // Layouts with no refusal wording give an empty text.
    case ReportLayout::classic:
    case ReportLayout::financeDetail:
    case ReportLayout::salesAndTrends:
        break;
    }
    return {};
}

// "on 03.02.09": the day of the earlier import as the locale writes dates.
QString dayText(const std::string& day)
{
    const QDate date = QDate::fromString(QString::fromStdString(day), Qt::ISODate);
    // A day that is not a valid ISO date is shown as it came, rather than as an empty string.
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString::fromStdString(day);
}

// The first matching ending wins: lost connection, then stop, then read error. Rejected rows are
// counted in the text only when none of these cut the run short.
QString storedText(const ImportOutcome& outcome)
{
    const bool one = outcome.stored == 1;
    if (outcome.connectionLost) {
        QString text = one ? ImportListText::tr("1 row stored before the connection was lost")
                           : ImportListText::tr("%1 rows stored before the connection was lost").arg(number(outcome.stored));
        if (outcome.mayBeStored)
            text += ImportListText::tr("; 1 more may be stored");
        return text;
    }
    if (outcome.stopped)
        return one ? ImportListText::tr("1 row stored before the import was stopped")
                   : ImportListText::tr("%1 rows stored before the import was stopped").arg(number(outcome.stored));
    if (!outcome.readError.empty()) {
        // zlib's or the system's own words for what broke.
        const QString why = QString::fromStdString(outcome.readError);
        return one ? ImportListText::tr("1 row stored before the file broke off: %1").arg(why)
                   : ImportListText::tr("%1 rows stored before the file broke off: %2").arg(number(outcome.stored), why);
    }
    if (outcome.rejected == 0)
        return one ? ImportListText::tr("1 row") : ImportListText::tr("%1 rows").arg(number(outcome.stored));
    // The last arg() fills the placeholder left over: %2 in the singular text, %3 in the plural.
    // With 5 stored, 7 data lines and 2 rejected it reads "5 of 7 rows; 2 rejected by the server".
    return (outcome.dataLines == 1 ? ImportListText::tr("%1 of 1 row; %2 rejected by the server").arg(number(outcome.stored))
                                   : ImportListText::tr("%1 of %2 rows; %3 rejected by the server")
                                         .arg(number(outcome.stored), number(outcome.dataLines)))
        .arg(number(outcome.rejected));
}

} // namespace

QString rowsCellText(const ImportOutcome& outcome)
{
    // The cell stays empty for a file that was not opened; rowsReasonText() says why.
    if (!outcome.opened)
        return {};
    if (!outcome.refusal.empty())
        return ImportListText::tr("not imported");
    if (outcome.skipped)
        return ImportListText::tr("already imported");
    // "5 of 7" appears only for a run that was not cut and had rejections. A cut run shows just
    // the stored count, even if rows were rejected.
    const QString count = outcome.cut || outcome.rejected == 0
        ? number(outcome.stored)
        : ImportListText::tr("%1 of %2").arg(number(outcome.stored), number(outcome.dataLines));
    // Estimates, kept apart from the revenues: said beside the count.
    return outcome.salesEstimates ? ImportListText::tr("%1 (sales)").arg(count) : count;
}

QString rowsReasonText(const ImportOutcome& outcome)
{
    if (!outcome.opened)
        return openProblemText(outcome);
    QString text;
    // Tested before refusal and skipping, so a report another run is importing is described that
    // way whatever else is set.
    if (outcome.beingImported)
        text = ImportListText::tr("0 rows; being imported by another run");
    else if (!outcome.refusal.empty())
        text = refusalText(outcome.refusedLayout);
    else if (outcome.skipped)
        text = ImportListText::tr("0 rows; already imported on %1").arg(dayText(outcome.importedOn));
    else
        text = storedText(outcome);
    if (outcome.salesEstimates)
        text = ImportListText::tr("%1 (sales: estimates)").arg(text);
    // The server's own words for the first refusal.
    if (!outcome.firstError.empty())
        text += QLatin1Char('\n') + QString::fromStdString(outcome.firstError);
    return text;
}
