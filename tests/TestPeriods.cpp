/*
 * Checks month arithmetic and the periods built on it, with months held as integers of the form
 * 202401 and the current month passed in, so no result depends on the day the tests run.
 * resolved() takes each kind through ResolvePeriod(), then derives the two comparison periods, and
 * finally sends the result through PeriodText() and ParsePeriod() to show that the written form
 * loses no months. parsed() starts from text instead and covers both accepted forms and refusals.
 */
#include "Periods.h"

#include <QtTest>

// The named periods as of a month, the periods they are compared with, and the periods the
// command line reads.
class TestPeriods : public QObject
{
    Q_OBJECT

private slots:
    void addMonths_data();
    void addMonths();
    void resolved_data();
    void resolved();
    void parsed_data();
    void parsed();
};

// Lets PeriodKind be used as the type of a test data column; it has to stand before the first
// addColumn or QFETCH with that type.
Q_DECLARE_METATYPE(PeriodKind)

void TestPeriods::addMonths_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    // Plain integer subtraction would give 202400, which is no month; the step has to borrow from
    // the year.
    QTest::newRow("back over a year's end") << 202401 << -1 << 202312;
    QTest::newRow("on over a year's end") << 202312 << 1 << 202401;
    // More than twelve months crosses two year ends here: twelve back is 202301, and one more is
    // 202212.
    QTest::newRow("thirteen back") << 202401 << -13 << 202212;
    QTest::newRow("none") << 202406 << 0 << 202406;
}

void TestPeriods::addMonths()
{
    QFETCH(int, month);
    QFETCH(int, count);
    QFETCH(int, expected);
    QCOMPARE(AddMonths(month, count), expected);
}

void TestPeriods::resolved_data()
{
    QTest::addColumn<PeriodKind>("kind");
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("rangeFrom");
    QTest::addColumn<int>("rangeTo");
    // The period, the one before it and the year before, from..to each.
    QTest::addColumn<QList<int>>("expected");
    using K = PeriodKind;
    // Both comparisons leave the current year: the month before is December 2023 and the year
    // before is January 2023.
    QTest::newRow("this month in January") << K::ThisMonth << 202401 << 0 << 0
                                           << QList<int>{202401, 202401, 202312, 202312, 202301, 202301};
    QTest::newRow("last month in January") << K::LastMonth << 202401 << 0 << 0
                                           << QList<int>{202312, 202312, 202311, 202311, 202212, 202212};
    // The whole calendar quarter is taken, including March, which is still to come in February.
    QTest::newRow("first quarter") << K::ThisQuarter << 202402 << 0 << 0
                                   << QList<int>{202401, 202403, 202310, 202312, 202301, 202303};
    // The first and last months of a quarter are the edges where a wrong division by three would
    // slip into a neighbouring quarter.
    QTest::newRow("third quarter, its first month") << K::ThisQuarter << 202407 << 0 << 0
                                   << QList<int>{202407, 202409, 202404, 202406, 202307, 202309};
    QTest::newRow("fourth quarter, its last month") << K::ThisQuarter << 202412 << 0 << 0
                                   << QList<int>{202410, 202412, 202407, 202409, 202310, 202312};
    QTest::newRow("year to date in January") << K::YearToDate << 202401 << 0 << 0
                                   << QList<int>{202401, 202401, 202312, 202312, 202301, 202301};
    // The previous period is the same number of months directly before, not the same part of last
    // year: five months from 2024-01 to 2024-05 give 2023-08 to 2023-12. The year before gives
    // 2023-01 to 2023-05.
    QTest::newRow("year to date in May") << K::YearToDate << 202405 << 0 << 0
                                   << QList<int>{202401, 202405, 202308, 202312, 202301, 202305};
    // With twelve months the previous period and the year before are the same, so both pairs are
    // equal.
    QTest::newRow("last 12 months in March") << K::Last12Months << 202403 << 0 << 0
                                   << QList<int>{202304, 202403, 202204, 202303, 202204, 202303};
    QTest::newRow("last 12 months in December") << K::Last12Months << 202412 << 0 << 0
                                   << QList<int>{202401, 202412, 202301, 202312, 202301, 202312};
    // November to February is four months, so the previous period runs from 2023-07 to 2023-10.
    QTest::newRow("range over a year's end") << K::Range << 202406 << 202311 << 202402
                                   << QList<int>{202311, 202402, 202307, 202310, 202211, 202302};
    // ResolvePeriod() puts swapped ends in order, unlike ParsePeriod(), which refuses them.
    QTest::newRow("range the wrong way round") << K::Range << 202406 << 202403 << 202401
                                   << QList<int>{202401, 202403, 202310, 202312, 202301, 202303};
    // A missing end is passed as 0 and takes the value of the other, giving a period of one month.
    QTest::newRow("range with one end") << K::Range << 202406 << 202402 << 0
                                   << QList<int>{202402, 202402, 202401, 202401, 202302, 202302};
}

