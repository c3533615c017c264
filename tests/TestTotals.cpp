/*
 * Feeds short tab-separated texts to ParseTotals() and checks the rows it lists, the 64-bit sum of
 * the second column and the exact decimal sum of the third. FormatPieces() and FormatValue() then
 * turn the sums into display text. ExactDecimal is also tested directly: reading, adding,
 * negating, multiplying and rounding at 18 decimals. The expected values are written as text or
 * integers, so no floating-point rounding in the test can hide an error. The tests share no state
 * and can run in any order.
 */
#include "Totals.h"

#include <QtTest>

#include <climits>
#include <limits>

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
    void valueIsExactSum();
    void formats_data();
    void formats();
    void exactDecimal_data();
    void exactDecimal();
    void exactProducts_data();
    void exactProducts();
    void largeTotalsToTheCent();
};

namespace {
using Row = std::array<std::string, 3>;
}

// An empty text gives no rows at all, not one row of empty fields, and both sums still format as
// zero.
void TestTotals::emptyText()
{
    const ParsedTotals totals = ParseTotals("");
    QVERIFY(totals.rows.empty());
    QCOMPARE(totals.pieces, 0);
    QVERIFY(totals.value.isZero());
    QCOMPARE(FormatPieces(totals.pieces), std::string("0"));
    QCOMPARE(FormatValue(totals.value), std::string("0.00"));
}

// The heading line is listed like any other row. Its fields do not begin with a number, so it adds
// 0 to both sums. The value keeps every decimal, 12.5 - 0.699999988079071 = 11.800000011920929,
// and is cut to cents only by FormatValue().
void TestTotals::headerAndTwoVendors()
{
    const ParsedTotals totals =
        ParseTotals("IDENTIFIER\tPIECES\tTOT ($)\n1001\t3\t12.5\n1002\t2\t-0.699999988079071\n");
    const std::vector<Row> rows{{"IDENTIFIER", "PIECES", "TOT ($)"},
                                {"1001", "3", "12.5"},
                                {"1002", "2", "-0.699999988079071"}};
    QVERIFY(totals.rows == rows);
    QCOMPARE(totals.pieces, 5);
    QCOMPARE(totals.value.fullText(), std::string("11.800000011920929"));
    QCOMPARE(FormatValue(totals.value), std::string("11.80"));
}

// A field that holds no number counts as 0 and its row stays in the list, so the sums come from
// the second line alone.
void TestTotals::fieldWithoutNumberIsListed()
{
    const ParsedTotals totals = ParseTotals("7\tmany\t(null)\n8\t4\t1.25");
    const std::vector<Row> rows{{"7", "many", "(null)"}, {"8", "4", "1.25"}};
    QVERIFY(totals.rows == rows); // the last line needs no line feed
    QCOMPARE(totals.pieces, 4);
    QCOMPARE(totals.value.fullText(), std::string("1.25"));
}

// Only lines of exactly three fields count. Two fields, four fields and an empty line are skipped,
// and so is the last line, whose closing tab starts a fourth, empty field. Two tabs alone make
// three empty fields and are kept with sums of 0. The skipped lines add nothing: 6 pieces and a
// value of 7 come from one line.
void TestTotals::otherFieldCountsSkipped()
{
    const ParsedTotals totals = ParseTotals("1\t2\n1\t2\t3\t4\n\n\t\t\n5\t6\t7\n1\t2\t3\t\n");
    const std::vector<Row> rows{{"", "", ""}, {"5", "6", "7"}};
    QVERIFY(totals.rows == rows);
    QCOMPARE(totals.pieces, 6);
    QCOMPARE(totals.value.fullText(), std::string("7"));
}

// The sum is exact on both sides of 2^24 = 16777216, the point from which a float no longer holds
// every whole number.
void TestTotals::piecesExactToSingleLimit()
{
    QCOMPARE(ParseTotals("a\t16777215\t0\nb\t1\t0\n").pieces, 16777216);
    // Beyond 2^24 a single-precision sum could no longer add one piece; a 64-bit one can.
    QCOMPARE(ParseTotals("a\t16777216\t0\nb\t1\t0\n").pieces, 16777217);
    QCOMPARE(ParseTotals("a\t16777215\t0\nb\t-16777215\t0\n").pieces, 0);
    QCOMPARE(FormatPieces(16777216), std::string("16777216"));
    QCOMPARE(FormatPieces(INT_MIN), std::string("-2147483648"));
}

