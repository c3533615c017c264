#include "PeriodPicker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QtTest>

// The period picker: what each choice gives as of a month, the range fields, the signal only
// for the user's choices, and a size that fits a narrow window.
class TestPeriodPicker : public QObject
{
    Q_OBJECT

private slots:
    void chosenKinds_data();
    void chosenKinds();
    void rangeFollowsItsFields();
    void setPeriodIsSilent();
    void fitsNarrowWindows();
};

namespace {

struct Picker
{
    PeriodPicker picker;
    QComboBox* kind = nullptr;
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
    Picker()
    {
        picker.setToday(202405);
        kind = picker.findChild<QComboBox*>(QStringLiteral("periodComboBox"));
        from = picker.findChild<QDateEdit*>(QStringLiteral("periodFromDateEdit"));
        to = picker.findChild<QDateEdit*>(QStringLiteral("periodToDateEdit"));
        picker.show();
    }
};

} // namespace

void TestPeriodPicker::chosenKinds_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("from"); // 0: All
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("rangeShown");
    QTest::newRow("this month") << 1 << 202405 << 202405 << false;
    QTest::newRow("last month") << 2 << 202404 << 202404 << false;
    QTest::newRow("this quarter") << 3 << 202404 << 202406 << false;
    QTest::newRow("year to date") << 4 << 202401 << 202405 << false;
    QTest::newRow("last 12 months") << 5 << 202306 << 202405 << false;
    // A range starts as the last 12 months when chosen after All.
    QTest::newRow("range") << 6 << 202306 << 202405 << true;
}

void TestPeriodPicker::chosenKinds()
{
    QFETCH(int, index);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, rangeShown);
    Picker p;
    QVERIFY(p.kind && p.from && p.to);
    QCOMPARE(p.kind->count(), 7);
    QVERIFY(p.picker.period().all());
    QVERIFY(!p.from->isVisible());
    QVERIFY(!p.kind->accessibleName().isEmpty());
    QVERIFY(!p.from->accessibleName().isEmpty() && !p.to->accessibleName().isEmpty());

    QSignalSpy changed(&p.picker, &PeriodPicker::periodChanged);
    p.kind->setCurrentIndex(index);
    QCOMPARE(changed.count(), 1);
    const Period period = p.picker.period();
    QCOMPARE((QList<int>{period.from, period.to}), (QList<int>{from, to}));
    QCOMPARE(p.from->isVisible(), rangeShown);
    QCOMPARE(p.to->isVisible(), rangeShown);

    p.kind->setCurrentIndex(0);
    QCOMPARE(changed.count(), 2);
    QVERIFY(p.picker.period().all());
    QVERIFY(!p.from->isVisible());
}

void TestPeriodPicker::rangeFollowsItsFields()
{
    Picker p;
    // From This quarter to Range: the range starts as that quarter.
    p.kind->setCurrentIndex(3);
    QSignalSpy changed(&p.picker, &PeriodPicker::periodChanged);
    p.kind->setCurrentIndex(6);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(p.picker.period().kind, PeriodKind::Range);
    QCOMPARE(p.from->date(), QDate(2024, 4, 1));
    QCOMPARE(p.to->date(), QDate(2024, 6, 1));

    // Stepping the first month back over a year's end, by keyboard.
    p.from->setFocus();
    p.from->setCurrentSection(QDateTimeEdit::MonthSection);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(p.from, Qt::Key_Down);
    QCOMPARE(changed.count(), 6);
    Period period = p.picker.period();
    QCOMPARE((QList<int>{period.from, period.to}), (QList<int>{202311, 202406}));

    // The fields the wrong way round give the months in order.
    p.to->setDate(QDate(2023, 2, 1));
    QCOMPARE(changed.count(), 7);
    period = p.picker.period();
    QCOMPARE((QList<int>{period.from, period.to}), (QList<int>{202302, 202311}));
}

void TestPeriodPicker::setPeriodIsSilent()
{
    Picker p;
    QSignalSpy changed(&p.picker, &PeriodPicker::periodChanged);
    p.picker.setPeriod(ResolvePeriod(PeriodKind::Range, 202405, 202311, 202402));
    QCOMPARE(p.kind->currentIndex(), 6);
    QVERIFY(p.from->isVisible());
    QCOMPARE(p.from->date(), QDate(2023, 11, 1));
    QCOMPARE(p.to->date(), QDate(2024, 2, 1));
    Period period = p.picker.period();
    QCOMPARE((QList<int>{period.from, period.to}), (QList<int>{202311, 202402}));

    p.picker.setPeriod(Period{PeriodKind::YearToDate});
    QCOMPARE(p.kind->currentIndex(), 4);
    QVERIFY(!p.from->isVisible());
    period = p.picker.period();
    QCOMPARE((QList<int>{period.from, period.to}), (QList<int>{202401, 202405}));
    p.picker.setPeriod(Period{});
    QVERIFY(p.picker.period().all());
    QCOMPARE(changed.count(), 0);
}

void TestPeriodPicker::fitsNarrowWindows()
{
    // At scale 2 a 1024-pixel screen is 512 wide: the picker with its range takes far less.
    Picker p;
    p.kind->setCurrentIndex(6);
    QVERIFY2(p.picker.minimumSizeHint().width() <= 400,
             qPrintable(QString::number(p.picker.minimumSizeHint().width())));
    QVERIFY(p.picker.sizeHint().width() <= 420);
}

QTEST_MAIN(TestPeriodPicker)
#include "TestPeriodPicker.moc"
