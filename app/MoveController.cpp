/*
 * Moves the data to another database server and then points the settings at it. run shows a modal
 * dialog, whose Move button calls move; that checks the fields, copies the database and reports
 * the result. The copy runs on a worker thread while a nested event loop keeps the window
 * responsive, and the two sides share counters, a table name and a stop flag. Settings change only
 * after a successful copy; after a refused field or a failure the dialog stays open for another
 * try. m_prefs points to the caller's settings only while run is active.
 */
#include "MoveController.h"

#include "Alerts.h"
#include "Database.h"
#include "DatabaseCopy.h"
#include "FileChooser.h"
#include "PrefsController.h"
#include "PrivateServer.h"
#include "ServerAddress.h"
#include "SettingsText.h"

#include "ui_MoveToServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

// The copy's progress, written by the copy's thread and read by the window's.
struct SharedProgress
{
    // Each counter is atomic by itself, but they are not updated as a group. A reader may catch
    // values from two successive reports, which is good enough for a progress display.
    std::atomic<long long> rowsCopied{0};
    std::atomic<long long> rows{0};
    std::atomic<int> tablesDone{0};
    std::atomic<int> tables{0};
    // This one goes the other way: the window sets it and the copy's thread reads it.
    std::atomic<bool> stop{false};
    // Guards only the table name, since a string cannot be read while another thread assigns it.
    std::mutex tableLock;
    std::string table;
};

} // namespace

MoveController::MoveController(QObject* parent)
    : QObject(parent)
{
}

MoveController::~MoveController() = default;

// Runs once, on the first run; later runs reuse the dialog, so each signal is connected a single
// time.
void MoveController::setUp()
{
    m_window = std::make_unique<QDialog>();
    m_ui = std::make_unique<Ui::MoveToServer>();
    m_ui->setupUi(m_window.get());
    QPushButton* moveButton = m_ui->buttonBox->button(QDialogButtonBox::Ok);
    moveButton->setText(tr("Move"));
    // Goes to move, not to the dialog's accept, so the dialog closes only when move has succeeded
    // and accepts it itself.
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &MoveController::move);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, m_window.get(), &QDialog::reject);
    connect(m_ui->caFileButton, &QPushButton::clicked, this, &MoveController::chooseCAFile);
    connect(m_ui->encryptConnectionCheckBox, &QCheckBox::stateChanged, this,
            &MoveController::showEncryptionState);
}

// Blocks until the dialog closes and returns true only if the data was moved, in which case prefs
// already holds the new server. prefs must stay alive throughout the call.
bool MoveController::run(QWidget* owner, _TPrefs& prefs)
{
    if (!m_window)
        setUp();
    m_prefs = &prefs;
    m_moved = false;
    // A server to move to is a new one: its name and password are asked for afresh.
    m_ui->serverLineEdit->clear();
    m_ui->userLineEdit->setText(IsPrivateServer(prefs.serverName) ? QString()
                                                                  : QString::fromUtf8(prefs.userName));
    m_ui->passwordLineEdit->clear();
    m_ui->encryptConnectionCheckBox->setChecked(prefs.bEncryptConnection != 0);
    m_ui->caFileLineEdit->setText(QFile::decodeName(prefs.caFile));
    // Called directly because setChecked emits no signal when the box already has that state.
    showEncryptionState();
    m_ui->serverLineEdit->setFocus();
    // The flags are passed along because setParent without them would turn the dialog into a plain
    // child widget inside the owner.
    if (owner != nullptr && owner->isVisible() && m_window->parentWidget() != owner)
        m_window->setParent(owner, m_window->windowFlags());
    m_window->exec();
    // The settings belong to the caller, so the pointer must not outlive this call; move does
    // nothing while it is null.
    m_prefs = nullptr;
    return m_moved;
}

void MoveController::chooseCAFile()
{
    PrefsController::chooseCAFileInto(m_window.get(), m_ui->caFileLineEdit);
}

