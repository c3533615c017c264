/*
 * Runs the project's number reading and writing with LC_NUMERIC set to a comma locale, so code
 * that still leans on the C library's locale gives wrong figures here. initTestCase() switches the
 * whole process and first proves that strtod and snprintf really use a comma; without that proof
 * the later tests could pass for nothing. The tests then cover plain text, JSON and currency
 * rates, and cleanupTestCase() puts the earlier locale back.
 */
#include "CommaLocale.h"
#include "Json.h"
#include "NumberText.h"
#include "Rates.h"

#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

// Numbers in reports, statements, server replies and the store's answers are read and written
// with a decimal point whatever the process's locale: here LC_NUMERIC is a comma locale, as Qt
// sets the user's locale at start.
class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readsWithAPoint_data();
    void readsWithAPoint();
    void writesWithAPoint_data();
    void writesWithAPoint();
    void jsonNumbers();
    void ratesCheckedAsWritten_data();
    void ratesCheckedAsWritten();

private:
    // Must outlive every test, because LOCPATH may point into this directory and QTemporaryDir
    // deletes it when destroyed.
    QTemporaryDir m_locales;
    std::string m_kept;
};

void TestNumberText::initTestCase()
{
    QVERIFY(m_locales.isValid());
    const QString path = commaLocalePath(m_locales.path());
    // A path starting with '!' fails the setup and is itself shown as the message. An empty path
    // leaves LOCPATH as it is, and setlocale() must then find de_DE.UTF-8 without it.
    QVERIFY2(!path.startsWith(QLatin1Char('!')), qPrintable(path));
    if (!path.isEmpty())
        qputenv("LOCPATH", QFile::encodeName(path));
    // A null locale only asks for the current one. The answer is copied into a string because a
    // later setlocale() call may overwrite the C library's buffer.
    m_kept = std::setlocale(LC_NUMERIC, nullptr);
    QVERIFY(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr);
    // The C library's own functions now read and write a comma.
    QCOMPARE(std::localeconv()->decimal_point, ",");
    // In a comma locale strtod stops at the point, so "0.85" gives just its leading 0.
    QCOMPARE(std::strtod("0.85", nullptr), 0.0);
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 0.85);
    QCOMPARE(text, "0,85");
}

void TestNumberText::cleanupTestCase()
{
    std::setlocale(LC_NUMERIC, m_kept.c_str());
}

void TestNumberText::readsWithAPoint_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("share") << QByteArray("0.70") << 0.70;
    QTest::newRow("rate") << QByteArray("0.850000") << 0.85;
    QTest::newRow("negative with exponent") << QByteArray("-1.5e3") << -1500.0;
    QTest::newRow("blanks first") << QByteArray(" \t12.25\t") << 12.25;
    // Reading stops at the comma even though the locale would take it as the decimal sign: 1.0,
    // not 1.5.
    QTest::newRow("a comma ends the number") << QByteArray("1,5") << 1.0;
    QTest::newRow("large") << QByteArray("20145795.00") << 20145795.0;
}

void TestNumberText::readsWithAPoint()
{
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    QCOMPARE(leadingDecimal(text.toStdString()), value);
}

void TestNumberText::writesWithAPoint_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("rate") << 0.85 << 6 << QByteArray("0.850000");
    QTest::newRow("money") << 490026.6 << 2 << QByteArray("490026.60");
    QTest::newRow("negative") << -3.5 << 2 << QByteArray("-3.50");
    QTest::newRow("no decimals") << 1234.0 << 0 << QByteArray("1234");
}

void TestNumberText::writesWithAPoint()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QByteArray, text);
    char out[kFixedText];
    // The return value is the length of the text without its terminating null, so "0.850000" gives
    // 8.
    QCOMPARE(formatFixed(value, decimals, out, sizeof out), std::size_t(text.size()));
    QCOMPARE(QByteArray(out), text);
}

void TestNumberText::jsonNumbers()
{
    JsonValue value;
    // 1e400 is beyond the range of a double; parsing still succeeds and the number becomes
    // infinity.
    QVERIFY(ParseJson(R"({"wait": 2.5, "status": "429", "big": 1e400})", &value));
    QCOMPARE(value.member("wait")->number, 2.5);
    QVERIFY(qIsInf(value.member("big")->number));
}

void TestNumberText::ratesCheckedAsWritten_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("storable");
    QTest::newRow("EUR") << 0.85 << true;
    QTest::newRow("the smallest") << 0.000001 << true;
    // With six decimals 0.0000004 would be written as 0.000000, a rate of zero, so it is refused;
    // 0.000001 is the smallest that survives.
    QTest::newRow("below the table's decimals") << 0.0000004 << false;
    QTest::newRow("large") << 1e30 << true;
    QTest::newRow("too large") << 1e31 << false;
}

// The currency table's six decimals are judged on the text a statement would carry.
void TestNumberText::ratesCheckedAsWritten()
{
    QFETCH(double, rate);
    QFETCH(bool, storable);
    // An empty reason means the rate can be stored, so emptiness is compared directly with the
    // expected flag.
    QCOMPARE(UnstorableRateReason(rate).empty(), storable);
    std::string code;
    double parsed = 0;
    QVERIFY(ParseRateAssignment("EUR=0.85", &code, &parsed));
    QCOMPARE(parsed, 0.85);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "TestNumberText.moc"
