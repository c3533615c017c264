/*
 * Runs three programs with --help and holds the output against their manual pages. helpOf and
 * pageText fetch the two texts, longOptions takes the option names out of both, and a name missing
 * on either side fails the test. Exit statuses are compared as sets too, but just where the help
 * lists them. The helpers return an empty text or set when they find nothing, so the test checks
 * for that before it trusts a comparison.
 */
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// The manual pages against the programs' own --help: every long option the one names, the
// other names too, and the exit statuses the help lists are those of the page.
class TestManPages : public QObject
{
    Q_OBJECT

private slots:
    void pageMatchesHelp_data();
    void pageMatchesHelp();
};

namespace {

// Returns an empty text if the program can't be started, takes over 30 seconds, crashes or exits
// with a status other than 0; the caller reports that as a failure.
QString helpOf(const QString& program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the help untranslated, since helpStatuses looks for English words. LANGUAGE is emptied
    // because it could choose a translation of its own.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LANGUAGE"), QString());
    // Lets a program with windows start where there is no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, {QStringLiteral("--help")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text with the roff escapes that can sit inside an option name taken out.
QString pageText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Font changes go first, then escaped hyphens become plain ones: \fB\-\-rate\fR ends up as
    // --rate.
    text.replace(QRegularExpression(QStringLiteral(R"(\\f[BIRP])")), QString());
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QStringLiteral("\\&"));
    return text;
}

QSet<QString> longOptions(const QString& text)
{
    // The dashes may not follow a word character or another dash, so a--bc and ---bc give nothing.
    // The name has to end in a letter or digit, which turns "--rate=N" and "--rate," into --rate.
    static const QRegularExpression option(QStringLiteral(R"((?<![\w-])--[a-z][a-z0-9-]*[a-z0-9])"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : option.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// "Exit status: 0 every file ...; 2 a file ...; 130 interrupted ...": the numbers that open
// the help's clauses.
QSet<QString> helpStatuses(const QString& help)
{
    const qsizetype start = help.indexOf(QStringLiteral("Exit status:"));
    if (start < 0)
        return {};
    // A number counts if it follows the heading or a semicolon, so "Exit status: 0 done; 2 a file
    // of 5 failed" gives 0 and 2 but not 5. The blanks may include a line break where the help is
    // wrapped.
    static const QRegularExpression clause(QStringLiteral(R"((?:Exit status:|;)\s+(\d+)\s)"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : clause.globalMatch(help.mid(start)))
        found.insert(match.captured(1));
    return found;
}

// The ".B N" lines of the page's EXIT STATUS section.
QSet<QString> pageStatuses(const QString& page)
{
    const qsizetype start = page.indexOf(QStringLiteral("\n.SH EXIT STATUS"));
    if (start < 0)
        return {};
    // Searching from start + 1 passes over the section's own heading, which would match at once.
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    // The number has to stand alone on its line: ".B 2" counts, ".B 2 files" does not.
    static const QRegularExpression status(QStringLiteral(R"(^\.B (\d+)\s*$)"),
                                           QRegularExpression::MultilineOption);
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : status.globalMatch(page.mid(start, end - start)))
        found.insert(match.captured(1));
    return found;
}

// A set has no fixed order, so the names are sorted to make messages and comparisons repeatable.
// The sort is by text: 0, 130, 2.
QString listed(QSet<QString> set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list.join(QLatin1Char(' '));
}

} // namespace

void TestManPages::pageMatchesHelp_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("page");
    // Words the page has to contain whatever the help says. An option gone from both would pass
    // the comparison, and .txt.gz is no option at all.
    QTest::addColumn<QStringList>("mustMention");

    // The directory macros have to be string literals, as they are joined with the rest of the
    // path at compile time.
    QTest::newRow("revenue-import")
        << QStringLiteral(CORVANE_BINARY_DIR "/cli/revenue-import")
        << QStringLiteral(CORVANE_SOURCE_DIR "/docs/man/revenue-import.1")
        << QStringList{QStringLiteral(".txt.gz"), QStringLiteral("--rate"), QStringLiteral("--monthly-csv"),
                       QStringLiteral("--skip-imported"), QStringLiteral("--transaction-per-report")};
    QTest::newRow("revenue-importer") << QStringLiteral(CORVANE_BINARY_DIR "/app/revenue-importer")
                                      << QStringLiteral(CORVANE_SOURCE_DIR "/docs/man/revenue-importer.1")
                                      << QStringList{QStringLiteral("--help-all")};
    QTest::newRow("quote-server") << QStringLiteral(CORVANE_BINARY_DIR "/tools/quote-server")
                                  << QStringLiteral(CORVANE_SOURCE_DIR "/docs/man/quote-server.1")
                                  << QStringList{QStringLiteral("--listen"), QStringLiteral("--rates")};
}

void TestManPages::pageMatchesHelp()
{
    QFETCH(QString, program);
    QFETCH(QString, page);
    QFETCH(QStringList, mustMention);

    const QString help = helpOf(program);
    QVERIFY2(!help.isEmpty(), qPrintable(program + QStringLiteral(" --help gave nothing")));
    const QString text = pageText(page);
    QVERIFY2(!text.isEmpty(), qPrintable(page));

    const QSet<QString> inHelp = longOptions(help);
    const QSet<QString> inPage = longOptions(text);
    // Guards the two differences below, which would both be empty if the pattern found nothing in
    // either text.
    QVERIFY(inHelp.contains(QStringLiteral("--help")));
    QVERIFY2((inHelp - inPage).isEmpty(), qPrintable(QStringLiteral("not in the page: ") + listed(inHelp - inPage)));
    QVERIFY2((inPage - inHelp).isEmpty(), qPrintable(QStringLiteral("not in --help: ") + listed(inPage - inHelp)));
    for (const QString& word : mustMention)
        QVERIFY2(text.contains(word), qPrintable(word));

    // A help text without an exit status clause skips this check, even if the page has such a
    // section.
    const QSet<QString> statuses = helpStatuses(help);
    if (!statuses.isEmpty())
        QCOMPARE(listed(pageStatuses(text)), listed(statuses));
}

QTEST_GUILESS_MAIN(TestManPages)
#include "TestManPages.moc"
