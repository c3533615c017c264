/*
 * Lets the user choose a range of months or days in a modal dialog, fetches the store's reports
 * for it and gives the caller the paths of the saved files to import. The dialog is built once and
 * reused: exec resets the ranges, runs it and returns the list when it closes. Fetch checks the
 * range, loads the key, and then drives a FetchRun whose callbacks write each outcome into the
 * list. All this happens inside the button's click, so stopping works through a shared flag that
 * the transport, the waits and the run each ask about. While a fetch runs, the controls are locked
 * and the window cannot close.
 */
#include "FetchReportsController.h"

#include "Alerts.h"
#include "Connection.h"
#include "Days.h"
#include "FetchDays.h"
#include "FetchRun.h"
#include "Folders.h"
#include "SalesTrends.h"
#include "SecretWipe.h"
#include "StoreToken.h"
#include "StoreTransport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace {

CalendarMonth monthOf(const QDate& date)
{
    return {date.year(), date.month()};
}

// A month is held in a date edit as its first day; monthOf drops the day again on the way back.
QDate dateOf(CalendarMonth month)
{
    return QDate(month.year, month.month, 1);
}

QDate dateOfDay(const std::string& day)
{
    // Text that is not an ISO date gives an invalid QDate, which dayText tests for.
    return QDate::fromString(QString::fromStdString(day), Qt::ISODate);
}

std::string dayOf(const QDate& date)
{
    return date.toString(Qt::ISODate).toStdString();
}

// While a fetch runs, closing the window stops it instead.
class FetchDialog : public QDialog
{
public:
    explicit FetchDialog(FetchReportsController* controller) : m_controller(controller) {}

protected:
    // Escape and the Close button both come through here.
    void reject() override
    {
        if (m_controller->fetching())
            m_controller->stop();
        else
            QDialog::reject();
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (m_controller->fetching()) {
            m_controller->stop();
            // The event is ignored because fetch() is still running further up the stack and goes
            // on using the dialog's widgets; the user closes the window again once it has ended.
            event->ignore();
            return;
        }
        QDialog::closeEvent(event);
    }

private:
    FetchReportsController* m_controller;
};

} // namespace

FetchReportsController::FetchReportsController(QObject* parent)
    : QObject(parent)
{
}

FetchReportsController::~FetchReportsController()
{
    // Before the first exec there is no dialog, and deleting a null pointer does nothing.
    delete m_window.data();
}

