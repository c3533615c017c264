#include "Totals.h"

#include <QtTest>

#include <cfloat>
#include <climits>

// The totals text as the results window and revenue-import read it.
class TestTotals : public QObject
{
    Q_OBJECT

private slots:
    void emptyText();
    void headerAndTwoVendors();
    void fieldWithoutNumberIsListed();
    void otherFieldCountsSkipped();
    void piecesExactToSingleLimit();
    void piecesClampedToIntRange_data();
    void piecesClampedToIntRange();
    void leadingNumber_data();
    void leadingNumber();
    void valueCarriesSingleRounding();
    void formats_data();
    void formats();
};

namespace {
using Row = std::array<std::string, 3>;
}

void TestTotals::emptyText()
{
    const ParsedTotals totals = ParseTotals("");
    QVERIFY(totals.rows.empty());
    QCOMPARE(totals.pieces, 0);
    QCOMPARE(totals.value, 0.f);
    QCOMPARE(FormatPieces(totals.pieces), std::string("0"));
    QCOMPARE(FormatValue(totals.value), std::string("0.00"));
}

void TestTotals::headerAndTwoVendors()
{
    const ParsedTotals totals =
        ParseTotals("IDENTIFIER\tPIECES\tTOT ($)\n1001\t3\t12.5\n1002\t2\t-0.699999988079071\n");
    const std::vector<Row> rows{{"IDENTIFIER", "PIECES", "TOT ($)"},
                                {"1001", "3", "12.5"},
                                {"1002", "2", "-0.699999988079071"}};
    QVERIFY(totals.rows == rows);
    QCOMPARE(totals.pieces, 5);
    const float expected = (0.f + 12.5f) + static_cast<float>(-0.699999988079071);
    QVERIFY(totals.value == expected);
    QCOMPARE(FormatValue(totals.value), std::string("11.80"));
}

void TestTotals::fieldWithoutNumberIsListed()
{
    const ParsedTotals totals = ParseTotals("7\tmany\t(null)\n8\t4\t1.25");
    const std::vector<Row> rows{{"7", "many", "(null)"}, {"8", "4", "1.25"}};
    QVERIFY(totals.rows == rows); // the last line needs no line feed
    QCOMPARE(totals.pieces, 4);
    QCOMPARE(totals.value, 1.25f);
}

void TestTotals::otherFieldCountsSkipped()
{
    const ParsedTotals totals = ParseTotals("1\t2\n1\t2\t3\t4\n\n\t\t\n5\t6\t7\n1\t2\t3\t\n");
    const std::vector<Row> rows{{"", "", ""}, {"5", "6", "7"}};
    QVERIFY(totals.rows == rows);
    QCOMPARE(totals.pieces, 6);
    QCOMPARE(totals.value, 7.f);
}

void TestTotals::piecesExactToSingleLimit()
{
    QCOMPARE(ParseTotals("a\t16777215\t0\nb\t1\t0\n").pieces, 16777216);
    // Beyond 2^24 a single-precision sum can no longer add one piece.
    QCOMPARE(ParseTotals("a\t16777216\t0\nb\t1\t0\n").pieces, 16777216);
    QCOMPARE(ParseTotals("a\t16777215\t0\nb\t-16777215\t0\n").pieces, 0);
    QCOMPARE(FormatPieces(16777216), std::string("16777216"));
    QCOMPARE(FormatPieces(INT_MIN), std::string("-2147483648"));
}

void TestTotals::piecesClampedToIntRange_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("pieces");
    QTest::newRow("above") << QByteArray("a\t3000000000\t0\n") << INT_MAX;
    QTest::newRow("below") << QByteArray("a\t-3000000000\t0\n") << INT_MIN;
    QTest::newRow("infinite") << QByteArray("a\t1e999\t0\n") << INT_MAX;
    QTest::newRow("beyond float") << QByteArray("a\t1e300\t0\nb\t-1\t0\n") << INT_MAX;
    // 2147483647 is 2^31 in single precision: clamped, and the way back lands on 0.
    QTest::newRow("back from the top") << QByteArray("a\t2147483647\t0\nb\t-2147483647\t0\n") << 0;
    QTest::newRow("fraction cut toward zero") << QByteArray("a\t-2.9\t0\n") << -2;
}