void TestPeriods::resolved()
{
    QFETCH(PeriodKind, kind);
    QFETCH(int, today);
    QFETCH(int, rangeFrom);
    QFETCH(int, rangeTo);
    QFETCH(QList<int>, expected);
    const Period period = ResolvePeriod(kind, today, rangeFrom, rangeTo);
    QCOMPARE(period.kind, kind);
    const Period previous = PreviousPeriod(period);
    const Period yearBefore = YearBefore(period);
    QCOMPARE((QList<int>{period.from, period.to, previous.from, previous.to, yearBefore.from,
                         yearBefore.to}),
             expected);
    // Equal length is what makes the change between the two periods a fair comparison.
    QCOMPARE(previous.months(), period.months());
    QVERIFY(period.contains(period.from) && period.contains(period.to));
    // The periods must not share a month, or its sales would count on both sides.
    QVERIFY(!period.contains(previous.to));
    // Read back as the command line writes it.
    const Result<Period> again = ParsePeriod(PeriodText(period), today);
    // Only the months are compared, since the text holds months and not the kind: "this quarter"
    // in February comes back as 2024-01..2024-03.
    QVERIFY(again.ok());
    QCOMPARE((QList<int>{again->from, again->to}), (QList<int>{period.from, period.to}));
}

void TestPeriods::parsed_data()
{
    QTest::addColumn<QString>("text");
    // Months are positive, which leaves 0 and -1 free to mark an unlimited period and a refusal.
    QTest::addColumn<int>("from"); // 0 with to 0: All; -1: refused
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("said"); // what the refusal says, or the period read back
    QTest::newRow("range") << "2024-01..2024-03" << 202401 << 202403 << "2024-01..2024-03";
    QTest::newRow("range over a year's end") << "2023-11..2024-02" << 202311 << 202402
                                             << "2023-11..2024-02";
    QTest::newRow("one month") << "2024-02" << 202402 << 202402 << "2024-02";
    // Equal ends are written back in the short form, so one period has one text.
    QTest::newRow("one month as a range") << "2024-02..2024-02" << 202402 << 202402 << "2024-02";
    QTest::newRow("blanks around") << " 2024-02 " << 202402 << 202402 << "2024-02";
    QTest::newRow("all") << "all" << 0 << 0 << "all";
    QTest::newRow("this month") << "this-month" << 202405 << 202405 << "2024-05";
    QTest::newRow("last month") << "last-month" << 202404 << 202404 << "2024-04";
    QTest::newRow("this quarter") << "this-quarter" << 202404 << 202406 << "2024-04..2024-06";
    QTest::newRow("year to date") << "year-to-date" << 202401 << 202405 << "2024-01..2024-05";
    // Names are matched without regard to case.
    QTest::newRow("last 12 months, any case") << "Last-12-Months" << 202306 << 202405
                                              << "2023-06..2024-05";
    QTest::newRow("month 13") << "2024-13" << -1 << 0 << "\"2024-13\" is not a month";
    QTest::newRow("month 00 at the end") << "2024-01..2024-00" << -1 << 0
                                         << "\"2024-00\" is not a month";
    // The refusal quotes the corrected text, so the user can copy it.
    QTest::newRow("wrong way round") << "2024-03..2024-01" << -1 << 0
                                     << "ends before it starts: write 2024-01..2024-03";
    QTest::newRow("one digit month") << "2024-1" << -1 << 0 << "\"2024-1\" is not a month";
    // The empty text after the dots is judged as a month of its own, so the message differs from
    // that for a wholly empty argument below.
    QTest::newRow("open end") << "2024-01.." << -1 << 0 << "\"\" is not a month";
    QTest::newRow("a word") << "yesterday" << -1 << 0 << "\"yesterday\" is not a period";
    QTest::newRow("nothing") << "" << -1 << 0 << "\"\" is not a period";
}

void TestPeriods::parsed()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, said);
    // Named periods are resolved as of May 2024, which is why "this-quarter" expects April to
    // June.
    const Result<Period> period = ParsePeriod(text.toStdString(), 202405);
    if (from < 0) {
        QVERIFY(!period.ok());
        // A part of the message is enough, so its other wording can change without breaking the
        // test.
        QVERIFY2(QString::fromStdString(period.error().text).contains(said),
                 period.error().text.c_str());
        // A refused text has no period, so the comparisons below must not be reached.
        return;
    }
    // error() is asked for only when the result failed, whether or not the macro evaluates its
    // message on success.
    QVERIFY2(period.ok(), period.ok() ? "" : period.error().text.c_str());
    // An expected start of 0 stands for the unlimited period, so all() must be true for exactly
    // those rows.
    QCOMPARE(period->all(), from == 0);
    QCOMPARE((QList<int>{period->from, period->to}), (QList<int>{from, to}));
    QCOMPARE(QString::fromStdString(PeriodText(*period)), said);
}

QTEST_GUILESS_MAIN(TestPeriods)
#include "TestPeriods.moc"
