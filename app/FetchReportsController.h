#pragma once

#include "FiscalCalendar.h"
#include "Prefs.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <string>

#include <vector>

class QCheckBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class FetchRun;
class StoreToken;
struct FetchOutcome;
struct StoreAccount;

// File ▸ Fetch Reports…: the financial reports of a month range, or the daily sales of a day
// range, one line of progress per month or day, Stop. The reports it saves are handed back for
// a Calculate run.
class FetchReportsController : public QObject
{
    Q_OBJECT

public:
    explicit FetchReportsController(QObject* parent = nullptr);
    ~FetchReportsController() override;

    // A month as the language writes it: "January 2024", "Januar 2024", "2024年1月".
    static QString monthText(const CalendarMonth& month);
    // A day as the language writes it: "15 Jan 2024", "15. Jan. 2024", "2024年1月15日".
    static QString dayText(const std::string& day);
    // A month's or a day's line in the log: the outcome in the user's language, the store's or
    // the system's own words as they came.
    static QString monthLine(const FetchOutcome& outcome);

    // Shows the dialog modally with the settings in prefs; returns the reports fetched, for
    // importing, once it is closed.
    QStringList exec(QWidget* owner, const _TPrefs& prefs);

    QDialog* window() const { return m_window; }
    bool fetching() const { return m_fetching; }

public slots:
    // Fetches the months or days of the range, a line for each; Stop ends it after the request
    // in flight.
    void fetch();
    void stop();

private:
    void setUp();
    // The store's account and the signer's key from the settings; false (said why) when not.
    bool loadKey(StoreAccount* account, StoreToken* token);
    // The controls while a fetch runs: Stop only.
    void setFetching(bool fetching);
    // A wait the store asked for, cut short by Stop; false when stopped.
    bool sleepUnlessStopped(int seconds);
    // What the status line says at the end; empty when nothing was fetched or went wrong.
    QString summaryOf(const FetchRun& run, const QString& reportsFolder, bool days) const;
    // The days of the range to fetch: all, or those not imported yet; false (said why) when
    // there are none to fetch.
    bool daysToFetch(std::vector<std::string>* days);
    // Shows the month range or the day range.
    void showKind();
    // Only days not imported yet: the range becomes every day the store keeps.
    void missingDaysToggled(bool on);

    // Owned here until it is given to the owner window, which may delete it first.
    QPointer<QDialog> m_window;
    QRadioButton* m_monthsChoice = nullptr;
    QRadioButton* m_daysChoice = nullptr;
    QFormLayout* m_form = nullptr;
    QStackedWidget* m_fromStack = nullptr;
    QStackedWidget* m_toStack = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QDateEdit* m_fromDay = nullptr;
    QDateEdit* m_toDay = nullptr;
    QCheckBox* m_missingDays = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_fetchButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    const _TPrefs* m_prefs = nullptr;
    QStringList m_fetched;
    bool m_fetching = false;
    bool m_stopRequested = false;
};
