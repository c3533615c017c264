/*
 * Turns the facts in a RunProblems into one translated text. problemsText goes through the kinds
 * of problem in a fixed order and calls a helper only when its flag is set, its count is above 0
 * or its list has an entry, so the helpers word a problem without asking whether there is one.
 * Each helper picks its wording by count and fills in file names, errors and numbers. The
 * sentences gather in a list that is joined at the end; the facts are read and never changed.
 */
#include "ProblemsText.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace {

// Cuts a path down to its last part, so that a sentence names the file without its folders:
// "/data/may.txt" gives "may.txt".
QString fileName(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).fileName();
}

// The bytes are read as UTF-8, which is what QString::fromStdString expects.
QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// The count of stored rows picks the sentence: 1 takes the singular, while 0 goes with the plural
// and reads "0 rows of it were stored". Only the file being imported when the connection went is
// named.
QString connectionLostText(const RunProblems& p)
{
    QString sentence = p.cutStored == 1
        ? QCoreApplication::translate("ProblemsText",
                                      "The connection to the server was lost while importing %1: 1 row of it was "
                                      "stored before the loss. Later files were not imported, and the rows were "
                                      "not priced.")
              .arg(fileName(p.cutFile))
        : QCoreApplication::translate("ProblemsText",
                                      "The connection to the server was lost while importing %1: %2 rows of it "
                                      "were stored before the loss. Later files were not imported, and the rows "
                                      "were not priced.")
              .arg(fileName(p.cutFile), QString::number(p.cutStored));
    // The doubtful row is told apart from the stored ones: with cutStored at 3 the text says that
    // 3 rows were stored and that one more may have been.
    if (p.cutMayBeStored)
        sentence += QCoreApplication::translate(
            "ProblemsText", " One more row may have been stored: the server's answer to it never came.");
    return sentence;
}

// Goes from several broken files to a single one, and for a single one from rolled back to partly
// stored. With several, the name and the error are those of the first, and neither the rollback
// flag nor the stored count is looked at.
QString brokenText(const RunProblems& p)
{
    if (p.filesBroken > 1)
        return QCoreApplication::translate("ProblemsText",
                                           "%1 files could not be read to their end; the first: %2 (%3).")
            .arg(QString::number(p.filesBroken), fileName(p.brokenFile), text(p.brokenError));
    // Tested before the row count, so a file that was rolled back is reported as having kept
    // nothing, whatever brokenStored holds.
    if (p.brokenRolledBack)
        return QCoreApplication::translate("ProblemsText",
                                           "%1 could not be read to its end (%2): none of its rows were kept.")
            .arg(fileName(p.brokenFile), text(p.brokenError));
    return (p.brokenStored == 1
                ? QCoreApplication::translate("ProblemsText",
                                              "%1 could not be read to its end (%2): 1 row before that point was "
                                              "stored.")
                : QCoreApplication::translate("ProblemsText",
                                              "%1 could not be read to its end (%2): %3 rows before that point "
                                              "were stored."))
        .arg(fileName(p.brokenFile), text(p.brokenError), QString::number(p.brokenStored));
}

// Rows and files are counted apart, so each has its own singular: 3 rejections in one file read "3
// rows in 1 file were rejected", and 3 in two files "3 rows in 2 files".
QString rejectedText(const RunProblems& p)
{
    const QString where = p.filesWithRejections == 1
        ? QCoreApplication::translate("ProblemsText", "1 file")
        : QCoreApplication::translate("ProblemsText", "%1 files").arg(p.filesWithRejections);
    // The server's error goes in by the same arg call as the other values. That call replaces all
    // its markers in one pass; with chained calls, a percent sign and digit inside an inserted
    // text would be taken for a marker by the next one.
    return (p.rejected == 1
                ? QCoreApplication::translate("ProblemsText",
                                              "1 row in %1 was rejected by the server. The first error: %2")
                      .arg(where, text(p.firstError))
                : QCoreApplication::translate("ProblemsText",
                                              "%1 rows in %2 were rejected by the server. The first error: %3")
                      .arg(QString::number(p.rejected), where, text(p.firstError)));
}