// Builds the dialog and connects it, without dates or an owner; exec supplies both each time.
// Since the widgets live on, the choice between months and days is still there at the next
// opening.
void FetchReportsController::setUp()
{
    m_window = new FetchDialog(this);
    m_window->setObjectName(QStringLiteral("fetchReportsDialog"));
    m_window->setWindowTitle(tr("Fetch Reports"));
    m_window->setModal(true);
    m_window->resize(460, 360);
    auto* layout = new QVBoxLayout(m_window.data());
    auto* kinds = new QHBoxLayout;
    m_monthsChoice = new QRadioButton(tr("&Monthly financial reports"), m_window.data());
    m_monthsChoice->setObjectName(QStringLiteral("monthsRadioButton"));
    m_monthsChoice->setChecked(true);
    m_daysChoice = new QRadioButton(tr("&Daily sales"), m_window.data());
    m_daysChoice->setObjectName(QStringLiteral("dailyRadioButton"));
    kinds->addWidget(m_monthsChoice);
    kinds->addWidget(m_daysChoice);
    kinds->addStretch(1);
    layout->addLayout(kinds);

    // One label per row: each holds a month's edit and a day's, one shown at a time.
    m_form = new QFormLayout;
    m_fromStack = new QStackedWidget(m_window.data());
    m_toStack = new QStackedWidget(m_window.data());
    m_from = new QDateEdit(m_fromStack);
    m_from->setObjectName(QStringLiteral("fromMonthEdit"));
    m_to = new QDateEdit(m_toStack);
    m_to->setObjectName(QStringLiteral("toMonthEdit"));
    for (QDateEdit* edit : {m_from, m_to}) {
        edit->setDisplayFormat(QStringLiteral("MMMM yyyy"));
        edit->setMinimumDate(QDate(2003, 1, 1));
    }
    m_fromDay = new QDateEdit(m_fromStack);
    m_fromDay->setObjectName(QStringLiteral("fromDayEdit"));
    m_toDay = new QDateEdit(m_toStack);
    m_toDay->setObjectName(QStringLiteral("toDayEdit"));
    for (QDateEdit* edit : {m_fromDay, m_toDay}) {
        //: A day in Fetch Reports' range, as QDate's format writes it ("d MMM yyyy": 15 Jan 2024).
        edit->setDisplayFormat(tr("d MMM yyyy"));
        edit->setCalendarPopup(true);
    }
    // The labels name the stacks; the edits inside are named for themselves.
    for (QDateEdit* edit : {m_from, m_fromDay})
        edit->setAccessibleName(tr("From"));
    for (QDateEdit* edit : {m_to, m_toDay})
        edit->setAccessibleName(tr("To"));
    // The order in both stacks is a rule that showKind relies on: index 0 is the month's edit,
    // index 1 the day's.
    m_fromStack->addWidget(m_from);
    m_fromStack->addWidget(m_fromDay);
    m_toStack->addWidget(m_to);
    m_toStack->addWidget(m_toDay);
    m_form->addRow(tr("F&rom:"), m_fromStack);
    m_form->addRow(tr("&To:"), m_toStack);
    m_missingDays = new QCheckBox(tr("Only days not &imported yet"), m_window.data());
    m_missingDays->setObjectName(QStringLiteral("missingDaysCheckBox"));
    m_missingDays->setToolTip(tr("Every day the store still keeps (365) whose sales were not imported"));
    m_form->addRow(m_missingDays);
    layout->addLayout(m_form);

    m_list = new QListWidget(m_window.data());
    m_list->setObjectName(QStringLiteral("monthListWidget"));
    layout->addWidget(m_list, 1);
    m_status = new QLabel(m_window.data());
    m_status->setObjectName(QStringLiteral("fetchStatusLabel"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto* buttons = new QDialogButtonBox(m_window.data());
    m_fetchButton = buttons->addButton(tr("&Fetch"), QDialogButtonBox::AcceptRole);
    m_fetchButton->setObjectName(QStringLiteral("fetchButton"));
    m_stopButton = buttons->addButton(tr("&Stop"), QDialogButtonBox::ActionRole);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    m_closeButton = buttons->addButton(QDialogButtonBox::Close);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(buttons);
    // The buttons act by themselves: the box's roles would close the dialog on Fetch.
    connect(m_fetchButton, &QPushButton::clicked, this, &FetchReportsController::fetch);
    connect(m_stopButton, &QPushButton::clicked, this, &FetchReportsController::stop);
    connect(m_closeButton, &QPushButton::clicked, m_window.data(), &QDialog::reject);
    // The two radio buttons exclude each other, so a change to either toggles this one, and a
    // single connection is enough.
    connect(m_daysChoice, &QRadioButton::toggled, this, &FetchReportsController::showKind);
    connect(m_missingDays, &QCheckBox::toggled, this, &FetchReportsController::missingDaysToggled);
    // Nothing has toggled yet, so the first state, months, has to be set up by hand.
    showKind();
}

// Brings the form in line with the chosen kind: the edits on show, the checkbox row that only days
// have, and the texts for screen readers.
void FetchReportsController::showKind()
{
    const bool days = m_daysChoice->isChecked();
    m_fromStack->setCurrentIndex(days ? 1 : 0);
    m_toStack->setCurrentIndex(days ? 1 : 0);
    m_form->setRowVisible(m_missingDays, days);
    // The label's mnemonic goes to the edit shown.
    for (QStackedWidget* stack : {m_fromStack, m_toStack}) {
        if (auto* label = qobject_cast<QLabel*>(m_form->labelForField(stack)))
            label->setBuddy(stack->currentWidget());
    }
    m_list->setAccessibleName(days ? tr("Days") : tr("Months"));
    m_list->setAccessibleDescription(
        days ? tr("One line per day of the range: waiting, fetched, or why not")
             : tr("One line per month of the range: waiting, fetched, or why not"));
}

// Checking the box widens the range to all the days the edits allow, which exec has set.
// Unchecking leaves the dates as they are.
void FetchReportsController::missingDaysToggled(bool on)
{
    if (!on)
        return;
    m_fromDay->setDate(m_fromDay->minimumDate());
    m_toDay->setDate(m_toDay->maximumDate());
}

// Shows the dialog and blocks until it closes. The preferences are held by pointer for just that
// time, so prefs must outlive the call; the pointer is null again afterwards, and fetch() does
// nothing then.
QStringList FetchReportsController::exec(QWidget* owner, const _TPrefs& prefs)
{
    if (!m_window)
        setUp();
    // The window flags are passed along because setParent without them would clear them and turn
    // the dialog into a plain child inside owner.
    if (owner != nullptr && m_window->parentWidget() != owner)
        m_window->setParent(owner, m_window->windowFlags());
    m_prefs = &prefs;
    m_fetched.clear();
    m_list->clear();
    m_status->clear();
    const CalendarMonth last = LastClosedMonth(LocalToday());
    m_from->setDate(dateOf(last));
    m_to->setDate(dateOf(last));
    // The store's days end in Pacific time: its latest daily report is of yesterday there.
    const QDate yesterday = dateOfDay(PacificYesterday(QDateTime::currentSecsSinceEpoch()));
    const QDate oldest = dateOfDay(OldestKeptDay(dayOf(yesterday)));
    // Unchecked before the dates are set; the handler ignores unchecking, so it does not disturb
    // the range that follows.
    m_missingDays->setChecked(false);
    for (QDateEdit* edit : {m_fromDay, m_toDay}) {
        // The range goes first, because a date edit forces its date into the range it has: with
        // the range of an earlier opening, yesterday could be cut back to an older day.
        edit->setDateRange(oldest, yesterday);
        edit->setDate(yesterday);
    }
    m_fetchButton->setEnabled(true);
    m_stopButton->setEnabled(false);
    // The clicks on Fetch are handled while this call runs; they fill m_fetched, which is returned
    // below.
    m_window->exec();
    m_prefs = nullptr;
    return m_fetched;
}

// Only asks for the stop. The fetch ends when its callbacks next read the flag, so the status says
// "Stopping…" until then, and the disabled button shows that the request was taken.
void FetchReportsController::stop()
{
    if (!m_fetching)
        return;
    m_stopRequested = true;
    m_stopButton->setEnabled(false);
    m_status->setText(tr("Stopping…"));
}

// Runs a whole fetch from the click to the summary. The checks that can fail come before
// setFetching(true), so an early return never leaves the controls locked.
void FetchReportsController::fetch()
{
    // Events are handled while a fetch waits, so a second call could arrive in the middle of the
    // first; it is turned away here.
    if (m_fetching || m_prefs == nullptr)
        return;
    const bool daily = m_daysChoice->isChecked();
    std::vector<CalendarMonth> months;
    std::vector<std::string> days;
    if (daily) {
        if (!daysToFetch(&days))
            return;
    } else {
        // Both ends are included: November 2023 to January 2024 gives three months. A first month
        // after the last gives none, which is how the wrong order is noticed.
        for (CalendarMonth m = monthOf(m_from->date()); m <= monthOf(m_to->date()); m = NextMonth(m))
            months.push_back(m);
        if (months.empty()) {
            m_status->setText(tr("The first month comes after the last."));
            return;
        }
    }

    // Account and token are declared before the transport and the fetcher, so they are destroyed
    // after them.
    StoreAccount account;
    StoreToken token;
    if (!loadKey(&account, &token))
        return;

    setFetching(true);
    m_list->clear();
    // One line per item, in the order in which the run takes them. One of the two lists is always
    // empty, so only one loop adds lines.
    for (const CalendarMonth& month : months)
        m_list->addItem(tr("%1: waiting").arg(monthText(month)));
    for (const std::string& day : days)
        m_list->addItem(tr("%1: waiting").arg(dayText(day)));
    m_status->setText(tr("Fetching from %1…").arg(QString::fromStdString(account.apiUrl)));

    platform::StoreTransport transport;
    // The transport asks this while it works, so a stop need not wait for a report to finish.
    transport.setStopCheck([this] { return m_stopRequested; });
    StoreFetcher fetcher(account, token, transport);
    fetcher.setSleeper([this](int seconds) { return sleepUnlessStopped(seconds); });
    fetcher.setNotice([this](const std::string& text) { m_status->setText(QString::fromStdString(text)); });
    int row = 0;
    FetchRun run(fetcher);
    // Called with each outcome: it notes a saved file for the import, replaces the next "waiting"
    // line with the result and clears the notice. The row counter only matches while outcomes
    // arrive in the order of the list.
    const auto show = [&](const FetchOutcome& outcome) {
        // A report fetched twice while the window is open is imported once.
        if (const QString path = QFile::decodeName(QByteArray::fromStdString(outcome.path));
            outcome.status == FetchStatus::Saved && !m_fetched.contains(path))
            m_fetched.append(path);
        if (QListWidgetItem* item = m_list->item(row++))
            item->setText(monthLine(outcome));
        m_status->clear();
    };
    const auto stopRequested = [this] { return m_stopRequested; };
    if (daily)
        run.runDays(days, show, stopRequested);
    else
        run.run(months, show, stopRequested);

    const QString summary = summaryOf(run, QString::fromStdString(account.reportsFolder), daily);
    m_status->setText(summary.isEmpty() ? tr("Nothing to import.") : summary);
    // Has to come before the focus is set, because a disabled Close button cannot take it.
    setFetching(false);
    // The log stays until the user closes the window; the import starts then.
    m_closeButton->setFocus();
}

// Works out the days to ask for; when it returns false, it has already told the reason on the
// status line, so fetch() just returns.
bool FetchReportsController::daysToFetch(std::vector<std::string>* days)
{
    const std::string first = dayOf(m_fromDay->date());
    const std::string last = dayOf(m_toDay->date());
    const std::string latest = PacificYesterday(QDateTime::currentSecsSinceEpoch());
    Result<std::vector<std::string>> range = FetchableDays(first, last, latest);
    if (!range) {
        // The edits hold the store's days; only the order can be wrong.
        m_status->setText(DaysBetween(first, last) < 0 ? tr("The first day comes after the last.")
                                                       : QString::fromStdString(range.error().text));
        return false;
    }
    // Without the checkbox the whole range is fetched, days imported earlier included, and the
    // database is not asked.
    if (!m_missingDays->isChecked()) {
        *days = std::move(*range);
        return true;
    }
    const Result<std::vector<std::string>> imported = SalesTrends(ProcessDatabase()).importedDays(first, last);
    // A failed read ends the fetch; going on as if nothing were imported would fetch every day
    // again.
    if (!imported) {
        m_status->setText(tr("Nothing fetched: which days were imported could not be read: %1")
                              .arg(QString::fromStdString(imported.error().text)));
        return false;
    }
    *days = DaysNotAmong(first, last, *imported);
    // If 1 to 5 January is chosen and the 2nd and 3rd are imported, the 1st, 4th and 5th are left.
    // With none left there is nothing to run, which is told here instead of starting an empty
    // fetch.
    if (days->empty()) {
        m_status->setText(tr("Every day of the range is imported."));
        return false;
    }
    return true;
}

// Fills account and token from the preferences and the credential store. Nothing is sent yet, so a
// bad setting is told before the window switches to fetching.
bool FetchReportsController::loadKey(StoreAccount* account, StoreToken* token)
{
    std::string problem;
    std::string pem;
    const std::string documents = QFile::encodeName(platform::documentsFolder()).toStdString();
    // The steps are joined by &&, so the first one that fails ends the chain and its text is the
    // one left in problem.
    const bool keyed = StoreAccountFromPrefs(*m_prefs, documents, account, &problem)
        && LoadStoreKey(*m_prefs, GetCredentialStore(), &pem, &problem) && token->setKey(pem, &problem);
    // Done before the result is tested, so the key's text is wiped on failure as well as on
    // success.
    WipeSecret(pem); // the signer holds the key from here on
    if (!keyed) {
        m_status->setText(tr("Nothing fetched: %1. See Settings ▸ Store.")
                              .arg(QString::fromStdString(problem)));
        return false;
    }
    token->setIds(m_prefs->storeIssuerId, m_prefs->storeKeyId);
    return true;
}

// The one place that switches between idle and fetching. Fetch, Close and the choices are enabled
// while Stop is not, and the other way round.
void FetchReportsController::setFetching(bool fetching)
{
    m_fetching = fetching;
    // The flag is cleared only at a start; clearing it at the end as well is not needed, since
    // nothing reads it between fetches.
    if (fetching)
        m_stopRequested = false;
    m_fetchButton->setEnabled(!fetching);
    m_stopButton->setEnabled(fetching);
    m_closeButton->setEnabled(!fetching);
    m_monthsChoice->setEnabled(!fetching);
    m_daysChoice->setEnabled(!fetching);
    m_fromStack->setEnabled(!fetching);
    m_toStack->setEnabled(!fetching);
    m_missingDays->setEnabled(!fetching);
}

// Waits without freezing the window: the local event loop keeps delivering clicks, so Stop works
// during the wait. True means the time ran out, false that the user stopped it.
bool FetchReportsController::sleepUnlessStopped(int seconds)
{
    QEventLoop loop;
    QTimer poll;
    // The steady clock is not moved by changes to the system time, which could otherwise stretch
    // or cut the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (m_stopRequested || std::chrono::steady_clock::now() >= until)
            loop.quit();
    });
    // A stop is noticed within about 100 milliseconds. The wait ends at the first tick at or after
    // its time, so even 0 seconds takes one tick.
    poll.start(100);
    loop.exec();
    return !m_stopRequested;
}