// The limits that apply are those of a 64-bit integer, not of an int: 3000000000 comes through
// unchanged. Each field is brought into range first, then added to a sum that stops at the limit.
void TestTotals::piecesClampedToIntRange_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("pieces");
    QTest::newRow("above 32 bits") << QByteArray("a\t3000000000\t0\n") << qint64(3000000000LL);
    QTest::newRow("below 32 bits") << QByteArray("a\t-3000000000\t0\n") << qint64(-3000000000LL);
    // 1e999 is more than even a double can hold; it counts as the largest 64-bit value.
    QTest::newRow("infinite") << QByteArray("a\t1e999\t0\n") << std::numeric_limits<qint64>::max();
    // 1e300 becomes the largest value before the second line is added, so the -1 still counts and
    // the result is one below the top.
    QTest::newRow("beyond 64 bits") << QByteArray("a\t1e300\t0\nb\t-1\t0\n")
                                    << std::numeric_limits<qint64>::max() - 1;
    // The field is just within range and the sum is not: it stays at the top instead of wrapping
    // to a negative number.
    QTest::newRow("sum beyond 64 bits")
        << QByteArray("a\t9223372036854775807\t0\nb\t1\t0\n") << std::numeric_limits<qint64>::max();
    QTest::newRow("back from the top") << QByteArray("a\t2147483647\t0\nb\t-2147483647\t0\n") << qint64(0);
    // -2.9 gives -2; rounding down would give -3.
    QTest::newRow("fraction cut toward zero") << QByteArray("a\t-2.9\t0\n") << qint64(-2);
}

void TestTotals::piecesClampedToIntRange()
{
    QFETCH(QByteArray, text);
    // QTEST compares with the column of that name in the current row of the table.
    QTEST(qint64(ParseTotals(text.toStdString()).pieces), "pieces");
}

// A field is read from its start for as long as it looks like a decimal number, and the rest is
// ignored. Leading blanks, a sign, a point at either end and an exponent are accepted; without a
// single digit the result is 0.
void TestTotals::leadingNumber_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("number"); // as read, every decimal kept
    QTest::newRow("plain") << QByteArray("42") << QByteArray("42");
    QTest::newRow("blanks and plus") << QByteArray("  +3.5x") << QByteArray("3.5");
    QTest::newRow("minus") << QByteArray("-0.25") << QByteArray("-0.25");
    QTest::newRow("exponent") << QByteArray("1.5e1") << QByteArray("15");
    QTest::newRow("negative exponent") << QByteArray("25E-1") << QByteArray("2.5");
    // An exponent counts only when digits follow it, so reading ends at the 7.
    QTest::newRow("exponent without digits") << QByteArray("7e+") << QByteArray("7");
    QTest::newRow("point first") << QByteArray(".5") << QByteArray("0.5");
    QTest::newRow("point last") << QByteArray("5.") << QByteArray("5");
    QTest::newRow("point alone") << QByteArray(".") << QByteArray("0");
    QTest::newRow("sign alone") << QByteArray("-") << QByteArray("0");
    QTest::newRow("word") << QByteArray("TOT ($)") << QByteArray("0");
    QTest::newRow("null") << QByteArray("(null)") << QByteArray("0");
    QTest::newRow("comma is no point") << QByteArray("1,5") << QByteArray("1");
    // strtod() would accept this word, and the nan and hexadecimal fields below; here they must
    // read as 0, the last one because reading stops at the x.
    QTest::newRow("no infinity word") << QByteArray("inf") << QByteArray("0");
    QTest::newRow("no nan") << QByteArray("nan") << QByteArray("0");
    QTest::newRow("no hex") << QByteArray("0x10") << QByteArray("0");
    // About 1.2 × 10^-392, far below the 18th decimal, so it becomes a plain 0.
    QTest::newRow("underflow") << QByteArray("123456789e-400") << QByteArray("0");
    QTest::newRow("long fraction underflow")
        << (QByteArray("0.") + QByteArray(400, '0') + "1") << QByteArray("0");
    QTest::newRow("small but fine") << QByteArray("0.000001") << QByteArray("0.000001");
    QTest::newRow("server's decimal") << QByteArray("490026.60000000000000") << QByteArray("490026.6");
    // 5 × 10^-19 is half of the last decimal kept and rounds up to 10^-18. The next row, 4 ×
    // 10^-19, rounds to 0 and loses its minus sign.
    QTest::newRow("beyond 18 decimals, half up")
        << QByteArray("0.0000000000000000005") << QByteArray("0.000000000000000001");
    QTest::newRow("beyond 18 decimals, down")
        << QByteArray("-0.0000000000000000004") << QByteArray("0");
}

