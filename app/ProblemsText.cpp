#include "ProblemsText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {

QString fileName(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).fileName();
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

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
    if (p.cutMayBeStored)
        sentence += QCoreApplication::translate(
            "ProblemsText", " One more row may have been stored: the server's answer to it never came.");
    return sentence;
}

QString brokenText(const RunProblems& p)
{
    if (p.filesBroken > 1)
        return QCoreApplication::translate("ProblemsText",
                                           "%1 files could not be read to their end; the first: %2 (%3).")
            .arg(QString::number(p.filesBroken), fileName(p.brokenFile), text(p.brokenError));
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

QString rejectedText(const RunProblems& p)
{
    const QString where = p.filesWithRejections == 1
        ? QCoreApplication::translate("ProblemsText", "1 file")
        : QCoreApplication::translate("ProblemsText", "%1 files").arg(p.filesWithRejections);
    return (p.rejected == 1
                ? QCoreApplication::translate("ProblemsText",
                                              "1 row in %1 was rejected by the server. The first error: %2")
                      .arg(where, text(p.firstError))
                : QCoreApplication::translate("ProblemsText",
                                              "%1 rows in %2 were rejected by the server. The first error: %3")
                      .arg(QString::number(p.rejected), where, text(p.firstError)));
}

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

} // namespace

QString problemsText(const RunProblems& problems, const QString& logPath)
{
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
    for (const std::string& sentence : problems.doubleMonths)
        sentences << text(sentence);
    for (const RunProblems::StoredTwice& report : problems.reportsTwice)
        sentences << QCoreApplication::translate("ProblemsText", "%1 is now stored twice (imported before on %2)")
                         .arg(text(report.reportName), text(report.importedOn));
    if ((problems.rejected > 0 || problems.logFailed) && !logPath.isEmpty())
        sentences << QCoreApplication::translate("ProblemsText", "The SQL log is %1.").arg(logPath);
    return sentences.join(QStringLiteral("\n\n"));
}
