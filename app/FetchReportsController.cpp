#include "FetchReportsController.h"

#include "Alerts.h"
#include "FetchRun.h"
#include "Folders.h"
#include "SecretWipe.h"
#include "StoreToken.h"
#include "StoreTransport.h"

#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace {

CalendarMonth monthOf(const QDate& date)
{
    return {date.year(), date.month()};
}

QDate dateOf(CalendarMonth month)
{
    return QDate(month.year, month.month, 1);
}

// While a fetch runs, closing the window stops it instead.
class FetchDialog : public QDialog
{
public:
    explicit FetchDialog(FetchReportsController* controller) : m_controller(controller) {}

protected:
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
    delete m_window.data();
}

void FetchReportsController::setUp()
{
    m_window = new FetchDialog(this);
    m_window->setObjectName(QStringLiteral("fetchReportsDialog"));
    m_window->setWindowTitle(tr("Fetch Reports"));
    m_window->setModal(true);
    m_window->resize(460, 360);
    auto* layout = new QVBoxLayout(m_window.data());
    auto* form = new QFormLayout;
    m_from = new QDateEdit(m_window.data());
    m_from->setObjectName(QStringLiteral("fromMonthEdit"));
    m_to = new QDateEdit(m_window.data());
    m_to->setObjectName(QStringLiteral("toMonthEdit"));
    for (QDateEdit* edit : {m_from, m_to}) {
        edit->setDisplayFormat(QStringLiteral("MMMM yyyy"));
        edit->setMinimumDate(QDate(2003, 1, 1));
    }
    form->addRow(tr("F&rom:"), m_from);
    form->addRow(tr("&To:"), m_to);
    layout->addLayout(form);
    m_list = new QListWidget(m_window.data());
    m_list->setObjectName(QStringLiteral("monthListWidget"));
    m_list->setAccessibleName(tr("Months"));
    m_list->setAccessibleDescription(tr("One line per month of the range: waiting, fetched, or why not"));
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
}

QStringList FetchReportsController::exec(QWidget* owner, const _TPrefs& prefs)
{
    if (!m_window)
        setUp();
    if (owner != nullptr && m_window->parentWidget() != owner)
        m_window->setParent(owner, m_window->windowFlags());
    m_prefs = &prefs;
    m_fetched.clear();
    m_list->clear();
    m_status->clear();
    const CalendarMonth last = LastClosedMonth(LocalToday());
    m_from->setDate(dateOf(last));
    m_to->setDate(dateOf(last));
    m_fetchButton->setEnabled(true);
    m_stopButton->setEnabled(false);
    m_window->exec();
    m_prefs = nullptr;
    return m_fetched;
}

void FetchReportsController::stop()
{
    if (!m_fetching)
        return;
    m_stopRequested = true;
    m_stopButton->setEnabled(false);
    m_status->setText(tr("Stopping…"));
}

void FetchReportsController::fetch()
{
    if (m_fetching || m_prefs == nullptr)
        return;
    std::vector<CalendarMonth> months;
    for (CalendarMonth m = monthOf(m_from->date()); m <= monthOf(m_to->date()); m = NextMonth(m))
        months.push_back(m);
    if (months.empty()) {
        m_status->setText(tr("The first month comes after the last."));
        return;
    }

    StoreAccount account;
    StoreToken token;
    if (!loadKey(&account, &token))
        return;

    setFetching(true);
    m_list->clear();
    for (const CalendarMonth& month : months)
        m_list->addItem(tr("%1: waiting").arg(monthText(month)));
    m_status->setText(tr("Fetching from %1…").arg(QString::fromStdString(account.apiUrl)));

    platform::StoreTransport transport;
    transport.setStopCheck([this] { return m_stopRequested; });
    StoreFetcher fetcher(account, token, transport);
    fetcher.setSleeper([this](int seconds) { return sleepUnlessStopped(seconds); });
    fetcher.setNotice([this](const std::string& text) { m_status->setText(QString::fromStdString(text)); });
    int row = 0;
    FetchRun run(fetcher);
    run.run(months, [&](const FetchOutcome& outcome) {
        // A month fetched twice while the window is open is imported once.
        if (const QString path = QFile::decodeName(QByteArray::fromStdString(outcome.path));
            outcome.status == FetchStatus::Saved && !m_fetched.contains(path))
            m_fetched.append(path);
        if (QListWidgetItem* item = m_list->item(row++))
            item->setText(monthLine(outcome));
        m_status->clear();
    }, [this] { return m_stopRequested; });

    const QString summary = summaryOf(run, QString::fromStdString(account.reportsFolder));
    m_status->setText(summary.isEmpty() ? tr("Nothing to import.") : summary);
    setFetching(false);
    // The log stays until the user closes the window; the import starts then.
    m_closeButton->setFocus();
}

