/*
 * Runs the daily sales window: it picks a span of days, reads their sales and headline figures,
 * and shows them in four tables, a chart and three labels. The window is built on first need by
 * setUpWindow. A change of span or dates ends in reload, which fills m_sales and m_headline and
 * calls showFigures; that passes them to the models, the labels and drawChart. Days travel as ISO
 * text and become QDate only at the widgets. Because the widgets' signals lead back to reload,
 * code that sets them blocks the signals where no new read is wanted.
 */
#include "DailyController.h"

#include "ChartMoney.h"
#include "ChartPalette.h"
#include "CloseShortcut.h"
#include "Connection.h"
#include "DailyModels.h"
#include "Days.h"
#include "LeftOutText.h"
#include "ui_DailyWindow.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHeaderView>
#include <QLocale>
#include <QSignalBlocker>
#include <QValueAxis>

#include <algorithm>
#include <climits>
#include <ctime>

namespace {

QDate dateOf(const std::string& day)
{
    // Text that is no ISO day, the empty string included, gives an invalid QDate.
    return QDate::fromString(QString::fromStdString(day), Qt::ISODate);
}

std::string dayOf(const QDate& date)
{
    return date.toString(Qt::ISODate).toStdString();
}

int spanDays(DailyController::Span span)
{
    switch (span) {
    case DailyController::Span::days7:
        return 7;
    case DailyController::Span::days30:
        return 30;
    case DailyController::Span::days90:
        return 90;
    // The range has no fixed length; spanRange answers for it before asking here, so 365 is in
    // effect the year's count.
    case DailyController::Span::days365:
    case DailyController::Span::range:
        break;
    }
    return 365;
}

} // namespace

DailyController::DailyController(QObject* parent)
    : QObject(parent)
    , m_kinds(new DailyKindsModel(this))
    , m_apps(new DailyLinesModel(DailyLinesModel::Lines::apps, this))
    , m_countries(new DailyLinesModel(DailyLinesModel::Lines::countries, this))
    , m_days(new DailyLinesModel(DailyLinesModel::Lines::days, this))
{
}

// Defined here, where ui_DailyWindow.h is included, because deleting m_ui needs the complete type.
DailyController::~DailyController() = default;

void DailyController::setMonthlyPricing(const QString& base)
{
    // Stored only: it takes effect at the next reload, where an empty base means pricing in USD
    // and not by month.
    m_base = base;
}

void DailyController::setClock(std::function<std::int64_t()> now)
{
    m_now = std::move(now);
}

std::string DailyController::yesterday() const
{
    // The day is counted in Pacific time, not in the user's zone, so it can differ from the local
    // yesterday. The clock given to setClock is used when there is one, otherwise the system's.
    return PacificYesterday(m_now ? m_now() : std::int64_t(std::time(nullptr)));
}

QWidget* DailyController::window() const
{
    // Null until setUpWindow has run.
    return m_window.get();
}