// Disabling the CA file field does not clear it: its path is still stored in the target settings
// when encryption is off.
void MoveController::showEncryptionState()
{
    const bool on = m_ui->encryptConnectionCheckBox->isChecked();
    m_ui->caFileLabel->setEnabled(on);
    m_ui->caFileLineEdit->setEnabled(on);
    m_ui->caFileButton->setEnabled(on);
}

// Stops at the first problem, shows it and selects the field concerned. On false, target is
// untouched. m_prefs must be set.
bool MoveController::targetFromFields(_TPrefs* target)
{
    const QString server = m_ui->serverLineEdit->text().trimmed();
    const QString caFile = m_ui->caFileLineEdit->text();
    QString problem;
    QLineEdit* field = nullptr;
    std::string addressProblem;
    ServerAddress address;
    for (QLineEdit* text : {m_ui->serverLineEdit, m_ui->userLineEdit, m_ui->passwordLineEdit}) {
        if (!IsSettingsText(text->text())) {
            field = text;
            problem = tr("The settings can only hold ASCII characters.");
            break;
        }
    }
    // A field refused by the loop skips the checks below, so its message is not overwritten.
    if (field != nullptr) {
    } else if (server.isEmpty()) {
        field = m_ui->serverLineEdit;
        problem = tr("Name the MySQL or MariaDB server to move the data to.");
    } else if (!ParseServerAddress(server.toStdString(), address, &addressProblem)) {
        field = m_ui->serverLineEdit;
        problem = tr("The server cannot be used: %1. Write it as host, host:port or [IPv6 "
                     "address]:port.")
                      .arg(QString::fromStdString(addressProblem));
    } else if (QFile::encodeName(caFile).size() >= static_cast<qsizetype>(kPrefsText)
               || (m_ui->encryptConnectionCheckBox->isChecked() && !caFile.isEmpty()
                   && !(QFileInfo(caFile).isFile() && QFileInfo(caFile).isReadable()))) {
        // Reached for a path whose encoded form has kPrefsText bytes or more, even with encryption
        // off, and, with encryption on, for a path that is not a readable file. An empty path
        // passes.
        field = m_ui->caFileLineEdit;
        problem = tr("The CA file cannot be read: %1").arg(caFile);
    }
    if (field != nullptr) {
        platform::runAlert(tr("Move to a Server"), problem, tr("Ok"));
        field->setFocus();
        field->selectAll();
        return false;
    }
    *target = *m_prefs;
    // The target began as a copy of the current settings, so whatever the dialog does not ask for
    // carries over.
    CopySettingsText(target->serverName, server.toLatin1());
    CopySettingsText(target->userName, m_ui->userLineEdit->text().toLatin1());
    CopySettingsText(target->password, m_ui->passwordLineEdit->text().toLatin1());
    target->bEncryptConnection = m_ui->encryptConnectionCheckBox->isChecked() ? 1 : 0;
    CopySettingsText(target->caFile, QFile::encodeName(caFile));
    // The copy is the data: no start on the new server may drop it.
    target->bCreateRevenuesTable = target->bCreateCurrencyTable = 0;
    return true;
}