bool FetchReportsController::loadKey(StoreAccount* account, StoreToken* token)
{
    std::string problem;
    std::string pem;
    const std::string documents = QFile::encodeName(platform::documentsFolder()).toStdString();
    const bool keyed = StoreAccountFromPrefs(*m_prefs, documents, account, &problem)
        && LoadStoreKey(*m_prefs, GetCredentialStore(), &pem, &problem) && token->setKey(pem, &problem);
    WipeSecret(pem); // the signer holds the key from here on
    if (!keyed) {
        m_status->setText(tr("Nothing fetched: %1. See Settings ▸ Store.")
                              .arg(QString::fromStdString(problem)));
        return false;
    }
    token->setIds(m_prefs->storeIssuerId, m_prefs->storeKeyId);
    return true;
}

void FetchReportsController::setFetching(bool fetching)
{
    m_fetching = fetching;
    if (fetching)
        m_stopRequested = false;
    m_fetchButton->setEnabled(!fetching);
    m_stopButton->setEnabled(fetching);
    m_closeButton->setEnabled(!fetching);
    m_from->setEnabled(!fetching);
    m_to->setEnabled(!fetching);
}

bool FetchReportsController::sleepUnlessStopped(int seconds)
{
    QEventLoop loop;
    QTimer poll;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (m_stopRequested || std::chrono::steady_clock::now() >= until)
            loop.quit();
    });
    poll.start(100);
    loop.exec();
    return !m_stopRequested;
}

QString FetchReportsController::monthText(const CalendarMonth& month)
{
    const QDate first(month.year, month.month, 1);
    if (!first.isValid())
        return QString::fromStdString(MonthName(month));
    //: A month in the fetch's log, as QDate's format writes it ("MMMM yyyy": January 2024).
    return QLocale().toString(first, tr("MMMM yyyy"));
}

QString FetchReportsController::monthLine(const FetchOutcome& outcome)
{
    const QString name = monthText(outcome.month);
    switch (outcome.status) {
    case FetchStatus::Saved:
        return outcome.existed ? tr("%1: fetched, the same as %2").arg(name, QFileInfo(QString::fromStdString(outcome.path)).fileName())
                               : tr("%1: fetched %2").arg(name, QFileInfo(QString::fromStdString(outcome.path)).fileName());
    case FetchStatus::Stopped:
        return tr("%1: stopped").arg(name);
    case FetchStatus::NoReport:
        return tr("no report for %1 (yet)").arg(name);
    case FetchStatus::KeyRefused:
        return tr("%1: the store refused the key: check the issuer ID, the key ID, the key, and this machine's clock")
            .arg(name);
    case FetchStatus::Failed:
        break;
    }
    return tr("%1: %2").arg(name, QString::fromStdString(outcome.text));
}

QString FetchReportsController::summaryOf(const FetchRun& run, const QString& reportsFolder) const
{
    QString summary;
    if (run.keyRefused())
        summary = QString::fromLatin1(kKeyRefusedText);
    else if (run.stopped())
        summary = tr("Stopped.");
    else if (run.failed() > 0)
        summary = tr("%n month(s) could not be fetched.", nullptr, run.failed());
    if (!m_fetched.isEmpty())
        summary += (summary.isEmpty() ? QString() : QStringLiteral(" "))
            + tr("%n report(s) saved in %1; they are imported when this window closes.", nullptr,
                 int(m_fetched.size()))
                  .arg(reportsFolder);
    return summary;
}