void DailyController::setUpWindow()
{
    // Callers may ask for the window at any time; only the first call builds it.
    if (m_window)
        return;
    m_window = std::make_unique<QWidget>();
    m_ui = std::make_unique<Ui::DailyWindow>();
    m_ui->setupUi(m_window.get());
    addCloseShortcut(m_window.get());

    const std::pair<QTableView*, QAbstractItemModel*> tables[] = {{m_ui->kindsTableView, m_kinds},
                                                                  {m_ui->appsTableView, m_apps},
                                                                  {m_ui->countriesTableView, m_countries},
                                                                  {m_ui->daysTableView, m_days}};
    for (const auto& [view, model] : tables) {
        // A view does not own its model; the models are children of the controller.
        view->setModel(model);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        view->horizontalHeader()->setHighlightSections(false);
    }
    // The view's own chart: one set in its place would leave the first to nobody.
    m_chart = m_ui->dayChartView->chart();
    m_chart->legend()->hide();
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_ui->dayChartView->setRenderHint(QPainter::Antialiasing);
    m_ui->dayChartView->setFocusPolicy(Qt::StrongFocus);

    // The box's index is the Span value itself, so its items must stand in the order of the enum.
    // The signals are connected further down, so setting up the box and the dates starts no read.
    m_ui->spanComboBox->setCurrentIndex(int(m_span));
    const QDate latest = dateOf(yesterday());
    for (QDateEdit* edit : {m_ui->fromDateEdit, m_ui->toDateEdit}) {
        edit->setMaximumDate(latest);
        edit->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    }
    connect(m_ui->spanComboBox, &QComboBox::currentIndexChanged, this, &DailyController::onSpanChanged);
    connect(m_ui->fromDateEdit, &QDateEdit::dateChanged, this, &DailyController::onRangeEdited);
    connect(m_ui->toDateEdit, &QDateEdit::dateChanged, this, &DailyController::onRangeEdited);
    connect(m_ui->chartComboBox, &QComboBox::currentIndexChanged, this, &DailyController::drawChart);
    m_ui->pages->setCurrentWidget(m_ui->salesPage);
}