void TestTotals::leadingNumber()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, number);
    // The field stands third, where the value is read, so the sum of this one line is the number
    // itself. Even a field without a number must leave the line counted as a row.
    const ParsedTotals totals = ParseTotals(("x\t0\t" + field).toStdString());
    QCOMPARE(totals.rows.size(), std::size_t(1));
    QCOMPARE(QByteArray::fromStdString(totals.value.fullText()), number);
}

// In doubles, ten times 0.1 adds up to 0.9999999999999999. The heading adds 0.
void TestTotals::valueIsExactSum()
{
    QByteArray text = "IDENTIFIER\tPIECES\tTOT ($)\n";
    for (int i = 0; i < 10; ++i)
        text += "1\t1\t0.1\n";
    const ParsedTotals totals = ParseTotals(text.toStdString());
    QCOMPARE(totals.value.fullText(), std::string("1")); // ten times 0.1, exactly
    QCOMPARE(FormatValue(totals.value), std::string("1.00"));

    // A value outside the range turns into an infinity that keeps its sign.
    QCOMPARE(FormatValue(ParseTotals("a\t0\t1e999\n").value), std::string("inf"));
    QCOMPARE(FormatValue(ParseTotals("a\t0\t-1e999\n").value), std::string("-inf"));
    // Once out of range, a sum stays so.
    QCOMPARE(FormatValue(ParseTotals("a\t0\t1e19\nb\t0\t-5\n").value), std::string("inf"));
}

// Rounding to cents takes half a cent away from zero, in both directions: 0.025 gives 0.03 and
// -0.025 gives -0.03. A result of zero never shows a minus sign, so -0.004 gives 0.00.
void TestTotals::formats_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << QByteArray("0") << QByteArray("0.00");
    QTest::newRow("negative zero") << QByteArray("-0") << QByteArray("0.00");
    QTest::newRow("half a cent, away from zero") << QByteArray("0.025") << QByteArray("0.03");
    QTest::newRow("negative half a cent") << QByteArray("-0.025") << QByteArray("-0.03");
    // The decimals past the third must not be rounded first: 0.02499999999 would become 0.025 and
    // then 0.03.
    QTest::newRow("just below half a cent") << QByteArray("0.02499999999") << QByteArray("0.02");
    QTest::newRow("below a cent") << QByteArray("0.004") << QByteArray("0.00");
    QTest::newRow("negative below a cent") << QByteArray("-0.004") << QByteArray("0.00");
    QTest::newRow("negative") << QByteArray("-0.7") << QByteArray("-0.70");
    QTest::newRow("large") << QByteArray("16777217") << QByteArray("16777217.00");
    // The rounded cents reach 100, and the carry runs through all digits of the whole part.
    QTest::newRow("carry into the whole")
        << QByteArray("99999999999.995") << QByteArray("100000000000.00");
    // The whole part may use the full 64-bit range with a fraction on top of it. At the bottom,
    // -9223372036854775808 is the last value that fits.
    QTest::newRow("largest") << QByteArray("9223372036854775807.99")
                             << QByteArray("9223372036854775807.99");
    QTest::newRow("smallest") << QByteArray("-9223372036854775808") << QByteArray("-9223372036854775808.00");
}

void TestTotals::formats()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(FormatValue(ExactDecimal::leading(value.toStdString()))), text);
}

// Sums are exact to 18 decimals, with carries and borrows between fraction and whole part: -0.7 +
// 0.2 must give -0.5. Past either end of the range the sum becomes inf or -inf.
void TestTotals::exactDecimal_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QByteArray>("sum");
    QTest::newRow("carry") << QByteArray("0.7") << QByteArray("0.3") << QByteArray("1");
    QTest::newRow("negative fraction") << QByteArray("-0.7") << QByteArray("0.2") << QByteArray("-0.5");
    QTest::newRow("both negative") << QByteArray("-1.25") << QByteArray("-2.5") << QByteArray("-3.75");
    QTest::newRow("to zero") << QByteArray("-123.000000000000000001")
                             << QByteArray("123.000000000000000001") << QByteArray("0");
    QTest::newRow("18 decimals") << QByteArray("0.000000000000000001")
                                 << QByteArray("0.000000000000000002") << QByteArray("0.000000000000000003");
    // The carry from 0.5 + 0.5 lands exactly on the largest whole number, which still fits.
    QTest::newRow("top of the range") << QByteArray("9223372036854775806.5") << QByteArray("0.5")
                                      << QByteArray("9223372036854775807");
    QTest::newRow("beyond the top") << QByteArray("9223372036854775807") << QByteArray("1")
                                    << QByteArray("inf");
    QTest::newRow("beyond the bottom") << QByteArray("-9223372036854775808") << QByteArray("-0.1")
                                       << QByteArray("-inf");
}