// Expects a count above 0, which problemsText sees to. The two sentences differ at their end as
// well ("keep it", "keep them"), so a change to the advice has to be made in both.
QString textIdentifiersText(const RunProblems& p)
{
    if (p.textIdentifiers == 1)
        return QCoreApplication::translate(
                   "ProblemsText",
                   "1 row has a text product identifier (such as %1) and is counted under 0. Turn on \"Store "
                   "product identifiers as text\" and create the revenues table afresh to keep it.")
            .arg(text(p.textIdentifierExample));
    return QCoreApplication::translate(
               "ProblemsText",
               "%1 rows have text product identifiers (such as %2) and are counted under 0. Turn on \"Store "
               "product identifiers as text\" and create the revenues table afresh to keep them.")
        .arg(QString::number(p.textIdentifiers), text(p.textIdentifierExample));
}

// One refusal names its file directly; more give their number, then the name and error of the
// first as an example. Both say that the rows themselves were stored, so this is no loss of
// revenue figures.
QString productsText(const RunProblems& p)
{
    if (p.productsRefused == 1)
        return QCoreApplication::translate("ProblemsText",
                                           "The server refused the product titles of %1 (%2): its rows were "
                                           "stored, but results name its new products by identifier only.")
            .arg(fileName(p.productsFile), text(p.productsError));
    return QCoreApplication::translate("ProblemsText",
                                       "The server refused the product titles of %1 files; the first: %2 (%3). "
                                       "Their rows were stored, but results name their new products by "
                                       "identifier only.")
        .arg(QString::number(p.productsRefused), fileName(p.productsFile), text(p.productsError));
}

// "January 2024 is now stored twice: from 80012345_0124_ZZ.txt and 4 regional reports".
QString doubleMonthText(const RunProblems::DoubleMonth& twice)
{
    // Whole reports are listed by name and regional ones only by their number, as the last source.
    // A count of 0 regional reports adds nothing.
    QStringList sources;
    for (const std::string& report : twice.wholeReports)
        sources << text(report);
    if (twice.regionalReports == 1)
        sources << QCoreApplication::translate("ProblemsText", "1 regional report");
    else if (twice.regionalReports > 1)
        sources << QCoreApplication::translate("ProblemsText", "%1 regional reports").arg(twice.regionalReports);
    // takeLast needs a list that isn't empty, so a DoubleMonth must bring at least one whole
    // report or a regional count above 0. The last source is taken off because it is joined by
    // "and", the others by commas: a, b and 4 regional reports give "a, b and 4 regional reports".
    const QString last = sources.takeLast();
    const QString from = sources.isEmpty()
        ? last
        : QCoreApplication::translate("ProblemsText", "%1 and %2").arg(sources.join(QStringLiteral(", ")), last);
    // The month is one number, year times 100 plus month: 202401 / 100 is 2024 and 202401 % 100 is
    // 1. The day is set to 1 only to make a full date; the format doesn't show it.
    const QDate month(twice.month / 100, twice.month % 100, 1);
    //: How a month and its year are written, as a QDate format: "MMMM yyyy" gives "January 2024".
    const QString monthText = QLocale().toString(month, QCoreApplication::translate("ProblemsText", "MMMM yyyy"));
    return QCoreApplication::translate("ProblemsText", "%1 is now stored twice: from %2").arg(monthText, from);
}

