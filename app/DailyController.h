#pragma once

#include "DailySales.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class DailyKindsModel;
class DailyLinesModel;
class QChart;
class QEvent;
class QLabel;
namespace Ui {
class DailyWindow;
}

// The Daily window (Window ▸ Daily): the store's daily sales over the last 7, 30, 90 or 365
// days or a range of the user's, ending yesterday in Pacific time or on the last day imported
// when that is earlier. A line at the top sets yesterday, the last 7 days and the month so far
// against the period before; the tabs show units by kind (updates apart), the apps with their
// in-app purchases beneath, the countries, the days beside the same weekday a week before, and
// a chart of the days. Estimates: what is paid stays with the financial reports. The figures
// are read of the core (ReadDailySales, ReadDailyHeadline) on the process's connection, on
// every showing, range change and refresh while the window is open.
class DailyController : public QObject
{
    Q_OBJECT

public:
    // The choices of the range box, in its order.
    enum class Span { days7, days30, days90, days365, range };

    explicit DailyController(QObject* parent = nullptr);
    ~DailyController() override;

    // Pricing by month in base (empty: off, proceeds in US dollars from the currency table).
    void setMonthlyPricing(const QString& base);
    // The time the window counts yesterday from (seconds since 1970); tests set their own,
    // nullptr restores the clock.
    void setClock(std::function<std::int64_t()> now);

    void setUpWindow();
    QWidget* window() const;

    // What the window shows now.
    Span span() const { return m_span; }
    void setSpan(Span span);
    // The user's range (Span::range), first..last as YYYY-MM-DD.
    void setRange(const DayRange& range);
    const DailySales& sales() const { return m_sales; }
    const DailyHeadline& headline() const { return m_headline; }
    // The last day the figures take in, YYYY-MM-DD; empty when no daily report was imported.
    const std::string& lastDay() const { return m_sales.latestDay; }
    DailyKindsModel* kindsModel() const { return m_kinds; }
    DailyLinesModel* appsModel() const { return m_apps; }
    DailyLinesModel* countriesModel() const { return m_countries; }
    DailyLinesModel* daysModel() const { return m_days; }
    QChart* dayChart() const { return m_chart; }
    // How many times the figures were read, for tests that check when the window reads.
    int readCount() const { return m_readCount; }

public slots:
    // Reads the figures and shows the window in front.
    void showWindow();
    // Reads again when the window is open; a closed window reads when next shown.
    void refresh();

private:
    void reload();
    void onSpanChanged();
    void onRangeEdited();
    // The days the span covers as of lastDay (yesterday or the last day imported).
    DayRange spanRange(const std::string& lastDay) const;
    std::string yesterday() const;
    void showFigures();
    void showHeadline();
    void setHeadlineLabel(QLabel* label, const QString& title, const SalesComparison& comparison);
    void drawChart();
    bool chartsProceeds() const;

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::DailyWindow> m_ui;
    DailyKindsModel* m_kinds = nullptr;     // children
    DailyLinesModel* m_apps = nullptr;
    DailyLinesModel* m_countries = nullptr;
    DailyLinesModel* m_days = nullptr;
    QChart* m_chart = nullptr;              // the view's

    std::function<std::int64_t()> m_now;
    QString m_base;
    Span m_span = Span::days7;
    DayRange m_range;           // the user's, for Span::range
    DailySales m_sales;
    DailyHeadline m_headline;
    QString m_readError;
    int m_readCount = 0;
};