void TestTotals::exactDecimal()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QByteArray, sum);
    const ExactDecimal x = ExactDecimal::leading(a.toStdString());
    const ExactDecimal y = ExactDecimal::leading(b.toStdString());
    QCOMPARE(QByteArray::fromStdString((x + y).fullText()), sum);
    // The order of the operands must make no difference, also when their signs differ or the sum
    // leaves the range.
    QCOMPARE(QByteArray::fromStdString((y + x).fullText()), sum);
    // Negating is checked on finite sums only. The expected text is made from the sum: 0 stays
    // without a sign, -0.5 loses its minus, and 1 becomes -1.
    if (sum != "inf" && sum != "-inf")
        QCOMPARE(QByteArray::fromStdString((-(x + y)).fullText()),
                 sum == "0" ? sum : sum.startsWith('-') ? sum.mid(1) : "-" + sum);
}

// The rate is a double but must count as the decimal it was written as. As a double 1.1 is
// slightly more than 1.1, and 10 times its exact value would show stray digits instead of 11.
void TestTotals::exactProducts_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QByteArray>("product");
    QTest::newRow("share at a dollar") << QByteArray("490026.6000") << 1.0 << QByteArray("490026.6");
    QTest::newRow("a rate as written") << QByteArray("10") << 1.1 << QByteArray("11");
    QTest::newRow("yen") << QByteArray("-120") << 0.01082 << QByteArray("-1.2984");
    // The product has eight decimals, four from each factor, and more digits than a double can
    // hold.
    QTest::newRow("large amount") << QByteArray("12345678901.2345") << 1.3133
                                  << QByteArray("16213580100.99126885");
    // 10^-9 × 10^-9 = 10^-18 is the smallest product that is kept exactly. The two rows below give
    // 10^-19, which rounds to 0, and 5 × 10^-19, which rounds up to 10^-18.
    QTest::newRow("at 18 decimals") << QByteArray("0.000000001") << 0.000000001
                                    << QByteArray("0.000000000000000001");
    QTest::newRow("rounded at 18 decimals") << QByteArray("0.0000000001") << 0.000000001
                                            << QByteArray("0");
    QTest::newRow("rounded up at 18 decimals") << QByteArray("0.0000000005") << 0.000000001
                                               << QByteArray("0.000000000000000001");
    QTest::newRow("beyond the range") << QByteArray("9000000000000000000") << 2.0 << QByteArray("inf");
}

void TestTotals::exactProducts()
{
    QFETCH(QByteArray, a);
    QFETCH(double, rate);
    QFETCH(QByteArray, product);
    const ExactDecimal value = ExactDecimal::leading(a.toStdString()) * ExactDecimal::fromDouble(rate);
    QCOMPARE(QByteArray::fromStdString(value.fullText()), product);
}

void TestTotals::largeTotalsToTheCent()
{
    // 40 products of about 700,000 units at shares of 0.69 to 0.75: each value and the total
    // to the cent, as the server's decimal texts give them.
    QByteArray text = "IDENTIFIER\tPIECES\tTOT ($)\n";
    long long totalCents = 0;
    // The expected sum is kept in whole cents. The first product has 700038 units at 69 cents,
    // 48302622 cents in all, and is written as 483026.22 with zeros behind it. Those zeros must
    // not change the value.
    for (int product = 0; product < 40; ++product) {
        const long long units = 700000 + 38 + product * 997;
        const long long shareCents = 69 + product % 7;
        const long long cents = units * shareCents;
        totalCents += cents;
        text += QByteArray::number(1000 + product) + "\t" + QByteArray::number(units) + "\t"
            + QByteArray::number(cents / 100) + "." + QByteArray::number(cents % 100).rightJustified(2, '0')
            + "0000000000000\n";
    }
    const ParsedTotals totals = ParseTotals(text.toStdString());
    // The cents are padded to two digits, as 5 cents would otherwise read as .5, which is 50
    // cents.
    const QByteArray expected = QByteArray::number(totalCents / 100) + "."
        + QByteArray::number(totalCents % 100).rightJustified(2, '0');
    QCOMPARE(QByteArray::fromStdString(FormatValue(totals.value)), expected);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTotals)
#include "TestTotals.moc"