// Words one difference between two figures. Both arrive as text and are shown as they came,
// without being rounded or regrouped for the locale. Which of the fields are used depends on the
// kind: field, for one, is read only for footer and summary.
QString tieOutText(const TieOutProblem& p)
{
    using Kind = TieOutProblem::Kind;
    const QString report = text(p.report);
    const QString ours = text(p.ours);
    const QString theirs = text(p.theirs);
    const QString country = text(p.country);
    const QString currency = text(p.currency);
    switch (p.kind) {
    case Kind::storedRows:
        // The count is text too, so the singular is chosen by comparing with "1" exactly.
        if (p.ours == "1")
            return QCoreApplication::translate("ProblemsText", "%1: 1 row stored, the report says %2")
                .arg(report, theirs);
        return QCoreApplication::translate("ProblemsText", "%1: %2 rows stored, the report says %3")
            .arg(report, ours, theirs);
    case Kind::storedUnits:
        // An empty country stands for the report as a whole. With a country the difference is that
        // of one country and currency, and both are named.
        if (p.country.empty())
            return p.ours == "1"
                ? QCoreApplication::translate("ProblemsText", "%1: 1 unit stored, the report says %2")
                      .arg(report, theirs)
                : QCoreApplication::translate("ProblemsText", "%1: %2 units stored, the report says %3")
                      .arg(report, ours, theirs);
        return p.ours == "1"
            ? QCoreApplication::translate("ProblemsText", "%1: 1 unit stored for %2 in %3, the report says %4")
                  .arg(report, country, currency, theirs)
            : QCoreApplication::translate("ProblemsText", "%1: %2 units stored for %3 in %4, the report says %5")
                  .arg(report, ours, country, currency, theirs);
    case Kind::storedAmount:
        // As with units, no country means the total of the report. That sentence names no
        // currency, while the one for a country puts it right after the amount.
        if (p.country.empty())
            return QCoreApplication::translate("ProblemsText",
                                               "%1: a total amount of %2 stored, the report says %3")
                .arg(report, ours, theirs);
        return QCoreApplication::translate("ProblemsText", "%1: %2 %3 stored for %4, the report says %5")
            .arg(report, ours, currency, country, theirs);
    // From here on the report is compared with itself and not with the stored rows. The order of
    // the figures turns round: theirs, the footer's, comes first and ours, from the lines, last.
    case Kind::footer:
        return QCoreApplication::translate("ProblemsText",
                                           "%1: the report's footer disagrees with its lines: %2 %3, its lines %4")
            .arg(report, text(p.field), theirs, ours);
    case Kind::summary:
        return QCoreApplication::translate(
                   "ProblemsText", "%1: the report's summary disagrees with its lines: %2 for %3 in %4 %5, its "
                                   "lines %6")
            .arg(report, text(p.field), country, currency, theirs, ours);
    // Both figures come from the lines: theirs is the sum of one column, ours the sum of a product
    // of two. Swapping the arguments would pin each sum on the wrong column.
    case Kind::lines:
        return QCoreApplication::translate("ProblemsText",
                                           "%1: the report's lines disagree: Extended Partner Share sums to %2, "
                                           "Quantity × Partner Share to %3")
            .arg(report, theirs, ours);
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // that warns of unhandled enum values can point out a new kind here.
    return {};
}

} // namespace

QString problemsText(const RunProblems& problems, const QString& logPath)
{
    // The order of the tests below is the order in which the user reads the problems, starting
    // with a lost connection. With no problem the list stays empty and so does the joined text.
    QStringList sentences;
    if (problems.connectionLost)
        sentences << connectionLostText(problems);
    if (problems.filesBroken > 0)
        sentences << brokenText(problems);
    if (problems.rejected > 0)
        sentences << rejectedText(problems);
    if (problems.logFailed)
        sentences << QCoreApplication::translate(
                         "ProblemsText", "The SQL log could not be written (%1): statements the server accepted "
                                         "are missing from it.")
                         .arg(text(problems.logError));
    if (problems.textIdentifiers > 0)
        sentences << textIdentifiersText(problems);
    if (problems.productsRefused > 0)
        sentences << productsText(problems);
    for (const RunProblems::DoubleMonth& twice : problems.doubleMonthFacts)
        sentences << doubleMonthText(twice);
    // The differences are joined by single line breaks into one entry of the list, so they stand
    // together as a block, while the other entries are set apart by an empty line.
    if (!problems.tieOuts.empty()) {
        QStringList differences;
        for (const TieOutProblem& problem : problems.tieOuts)
            differences << tieOutText(problem);
        sentences << differences.join(QLatin1Char('\n'));
    }
    for (const RunProblems::StoredTwice& report : problems.reportsTwice)
        sentences << QCoreApplication::translate("ProblemsText", "%1 is now stored twice (imported before on %2)")
                         .arg(text(report.reportName), text(report.importedOn));
    // Comes last, as it serves two of the problems above, and is said once even when both
    // happened. An empty path leaves it out.
    if ((problems.rejected > 0 || problems.logFailed) && !logPath.isEmpty())
        sentences << QCoreApplication::translate("ProblemsText", "The SQL log is %1.").arg(logPath);
    return sentences.join(QStringLiteral("\n\n"));
}