QString FetchReportsController::monthText(const CalendarMonth& month)
{
    const QDate first(month.year, month.month, 1);
    // A month that makes no valid date is written by MonthName instead, so the line does not lose
    // its name.
    if (!first.isValid())
        return QString::fromStdString(MonthName(month));
    //: A month in the fetch's log, as QDate's format writes it ("MMMM yyyy": January 2024).
    return QLocale().toString(first, tr("MMMM yyyy"));
}

QString FetchReportsController::dayText(const std::string& day)
{
    const QDate date = dateOfDay(day);
    if (!date.isValid())
        return QString::fromStdString(day);
    //: A day in the fetch's log, as QDate's format writes it ("d MMM yyyy": 15 Jan 2024).
    return QLocale().toString(date, tr("d MMM yyyy"));
}

QString FetchReportsController::monthLine(const FetchOutcome& outcome)
{
    // An outcome with a day comes from a daily fetch; an empty day means that the month names the
    // report.
    const bool day = !outcome.day.empty();
    const QString name = day ? dayText(outcome.day) : monthText(outcome.month);
    switch (outcome.status) {
    case FetchStatus::Saved:
        // A report whose content was already on disk names the file it equals. It still counts as
        // saved, so its path is passed on for import like a new one.
        return outcome.existed ? tr("%1: fetched, the same as %2").arg(name, QFileInfo(QString::fromStdString(outcome.path)).fileName())
                               : tr("%1: fetched %2").arg(name, QFileInfo(QString::fromStdString(outcome.path)).fileName());
    case FetchStatus::Stopped:
        return tr("%1: stopped").arg(name);
    case FetchStatus::NoReport:
        return day ? tr("no daily report for %1 (yet)").arg(name)
                   : tr("no report for %1 (yet)").arg(name);
    case FetchStatus::KeyRefused:
        return tr("%1: the store refused the key: check the issuer ID, the key ID, the key, and this machine's clock")
            .arg(name);
    // Failed leaves the switch for the return below, which shows the fetcher's own text. Without a
    // default, compilers can warn when a new status has no case.
    case FetchStatus::Failed:
        break;
    }
    return tr("%1: %2").arg(name, QString::fromStdString(outcome.text));
}

QString FetchReportsController::summaryOf(const FetchRun& run, const QString& reportsFolder,
                                          bool days) const
{
    QString summary;
    // Only the most important ending is told: a refused key before a stop, and a stop before the
    // count of failures.
    if (run.keyRefused())
        summary = QString::fromLatin1(kKeyRefusedText);
    else if (run.stopped())
        summary = tr("Stopped.");
    else if (run.failed() > 0)
        summary = days ? tr("%n day(s) could not be fetched.", nullptr, run.failed())
                       : tr("%n month(s) could not be fetched.", nullptr, run.failed());
    // Counts the files of the whole time the window is open, not of this run alone: 3 saved by a
    // first fetch and 2 others by a second read as 5, as all of them go to the import.
    if (!m_fetched.isEmpty())
        summary += (summary.isEmpty() ? QString() : QStringLiteral(" "))
            + tr("%n report(s) saved in %1; they are imported when this window closes.", nullptr,
                 int(m_fetched.size()))
                  .arg(reportsFolder);
    // Empty when nothing went wrong and nothing was saved; fetch() then writes "Nothing to
    // import."
    return summary;
}