void TestTotals::piecesClampedToIntRange()
{
    QFETCH(QByteArray, text);
    QTEST(ParseTotals(text.toStdString()).pieces, "pieces");
}

void TestTotals::leadingNumber_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<double>("number");
    QTest::newRow("plain") << QByteArray("42") << 42.0;
    QTest::newRow("blanks and plus") << QByteArray("  +3.5x") << 3.5;
    QTest::newRow("minus") << QByteArray("-0.25") << -0.25;
    QTest::newRow("exponent") << QByteArray("1.5e1") << 15.0;
    QTest::newRow("negative exponent") << QByteArray("25E-1") << 2.5;
    QTest::newRow("exponent without digits") << QByteArray("7e+") << 7.0;
    QTest::newRow("point first") << QByteArray(".5") << 0.5;
    QTest::newRow("point last") << QByteArray("5.") << 5.0;
    QTest::newRow("point alone") << QByteArray(".") << 0.0;
    QTest::newRow("sign alone") << QByteArray("-") << 0.0;
    QTest::newRow("word") << QByteArray("TOT ($)") << 0.0;
    QTest::newRow("null") << QByteArray("(null)") << 0.0;
    QTest::newRow("comma is no point") << QByteArray("1,5") << 1.0;
    QTest::newRow("no infinity word") << QByteArray("inf") << 0.0;
    QTest::newRow("no nan") << QByteArray("nan") << 0.0;
    QTest::newRow("no hex") << QByteArray("0x10") << 0.0;
    QTest::newRow("underflow") << QByteArray("123456789e-400") << 0.0;
    QTest::newRow("long fraction underflow")
        << (QByteArray("0.") + QByteArray(400, '0') + "1") << 0.0;
    QTest::newRow("small but fine") << QByteArray("0.000001") << 0.000001;
}

void TestTotals::leadingNumber()
{
    QFETCH(QByteArray, field);
    QFETCH(double, number);
    const ParsedTotals totals = ParseTotals(("x\t0\t" + field).toStdString());
    QCOMPARE(totals.rows.size(), std::size_t(1));
    QVERIFY2(totals.value == 0.f + static_cast<float>(number),
             QByteArray::number(totals.value, 'g', 9).constData());
}

void TestTotals::valueCarriesSingleRounding()
{
    QByteArray text = "IDENTIFIER\tPIECES\tTOT ($)\n";
    float expected = 0.f;
    for (int i = 0; i < 10; ++i) {
        text += "1\t1\t0.1\n";
        expected = expected + 0.1f;
    }
    const ParsedTotals totals = ParseTotals(text.toStdString());
    QVERIFY(totals.value == expected);
    QVERIFY(totals.value != 1.f); // ten times 0.1 in single precision
    QCOMPARE(FormatValue(totals.value), std::string("1.00"));

    QCOMPARE(FormatValue(ParseTotals("a\t0\t1e999\n").value), std::string("inf"));
    QCOMPARE(FormatValue(ParseTotals("a\t0\t-1e999\n").value), std::string("-inf"));
}

void TestTotals::formats_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0.f << QByteArray("0.00");
    QTest::newRow("negative zero") << -0.f << QByteArray("-0.00");
    QTest::newRow("nearest cent") << 0.025f << QByteArray("0.03"); // 0.025f lies above 0.025
    QTest::newRow("below a cent") << 0.004f << QByteArray("0.00");
    QTest::newRow("negative") << -0.7f << QByteArray("-0.70");
    QTest::newRow("large") << 16777216.f << QByteArray("16777216.00");
    QTest::newRow("largest") << FLT_MAX << QByteArray::number(double(FLT_MAX), 'f', 2);
}

void TestTotals::formats()
{
    QFETCH(float, value);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(FormatValue(value)), text);
}

QTEST_GUILESS_MAIN(TestTotals)
#include "TestTotals.moc"
