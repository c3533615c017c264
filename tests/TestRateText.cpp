/*
 * Checks how a rate typed by a user is read in a given locale and how a rate is written back as
 * text. Each row of the reading test pairs a locale and a text with the rate expected, where 0
 * stands for a refusal; the row is then read once more through the default locale. The writing
 * test compares the text produced with the one expected and reads that text again, so that the two
 * directions are held to each other.
 */
#include "RateText.h"

#include <QtTest>

#include <cmath>

// Rates typed in the user's locale: read as that locale writes numbers, refused when they are
// no positive finite number, and written back so that they read the same.
class TestRateText : public QObject
{
    Q_OBJECT

private slots:
    void readTypedRate_data();
    void readTypedRate();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
};

void TestRateText::readTypedRate_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("rate"); // 0: refused
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale ja(QLocale::Japanese, QLocale::Japan);
    const QLocale c = QLocale::c();

    // Read as a grouped number this would be 1135, a thousand times too much. The same text is
    // refused in the C locale below, so the locale has to decide, not a guess from the text.
    QTest::newRow("de decimal comma") << de << QStringLiteral("1,135") << 1.135;
    QTest::newRow("de grouped") << de << QStringLiteral("1.135,5") << 1135.5;
    QTest::newRow("de blanks around") << de << QStringLiteral(" 0,7 ") << 0.7;
    QTest::newRow("C decimal point") << c << QStringLiteral("1.135") << 1.135;
    QTest::newRow("C exponent") << c << QStringLiteral("6.2e-5") << 6.2e-5;
    QTest::newRow("C comma is no group") << c << QStringLiteral("1,135") << 0.0;
    // Three different spaces are accepted as the French group separator: U+202F, U+00A0 and the
    // ordinary one, which is what a keyboard gives.
    QTest::newRow("fr narrow no-break space") << fr << QStringLiteral("1\u202f135,5") << 1135.5;
    QTest::newRow("fr no-break space") << fr << QStringLiteral("1\u00a0135,5") << 1135.5;
    QTest::newRow("fr ordinary space") << fr << QStringLiteral("1 135,5") << 1135.5;
    QTest::newRow("fr decimal comma") << fr << QStringLiteral("0,0962") << 0.0962;
    QTest::newRow("ja decimal point") << ja << QStringLiteral("1.135") << 1.135;
    QTest::newRow("ja grouped") << ja << QStringLiteral("1,135.5") << 1135.5;
    // The rate column says refused, not that 0 is read: zero is itself no valid rate, which is why
    // it is free to serve as the mark.
    QTest::newRow("zero") << de << QStringLiteral("0") << 0.0;
    QTest::newRow("zero with decimals") << de << QStringLiteral("0,000") << 0.0;
    QTest::newRow("negative") << c << QStringLiteral("-1") << 0.0;
    QTest::newRow("negative de") << de << QStringLiteral("-1,5") << 0.0;
    QTest::newRow("text") << de << QStringLiteral("abc") << 0.0;
    // The whole text has to be a number; a sound beginning such as 1.5 does not count.
    QTest::newRow("number then text") << c << QStringLiteral("1.5x") << 0.0;
    QTest::newRow("infinity") << c << QStringLiteral("inf") << 0.0;
    QTest::newRow("not a number") << c << QStringLiteral("nan") << 0.0;
    QTest::newRow("beyond double") << c << QStringLiteral("1e400") << 0.0;
    QTest::newRow("empty") << fr << QString() << 0.0;
    QTest::newRow("blank") << ja << QStringLiteral("  ") << 0.0;
}

void TestRateText::readTypedRate()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, rate);
    // The leading :: is needed. Within this slot the plain name finds the slot itself, which hides
    // the free function.
    const TypedRate typed = ::readTypedRate(text, locale);
    if (rate == 0) {
        QVERIFY2(!typed.rate, qPrintable(QString::number(typed.rate.value_or(0))));
        // A refusal has to come with a message, and a rate that was read must have none: one of
        // the two is filled, not both.
        QVERIFY(!typed.problem.isEmpty());
    } else {
        // Tests whether the optional holds a value, not what the value is.
        QVERIFY2(typed.rate, qPrintable(typed.problem));
        QCOMPARE(*typed.rate, rate);
        QVERIFY(typed.problem.isEmpty());
    }
    // The default locale is the one read when none is given.
    const QLocale before;
    // The overload without a locale has to see the new default, so it is set before the call. It
    // belongs to the whole process and is therefore put back below, so that the next row does not
    // start with this one's.
    QLocale::setDefault(locale);
    // value_or(0) turns a refusal into 0 on both sides, so refused texts are compared here as
    // well.
    QCOMPARE(::readTypedRate(text).rate.value_or(0), typed.rate.value_or(0));
    QLocale::setDefault(before);
}

void TestRateText::writtenTextReadsBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    // Six decimals are written in full and the thousands are not grouped: 1135,500000 and not
    // 1.135,500000.
    QTest::newRow("de") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("1135,500000");
    QTest::newRow("fr") << QLocale(QLocale::French, QLocale::France) << QStringLiteral("1135,500000");
    QTest::newRow("ja") << QLocale(QLocale::Japanese, QLocale::Japan) << QStringLiteral("1135.500000");
    QTest::newRow("C") << QLocale::c() << QStringLiteral("1135.500000");
}

void TestRateText::writtenTextReadsBack()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(typedRateText(1135.5, 6, locale), text);
    // The text read here equals the one just written, or the comparison above would have ended the
    // test.
    QCOMPARE(::readTypedRate(text, locale).rate.value_or(0), 1135.5);
}

QTEST_GUILESS_MAIN(TestRateText)
#include "TestRateText.moc"
