#pragma once

#include "FiscalCalendar.h"
#include "Prefs.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// File ▸ Fetch Reports…: a month range, one line of progress per month, Stop. The reports it
// saves are handed back for a Calculate run.
class FetchReportsController : public QObject
{
    Q_OBJECT

public:
    explicit FetchReportsController(QObject* parent = nullptr);
    ~FetchReportsController() override;

    // Shows the dialog modally with the settings in prefs; returns the reports fetched, for
    // importing, once it is closed.
    QStringList exec(QWidget* owner, const _TPrefs& prefs);

    QDialog* window() const { return m_window; }
    bool fetching() const { return m_fetching; }

public slots:
    // Fetches the months of the range, a line for each; Stop ends it after the request in flight.
    void fetch();
    void stop();

private:
    void setUp();

    // Owned here until it is given to the owner window, which may delete it first.
    QPointer<QDialog> m_window;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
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