// The event loop inside copy still delivers events, so this can be called again during a copy; a
// non-null m_progress turns that call away.
void MoveController::move()
{
    if (m_prefs == nullptr || m_progress != nullptr)
        return;
    _TPrefs target{};
    if (!targetFromFields(&target))
        return;
    const QString server = QString::fromUtf8(target.serverName);
    const CopyOutcome outcome = copy(target);
    if (!outcome.ok()) {
        tellFailure(outcome, server);
        return;
    }
    // Only now, with the rows counted equal on both sides, do the settings name the new server.
    const bool fromPrivate = IsPrivateServer(m_prefs->serverName);
    // Like fromPrivate, this has to be read before the assignment below overwrites the old
    // server's name.
    const QString before = QString::fromUtf8(m_prefs->serverName);
    *m_prefs = target;
    writePrefs(m_prefs);
    m_moved = true;
    QString text = movedText(outcome, server);
    if (fromPrivate)
        text += QLatin1Char(' ')
            + tr("Your private database is kept until you delete it: %1")
                  .arg(QFile::decodeName(QByteArray::fromStdString(PrivateServerLocation().dataDir)));
    else
        text += QLatin1Char(' ') + tr("The data on %1 stays there until you delete it.").arg(before);
    platform::runAlert(tr("Moved to %1").arg(server), text, tr("Ok"));
    // Ends the exec in run, which then returns m_moved.
    m_window->accept();
}

QString MoveController::movedText(const CopyOutcome& outcome, const QString& server) const
{
    const QLocale locale;
    // Our database has four tables at the least.
    QString text = tr("Copied %1 tables, %2 rows to %3; the settings now use it.")
                       .arg(locale.toString(qlonglong(outcome.counts.size())),
                            locale.toString(outcome.rows), server);
    if (!outcome.emptyTablesReplaced.empty()) {
        QStringList tables;
        for (const std::string& table : outcome.emptyTablesReplaced)
            tables << QString::fromStdString(table);
        text += QLatin1Char(' ')
            + tr("The empty tables %1 there were made afresh.").arg(tables.join(QStringLiteral(", ")));
    }
    return text;
}

// Opens both databases on the window's thread, then copies on a worker and returns when that has
// ended. Problems come back in the outcome and are not shown here.
CopyOutcome MoveController::copy(const _TPrefs& target)
{
    CopyOutcome outcome;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Database source;
    Database destination;
    const Status there = source.open(*m_prefs, nullptr);
    // The destination is not tried if the source failed. The checks below look at the source
    // first, so its error is the one reported.
    const Status here = there ? destination.open(target, nullptr) : Status();
    QApplication::restoreOverrideCursor();
    if (!there || !here) {
        outcome.problem = !there ? CopyProblem::readFailed : CopyProblem::writeFailed;
        outcome.error = (!there ? there : here).error().text;
        return outcome;
    }

    SharedProgress shared;
    // Called on the copy's thread, so it touches no widget and only leaves values for the timer to
    // pick up. Returning false asks the copy to stop.
    const CopyProgressFn tell = [&shared](const CopyProgress& now) {
        {
            const std::lock_guard<std::mutex> lock(shared.tableLock);
            shared.table = now.table;
        }
        shared.rowsCopied = now.rowsCopied;
        shared.rows = now.rows;
        shared.tablesDone = now.tablesDone;
        shared.tables = now.tables;
        return !shared.stop.load();
    };
    QProgressDialog progress(m_window.get());
    // Marks a copy as running, which move checks.
    m_progress = &progress;
    progress.setWindowTitle(tr("Move to a Server"));
    progress.setLabelText(tr("Connecting…"));
    progress.setCancelButtonText(tr("Stop"));
    // Left on, these two would reset and hide the dialog on reaching 1000, although the copy may
    // not have finished.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setRange(0, 1000);
    progress.setValue(0);
    // Stop only raises the flag. The loop below keeps running until the copy has noticed it and
    // the thread ends.
    connect(&progress, &QProgressDialog::canceled, &progress, [&shared] { shared.stop = true; });

    QEventLoop loop;
    QThread* worker = QThread::create([&] { outcome = CopyDatabase(source, destination, tell); });
    // The loop lives in this thread, so the quit is queued: a copy that finishes before
    // loop.exec() starts still ends the loop.
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer update;
    const QLocale locale;
    connect(&update, &QTimer::timeout, &progress, [&] {
        // Copying the name out keeps the lock short, so the copy's thread does not wait while the
        // label is built.
        std::string table;
        {
            const std::lock_guard<std::mutex> lock(shared.tableLock);
            table = shared.table;
        }
        const long long rows = shared.rows.load();
        const long long copied = shared.rowsCopied.load();
        // Until the first report the table name is empty and the label stays at "Connecting…".
        // Afterwards the current table is the one after those done: with 2 of 4 done it says
        // "table 3 of 4".
        if (shared.stop.load())
            progress.setLabelText(tr("Stopping…"));
        else if (!table.empty())
            progress.setLabelText(tr("Copying %1 (table %2 of %3): %4 of %5 rows")
                                      .arg(QString::fromStdString(table))
                                      .arg(shared.tablesDone.load() + 1)
                                      .arg(shared.tables.load())
                                      .arg(locale.toString(copied), locale.toString(rows)));
        // The bar counts thousandths: 250 of 2000 rows gives 125. Multiplying first matters, as
        // 250 / 2000 in whole numbers is 0, and the test avoids dividing by zero before the total
        // is known or when there are no rows.
        progress.setValue(rows > 0 ? int(copied * 1000 / rows) : 0);
    });
    update.start(100);
    worker->start();
    loop.exec();
    // finished is emitted shortly before the thread has really ended. Waiting makes it right to
    // delete the worker, and to read outcome and drop the locals the thread used by reference.
    worker->wait();
    delete worker;
    update.stop();
    m_progress = nullptr;
    return outcome;
}

