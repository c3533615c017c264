/*
 * Checks how the labels of a chart are worded, thinned out and placed. Texts and steps are
 * compared directly, while labelsFitTheAxis lays out a real chart and reads back where its labels
 * landed, which takes a window on a screen. Some of the calls take their language from the
 * process-wide default QLocale, so the tests set it just before such a call and put it back right
 * after.
 */
#include "ChartAxisLabels.h"
#include "ChartMoney.h"
#include "RevenueController.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QtTest>

#include <memory>

// The month labels of the Revenue window's charts: months as each language writes them, and
// under an axis of any width as many of them as fit whole side by side, none cut short.
class TestChartLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void monthTexts_data();
    void monthTexts();
    void labelStep_data();
    void labelStep();
    void labelsFitTheAxis_data();
    void labelsFitTheAxis();
    void valueAxesWriteMoneyAsTheLocale_data();
    void valueAxesWriteMoneyAsTheLocale();
    void countryNamesInTheLanguage_data();
    void countryNamesInTheLanguage();
};

namespace {

// count months from 2013-01 with $1 each, as the Revenue window rolls them up into bars.
RevenueController::MonthBars barsOf(int count)
{
    // Only the number and the months of the bars matter to the label tests, so one product with
    // the same dollar throughout is enough.
    MonthlyTable table;
    table.products = {"1001"};
    for (MonthKey month = 201301; int(table.months.size()) < count; month = NextMonth(month)) {
        table.months.push_back(month);
        table.dollars.push_back({1.0});
        table.units.push_back({1});
    }
    return RevenueController::monthBarsOf(table);
}

} // namespace

void TestChartLabels::initTestCase()
{
    // Runs before the other tests, so that the language of the machine does not decide their
    // results.
    QLocale::setDefault(QLocale::c());
}

void TestChartLabels::monthTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << "en_US" << 202401 << "Jan 2024";
    QTest::newRow("English, December") << "en_GB" << 202312 << "Dec 2023";
    QTest::newRow("German") << "de_DE" << 202403 << QString::fromUtf8("Mär 2024");
    QTest::newRow("French") << "fr_FR" << 202401 << "janv. 2024";
    // The year comes first and both numbers carry their own sign, so the text cannot be put
    // together as a month name followed by the year.
    QTest::newRow("Japanese") << "ja_JP" << 202401 << QString::fromUtf8("2024年1月");
    // Two digits in October, one in January: the month is written without a leading zero.
    QTest::newRow("Japanese, October") << "ja_JP" << 202410 << QString::fromUtf8("2024年10月");
}

void TestChartLabels::monthTexts()
{
    QFETCH(QString, locale);
    QFETCH(int, month);
    QFETCH(QString, text);
    QCOMPARE(chartMonthText(month, QLocale(locale)), text);
    // Quarters and years stay as the bars of long ranges name them.
    QCOMPARE(chartPeriodText(month, BarPeriod::Quarter, QLocale(locale)), QStringLiteral("%1 Q%2").arg(month / 100).arg((month % 100 - 1) / 3 + 1));
    // The division drops the month, 202410 / 100 = 2024. For the quarter above, (10 - 1) / 3 + 1 =
    // 4.
    QCOMPARE(chartPeriodText(month, BarPeriod::Year, QLocale(locale)), QString::number(month / 100));
}

void TestChartLabels::labelStep_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("label");
    QTest::addColumn<int>("step");
    QTest::newRow("all fit") << 600.0 << 12 << 40.0 << 1;
    // A bar has 600 / 12 = 50 pixels, exactly the label's 45 and the gap of 5. An exact fit counts
    // as fitting.
    QTest::newRow("just fit") << 600.0 << 12 << 45.0 << 1;
    // 46 + 5 = 51 is more than the 50 pixels of a bar, so a label gets the room of two.
    QTest::newRow("one pixel short: every second") << 600.0 << 12 << 46.0 << 2;
    // A bar has 12.5 pixels and a label needs 35: two bars give 25, three give 37.5.
    QTest::newRow("every third") << 300.0 << 24 << 30.0 << 3;
    // A label needs 105 pixels, or 21 bars of 5 pixels. The step stops at the number of bars,
    // which leaves the first label.
    QTest::newRow("none has room: the first alone") << 50.0 << 10 << 100.0 << 10;
    QTest::newRow("one bar") << 20.0 << 1 << 100.0 << 1;
    // The step is 1 even without bars, so it can be divided by.
    QTest::newRow("no bars") << 300.0 << 0 << 40.0 << 1;
}

void TestChartLabels::labelStep()
{
    QFETCH(double, width);
    QFETCH(int, count);
    QFETCH(double, label);
    QFETCH(int, step);
    QCOMPARE(int(LabelStep(width, std::size_t(count), label, 5.0)), step);
}

void TestChartLabels::labelsFitTheAxis_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("locale");
    // A chart the width of the Revenue window's at scale 2, 1.5 and 1 on a 1024 × 768 screen,
    // and wider; bars of months, quarters (past three years) and years (past twelve).
    for (const int width : {300, 480, 800, 1016}) {
        // 36 months are the most drawn as months; 48 become 16 quarters and 180 become 15 years.
        for (const int months : {3, 12, 24, 36, 48, 180}) {
            for (const char* locale : {"en_US", "de_DE", "fr_FR", "ja_JP"}) {
                QTest::addRow("%d px, %d months, %s", width, months, locale) << width << months << QString::fromLatin1(locale);
            }
        }
    }
}