void DailyController::showWindow()
{
    setUpWindow();
    reload();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void DailyController::refresh()
{
    // A hidden window is skipped, since showWindow reads afresh anyway.
    if (m_window && m_window->isVisible())
        reload();
}

void DailyController::setSpan(Span span)
{
    setUpWindow();
    // The read follows from the box's signal through onSpanChanged. If the span is already chosen
    // the index does not change, and nothing is read.
    m_ui->spanComboBox->setCurrentIndex(int(span));
}

void DailyController::setRange(const DayRange& range)
{
    setUpWindow();
    {
        // Both dates are set silently, so that the first one is not read together with the other
        // end's old date.
        const QSignalBlocker blockFrom(m_ui->fromDateEdit);
        const QSignalBlocker blockTo(m_ui->toDateEdit);
        m_ui->fromDateEdit->setDate(dateOf(range.first));
        m_ui->toDateEdit->setDate(dateOf(range.last));
    }
    if (m_span == Span::range)
        onRangeEdited();
    else
        setSpan(Span::range);
}

void DailyController::onSpanChanged()
{
    // An index of -1, no choice in the box, counts as the first span.
    const Span span = Span(std::max(0, m_ui->spanComboBox->currentIndex()));
    if (span == Span::range && m_span != Span::range) {
        // The range starts as the days shown, to be moved from there.
        m_range = m_sales.range.first.empty() ? spanRange(yesterday()) : m_sales.range;
        const QSignalBlocker blockFrom(m_ui->fromDateEdit);
        const QSignalBlocker blockTo(m_ui->toDateEdit);
        if (m_ui->fromDateEdit->date() != dateOf(m_range.first) || m_ui->toDateEdit->date() != dateOf(m_range.last)) {
            m_ui->fromDateEdit->setDate(dateOf(m_range.first));
            m_ui->toDateEdit->setDate(dateOf(m_range.last));
        }
        // Read back from the edits because they hold a date to their limits, so the range matches
        // what they show.
        m_range = {dayOf(m_ui->fromDateEdit->date()), dayOf(m_ui->toDateEdit->date())};
    }
    m_span = span;
    reload();
}

void DailyController::onRangeEdited()
{
    QDate from = m_ui->fromDateEdit->date();
    QDate to = m_ui->toDateEdit->date();
    // The other end follows, so that the range never runs backwards.
    if (from > to) {
        // The edit that sent the signal keeps its date and the other gives way: with the end on
        // the 10th, moving the start to the 20th moves the end to the 20th as well.
        const bool fromMoved = sender() == m_ui->fromDateEdit;
        QDateEdit* other = fromMoved ? m_ui->toDateEdit : m_ui->fromDateEdit;
        const QSignalBlocker block(other);
        other->setDate(fromMoved ? from : to);
        from = m_ui->fromDateEdit->date();
        to = m_ui->toDateEdit->date();
    }
    m_range = {dayOf(from), dayOf(to)};
    if (m_span != Span::range) {
        // Blocked because onSpanChanged would start the range over from the days shown and read
        // once more.
        const QSignalBlocker block(m_ui->spanComboBox);
        m_ui->spanComboBox->setCurrentIndex(int(Span::range));
        m_span = Span::range;
    }
    reload();
}

DayRange DailyController::spanRange(const std::string& lastDay) const
{
    if (m_span == Span::range)
        return m_range;
    // Both ends count, hence the 1: seven days ending on 2024-05-10 start 1 - 7 = -6 days from it,
    // on 2024-05-04.
    return {AddDays(lastDay, 1 - spanDays(m_span)), lastDay};
}

void DailyController::reload()
{
    setUpWindow();
    // The reads run on this thread and hold up the window, so the wait cursor stays until the
    // figures are shown. Each set must be matched by the restore at the end; a return in between
    // would leave the cursor waiting.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_readCount;
    m_readError.clear();
    const bool byMonth = !m_base.isEmpty();
    const std::string base = byMonth ? m_base.toStdString() : std::string("USD");
    Database& database = ProcessDatabase();
    const std::string latest = yesterday();
    Result<DailySales> sales = ReadDailySales(database, spanRange(latest), byMonth, base);
    // The store's days that are not imported yet stay out: the span ends on the last day imported.
    if (sales && m_span != Span::range && !sales->latestDay.empty() && sales->latestDay < latest)
        sales = ReadDailySales(database, spanRange(sales->latestDay), byMonth, base);
    // Starts as an error so that the headline counts as failed when the sales were not read; the
    // message shown is then that of the sales.
    Result<DailyHeadline> headline = Error{0, std::string()};
    if (sales) {
        const std::string asOf = !sales->latestDay.empty() && sales->latestDay < latest ? sales->latestDay : latest;
        headline = ReadDailyHeadline(database, asOf, byMonth, base);
    }
    if (!sales || !headline) {
        m_readError = QString::fromStdString(!sales ? sales.error().text : headline.error().text);
        // Both are emptied when either read fails, so that no figures of an earlier read stay
        // beside the error.
        m_sales = {};
        m_headline = {};
    } else {
        m_sales = std::move(*sales);
        m_headline = std::move(*headline);
    }
    showFigures();
    QApplication::restoreOverrideCursor();
}

void DailyController::showFigures()
{
    const QString currency = QString::fromStdString(m_sales.currency);
    m_kinds->setFigures(m_sales.total);
    m_apps->setLines(m_sales.apps, currency);
    m_countries->setLines(m_sales.countries, currency);
    m_days->setLines(m_sales.days, currency);

    const bool range = m_span == Span::range;
    // A window left open overnight may go a day further.
    const QDate latest = dateOf(yesterday());
    for (QDateEdit* edit : {m_ui->fromDateEdit, m_ui->toDateEdit}) {
        // Lowering the limit can move the date, and that would otherwise call onRangeEdited from
        // within the display.
        const QSignalBlocker block(edit);
        edit->setMaximumDate(latest);
    }
    for (QWidget* widget : {static_cast<QWidget*>(m_ui->fromLabel), static_cast<QWidget*>(m_ui->fromDateEdit),
                            static_cast<QWidget*>(m_ui->toLabel), static_cast<QWidget*>(m_ui->toDateEdit)})
        widget->setVisible(range);
    // The hidden edits follow the days shown. This comes after the new limit is set, since a date
    // past the old one would not be taken.
    if (!range) {
        const QSignalBlocker blockFrom(m_ui->fromDateEdit);
        const QSignalBlocker blockTo(m_ui->toDateEdit);
        m_ui->fromDateEdit->setDate(dateOf(m_sales.range.first));
        m_ui->toDateEdit->setDate(dateOf(m_sales.range.last));
    }

    const QLocale locale;
    // The error must be tested first: a failed read also leaves latestDay empty and would pass for
    // a store without sales.
    if (!m_readError.isEmpty()) {
        m_ui->emptyLabel->setText(tr("The daily sales could not be read: %1").arg(m_readError));
        m_ui->pages->setCurrentWidget(m_ui->emptyPage);
        m_ui->endLabel->clear();
    } else if (m_sales.latestDay.empty()) {
        m_ui->emptyLabel->setText(
            tr("No daily sales yet. Fetch the store's daily reports with File ▸ Fetch Reports… (Daily sales), "
               "or drop its daily report files (S_D_…) on the main window and import them."));
        m_ui->pages->setCurrentWidget(m_ui->emptyPage);
        m_ui->endLabel->clear();
    } else {
        m_ui->pages->setCurrentWidget(m_ui->salesPage);
        const QString first = locale.toString(dateOf(m_sales.range.first), QLocale::ShortFormat);
        const QString last = locale.toString(dateOf(m_sales.range.last), QLocale::ShortFormat);
        // Only a fixed span is moved back to the last day imported, so only there does the text
        // explain an end before yesterday.
        if (!range && m_sales.range.last < yesterday())
            m_ui->endLabel->setText(tr("%1 to %2, the last day imported").arg(first, last));
        else
            m_ui->endLabel->setText(tr("%1 to %2").arg(first, last));
    }
    m_ui->endLabel->setVisible(!m_ui->endLabel->text().isEmpty());

    QStringList notes{tr("Estimates from the store's daily reports; the financial reports are what is paid.")};
    std::vector<UnpricedRows> unpriced;
    for (const UnpricedSales& entry : m_sales.unpriced)
        unpriced.push_back({entry.currency, entry.rows});
    if (const QString unpricedNote = unpricedNoteText(unpriced); !unpricedNote.isEmpty())
        notes << unpricedNote;
    m_ui->noteLabel->setText(notes.join(QLatin1Char(' ')));

    showHeadline();
    drawChart();
}

void DailyController::showHeadline()
{
    const QLocale locale;
    const std::string& day = m_headline.day.now.last;
    // When imports lag, the headline is read as of the last day imported, and its date replaces
    // the word "Yesterday".
    const QString dayTitle = day.empty() || day == yesterday()
        ? tr("Yesterday")
        : locale.toString(dateOf(day), locale.dateFormat(QLocale::ShortFormat));
    setHeadlineLabel(m_ui->dayLabel, dayTitle, m_headline.day);
    setHeadlineLabel(m_ui->weekLabel, tr("Last 7 days"), m_headline.lastSevenDays);
    setHeadlineLabel(m_ui->monthLabel, tr("Month so far"), m_headline.monthSoFar);
}

void DailyController::setHeadlineLabel(QLabel* label, const QString& title, const SalesComparison& comparison)
{
    const QString currency = QString::fromStdString(m_headline.currency);
    // The plural form takes an int, so the wider count is held between 0 and INT_MAX instead of
    // being cut off.
    const QString units = tr("%Ln units", nullptr, int(std::clamp<long long>(comparison.figures.units, 0, INT_MAX)));
    // A change wraps as a whole, never before its per cent sign.
    const auto unbroken = [](QString change) { return change.replace(QLatin1Char(' '), QChar(0x00a0)); };
    const QString unitsLine =
        QStringLiteral("%1 (%2)").arg(units, unbroken(dailyUnitsChange(comparison.figures, comparison.beforeFigures)));
    // Without proceeds the text stands alone, with no currency behind it.
    const QString money = comparison.figures.proceeds
        ? dailyMoneyText(comparison.figures.proceeds) + QLatin1Char(' ') + currency
        : dailyMoneyText(comparison.figures.proceeds);
    const QString moneyLine =
        QStringLiteral("%1 (%2)").arg(money, unbroken(dailyProceedsChange(comparison.figures, comparison.beforeFigures)));
    // The label shows rich text, so each part is escaped before it joins the markup. The
    // accessible texts below are plain and take the parts as they are.
    label->setText(QStringLiteral("<b>%1</b><br>%2<br>%3")
                       .arg(title.toHtmlEscaped(), unitsLine.toHtmlEscaped(), moneyLine.toHtmlEscaped()));
    label->setAccessibleName(title);
    label->setAccessibleDescription(unitsLine + QStringLiteral(", ") + moneyLine);
    label->setToolTip(tr("Against %1 to %2")
                          .arg(QLocale().toString(dateOf(comparison.before.first), QLocale::ShortFormat),
                               QLocale().toString(dateOf(comparison.before.last), QLocale::ShortFormat)));
}

bool DailyController::chartsProceeds() const
{
    // The second entry of the chart's box stands for proceeds; before the window exists the answer
    // is units.
    return m_ui && m_ui->chartComboBox->currentIndex() == 1;
}

// Builds the chart anew from m_sales without reading the database, so switching between units and
// proceeds is cheap.
void DailyController::drawChart()
{
    if (!m_chart)
        return;
    // Removes and deletes the old series with their bar sets; the axes stay behind and are taken
    // away one by one.
    m_chart->removeAllSeries();
    // A removed axis is the caller's to delete.
    for (QAbstractAxis* axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    const bool dark = ChartPalette::isDark(m_ui->dayChartView->palette());
    // A theme brings its own background and colors, so it is set before the brush and the bar
    // color, which would otherwise be overwritten.
    m_chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    m_chart->setBackgroundBrush(m_ui->dayChartView->palette().base());
    m_chart->legend()->hide();

    const bool proceeds = chartsProceeds();
    const QLocale locale;
    auto* set = new QBarSet(proceeds ? tr("Proceeds (%1)").arg(QString::fromStdString(m_sales.currency))
                                     : tr("Units"));
    set->setColor(ChartPalette::seriesColor(0, false, dark));
    QStringList days;
    double most = 0;
    QString mostDay;
    for (const SalesLine& line : m_sales.days) {
        // A day whose proceeds are missing is drawn as 0, which keeps one bar for each line.
        const double value = proceeds ? (line.figures.proceeds ? line.figures.proceeds->toDouble() : 0.0)
                                      : double(line.figures.units);
        *set << value;
        const QDate date = dateOf(line.key);
        days << QString::number(date.day());
        // Strictly greater, so the earliest of equal days is named, and mostDay stays empty when
        // no day is above 0.
        if (value > most) {
            most = value;
            mostDay = locale.toString(date, QLocale::ShortFormat);
        }
    }
    auto* series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.9);
    m_chart->addSeries(series);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(days);
    // Past a month the days' labels would run into each other: the table names them.
    axisX->setLabelsVisible(days.size() <= 31);
    axisX->setGridLineVisible(false);
    auto* axisY = new QValueAxis;
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    axisY->setMin(0);
    // With nothing above 0 the axis still runs to 1, since a range from 0 to 0 could not be drawn.
    // applyNiceNumbers rounds the range, so both ends must be set before it.
    axisY->setMax(most > 0 ? most : 1);
    axisY->applyNiceNumbers();
    m_chart->addAxis(axisX, Qt::AlignBottom);
    m_chart->addAxis(axisY, Qt::AlignLeft);
    // A series can be attached only to axes of its own chart, so both must have been added first.
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    m_chart->setLocalizeNumbers(true);
    m_chart->setLocale(locale);

    const QString what = proceeds ? tr("Proceeds by day") : tr("Units by day");
    // The bars cannot be read by a screen reader, so the description gives the measure, the number
    // of days and the highest day in words.
    m_ui->dayChartView->setAccessibleDescription(
        mostDay.isEmpty() ? tr("%1: none").arg(what)
                          : tr("%1, %2 days, most on %3").arg(what).arg(m_sales.days.size()).arg(mostDay));
}