// Builds one alert from the kind of problem, then adds that the settings are unchanged and, if the
// target was written to, what must be deleted there.
void MoveController::tellFailure(const CopyOutcome& outcome, const QString& server)
{
    const QLocale locale;
    const QString table = QString::fromStdString(outcome.table);
    const QString error = QString::fromStdString(outcome.error);
    QString title;
    QString text;
    switch (outcome.problem) {
    case CopyProblem::targetHoldsRows: {
        QStringList tables;
        for (const std::string& name : outcome.tablesWithRows)
            tables << QString::fromStdString(name);
        title = tr("%1 already holds revenue data").arg(server);
        text = tr("Its tables %1 hold rows. Nothing was copied. Choose another server, or empty "
                  "these tables there first.")
                   .arg(tables.join(QStringLiteral(", ")));
        break;
    }
    case CopyProblem::sameServer:
        title = tr("%1 is where the data is now").arg(server);
        text = tr("Nothing was copied. Choose another server.");
        break;
    case CopyProblem::readFailed:
        title = tr("The data could not be read");
        // The table name is empty when the failure concerns no single table, as when copy could
        // not open a database.
        text = table.isEmpty() ? error : tr("Table %1: %2").arg(table, error);
        break;
    case CopyProblem::writeFailed:
        title = tr("The copy to %1 failed").arg(server);
        text = table.isEmpty() ? error : tr("Table %1: %2").arg(table, error);
        break;
    case CopyProblem::countsDiffer: {
        long long here = 0;
        long long there = 0;
        // Finds the two counts of the table named in the outcome; both stay 0 if it is not in the
        // list.
        for (const TableCount& count : outcome.counts) {
            if (count.table == outcome.table) {
                here = count.sourceRows;
                there = count.targetRows;
            }
        }
        title = tr("The copy to %1 is not whole").arg(server);
        text = tr("The table %1 holds %2 rows here and %3 there.")
                   .arg(table, locale.toString(here), locale.toString(there));
        break;
    }
    case CopyProblem::stopped:
        // Leaves text empty, which is why the space further down is added only after other text.
        title = tr("The move was stopped");
        break;
    case CopyProblem::none:
        return;
    }
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    text += tr("The settings are unchanged.");
    if (outcome.targetWritten)
        text += QLatin1Char(' ')
            + tr("%1 now holds part of a copy: delete the database %2 there before moving to it "
                 "again.")
                  .arg(server, QString::fromLatin1(kDatabaseName));
    platform::runAlert(title, text, tr("Ok"));
}