void TestChartLabels::labelsFitTheAxis()
{
    QFETCH(int, width);
    QFETCH(int, months);
    QFETCH(QString, locale);
    // monthBarsOf takes no locale, so the default has to be the row's language while the labels
    // are made. It goes back before the chart is built.
    QLocale::setDefault(QLocale(locale));
    const RevenueController::MonthBars bars = barsOf(months);
    QLocale::setDefault(QLocale::c());

    QChartView view;
    QChart* chart = view.chart();
    // An animated chart would still be moving when the positions are read.
    chart->setAnimationOptions(QChart::NoAnimation);
    // The chart takes ownership of the axes and the series added to it, and the series of its set,
    // so none of them is deleted here.
    auto* axis = new QBarCategoryAxis;
    auto* values = new QValueAxis;
    chart->addAxis(axis, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    auto* series = new QStackedBarSeries;
    auto* set = new QBarSet(QStringLiteral("1001"));
    // One value for each label gives the axis as many categories as there are bars.
    for (qsizetype b = 0; b < bars.labels.size(); ++b)
        set->append(1.0);
    series->append(set);
    chart->addSeries(series);
    // Qt attaches an axis only to a series that is already in the same chart, so this has to
    // follow addAxis and addSeries.
    series->attachAxis(axis);
    series->attachAxis(values);
    // Declared after the view, so it is destroyed first, while the chart and the axis it was given
    // still exist.
    auto labels = std::make_unique<ChartAxisLabels>(chart, axis);
    labels->setLabels(bars.labels);
    view.resize(width, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The plot area gets its width from the layout, which may come after the window is exposed;
    // the macro runs the event loop until then.
    QTRY_VERIFY(chart->plotArea().width() > 0);
    QCoreApplication::processEvents();

    const QList<ChartAxisLabels::Shown> shown = labels->shown();
    const qsizetype step = labels->step();
    QVERIFY(!shown.isEmpty());
    // The division rounds up, as the first label is always shown: 36 bars at step 5 give (36 + 4)
    // / 5 = 8 labels, at bars 0, 5 and so on to 35.
    QCOMPARE(shown.size(), (bars.labels.size() + step - 1) / step);
    const QFontMetricsF metrics(axis->labelsFont());
    qreal widest = 0;
    for (const QString& label : bars.labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const qreal category = chart->plotArea().width() / qreal(bars.labels.size());
    // The two checks of the step below hold only while this gap agrees with the one the labels are
    // spaced by. With bars of 25 pixels, a widest label of 60 and a gap of 10, the step is 3: 75
    // pixels are enough for 70, 50 are not.
    const qreal gap = metrics.averageCharWidth() * 1.5;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Whole, every step-th, within the chart, apart from the one before.
        QCOMPARE(shown[i].text, bars.labels[i * step]);
        // These are the horizontal and the vertical ellipsis, the marks of a shortened text.
        QVERIFY(!shown[i].text.contains(QChar(0x2026)) && !shown[i].text.contains(QChar(0x22EE)));
        // One pixel is allowed for rounding between the measured and the laid out width.
        QVERIFY2(shown[i].rect.width() >= metrics.horizontalAdvance(shown[i].text) - 1, qPrintable(shown[i].text));
        QVERIFY2(shown[i].rect.left() >= 0 && shown[i].rect.right() <= chart->size().width() + 0.5,
                 qPrintable(shown[i].text));
        if (i > 0)
            QVERIFY2(shown[i].rect.left() >= shown[i - 1].rect.right(),
                     qPrintable(shown[i - 1].text + QStringLiteral(" | ") + shown[i].text));
    }
    // As few steps as fit: one label fewer apart would not leave them their room.
    if (step > 1)
        QVERIFY(qreal(step - 1) * category < widest + gap);
    // The room may fall short only when the step spans all the bars, since a single label has no
    // neighbour to touch.
    QVERIFY(qreal(step) * category >= widest + gap || step == bars.labels.size());
    // The axis' own labels, which Qt would cut short, are never seen.
    QCOMPARE(axis->labelsBrush().color().alpha(), 0);
}

void TestChartLabels::valueAxesWriteMoneyAsTheLocale_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("format");
    QTest::newRow("US dollars") << QString() << "$%.0f";
    QTest::newRow("USD") << "USD" << "$%.0f";
    QTest::newRow("euros") << "EUR" << "%.0f EUR";
    // The result is a printf-style format, in which a "%s" from the code would ask for an argument
    // that is not there. The percent sign is dropped and the letters stay.
    QTest::newRow("no format in a code") << "E%sR" << "%.0f EsR";
}

void TestChartLabels::valueAxesWriteMoneyAsTheLocale()
{
    QFETCH(QString, base);
    QFETCH(QString, format);
    QCOMPARE(ChartMoney(base).axisFormat(), format);
}

void TestChartLabels::countryNamesInTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("en") << "en_US" << "DE" << "Germany";
    QTest::newRow("de") << "de_DE" << "DE" << "Deutschland";
    QTest::newRow("fr") << "fr_FR" << "CH" << "Suisse";
    QTest::newRow("ja") << "ja_JP" << "US" << "アメリカ合衆国";
    // What names no country stays as it came.
    QTest::newRow("no country") << "de_DE" << "ZZ" << "ZZ";
    QTest::newRow("text") << "de_DE" << "Worldwide" << "Worldwide";
}

void TestChartLabels::countryNamesInTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QFETCH(QString, name);
    // A QLocale made without arguments is the current default, kept here to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QString shown = chartCountryName(code.toStdString());
    // Put back before the comparison, because a failed QCOMPARE returns at once and would leave
    // the row's language to the tests that follow.
    QLocale::setDefault(before);
    QCOMPARE(shown, name);
}

// A chart view is a widget and needs the full application object that this macro makes.
QTEST_MAIN(TestChartLabels)
#include "TestChartLabels.moc"
