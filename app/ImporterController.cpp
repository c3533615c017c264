// The main window's set-up, its menus and status bar, the settings and exchange-rate actions, shutdown.
#include "ImporterController.h"

#include "AboutController.h"
#include "Alerts.h"
#include "Editor.h"
#include "ConnectionSecurity.h"
#include "ConnectionSecurityText.h"
#include "DropHint.h"
#include "DailyController.h"
#include "ExchangeController.h"
#include "FetchReportsController.h"
#include "FileChooser.h"
#include "Folders.h"
#include "ImportListModel.h"
#include "MiscFunctions.h"
#include "MoveController.h"
#include "PrefsController.h"
#include "PrivateServer.h"
#include "Connection.h"
#include "PeriodPicker.h"
#include "ResultsController.h"
#include "RevenueController.h"
#include "RunPresenter.h"
#include "SetUpController.h"
#include "SQLFunctions.h"
#include "Schema.h"
#include "ServerAddress.h"
#include "Session.h"
#include "SystemLog.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The forms' images live in the app library; a static library drops its resources unless
// something refers to them.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

// Closing the main window ends the application; the other windows only serve it.
class MainWindow : public QMainWindow
{
protected:
    void closeEvent(QCloseEvent* event) override
    {
        QMainWindow::closeEvent(event);
        if (event->isAccepted())
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

} // namespace

ImporterController::ImporterController(QObject* parent)
    : QObject(parent)
{
    initResources();
}

ImporterController::~ImporterController()
{
    // The results window and the exchange panel belong to the main window, which goes first
    // with the members.
    delete resultsCtl;
    resultsCtl = nullptr;
    delete exchangeCtl;
    exchangeCtl = nullptr;
}

void ImporterController::awakeFromNib()
{
    WindowPlacement::install();
    m_window = std::make_unique<MainWindow>();
    m_ui = std::make_unique<Ui::MainWindow>();
    m_ui->setupUi(m_window.get());
    myTv = m_ui->importTableView;
    btnCalculate = m_ui->calculateButton;
    dragHereImg = m_ui->dragHereLabel;
    // The hint lies over the empty list: drops must reach the list beneath it.
    dragHereImg->setAttribute(Qt::WA_TransparentForMouseEvents);

    setUpImportList();
    setUpListKeys();
    connectMenuActions();
    setUpStatusBar();
    setUpResultsWindow();
    setUpRevenueAndExchange();
    m_runPresenter = std::make_unique<RunPresenter>(m_window.get(), Data, myTv, resultsCtl, exchangeCtl);

    initialize();
    // Start-up that stopped early leaves the list as it is: it must say why it takes no files.
    if (!takesFiles())
        reloadMyData();
    updateStatusBar();
    platform::systemLog(QStringLiteral("awakeFromNib OK"));
}

void ImporterController::setUpImportList()
{
    Data = new ImportListModel(this);
    myTv->setModel(Data);
    connect(Data, &ImportListModel::dropped, this, &ImporterController::acceptDrop);

    // The list is a drop target for copies of file names and plain text; it is never a source.
    myTv->setDragDropMode(QAbstractItemView::DropOnly);
    myTv->setDefaultDropAction(Qt::CopyAction);
    myTv->setAcceptDrops(true);
    myTv->viewport()->setAcceptDrops(true);
    // Every drop lands at the end of the list, so no indicator between rows.
    myTv->setDropIndicatorShown(false);

    // The path is what the user reads: it takes the room, cut in the middle when too long.
    QHeaderView* header = myTv->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    myTv->setTextElideMode(Qt::ElideMiddle);
    myTv->setItemDelegate(new ImportListDelegate(myTv));
    // The header sizes these columns before the rows' own header has taken new rows, which it
    // then leaves out: a large report's nine-digit size would show its last digits only. Sized
    // again once the rows are laid out.
    connect(Data, &QAbstractItemModel::rowsInserted, this, [view = myTv] {
        QTimer::singleShot(0, view, [view] {
            for (int column : {ImportListModel::MarkColumn, ImportListModel::SizeColumn, ImportListModel::RowsColumn})
                view->resizeColumnToContents(column);
        });
    });
}

void ImporterController::setUpListKeys()
{
    // Delete, Backspace, Edit ▸ Remove and the list's context menu (also the menu key).
    m_ui->actionRemove->setShortcuts({QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)});
    m_ui->actionRemove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    myTv->addAction(m_ui->actionRemove);
    myTv->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_ui->actionRemove, &QAction::triggered, this, &ImporterController::removeSelectedFiles);
    connect(myTv->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ImporterController::updateRemoveAction);
    // Return in the list starts the run, as the default button would in a dialog.
    auto* calculateKey = new QShortcut(myTv);
    calculateKey->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    calculateKey->setContext(Qt::WidgetShortcut);
    connect(calculateKey, &QShortcut::activated, this, [this] {
        if (btnCalculate->isEnabled())
            btnCalculate->click();
    });
    connect(m_ui->menuOpenRecent, &QMenu::aboutToShow, this, &ImporterController::fillRecentMenu);
    fillRecentMenu();
}

void ImporterController::connectMenuActions()
{
    connect(btnCalculate, &QPushButton::clicked, this, &ImporterController::Calculate);
    connect(m_ui->actionAddReports, &QAction::triggered, this, &ImporterController::addReports);
    connect(m_ui->actionAddFolder, &QAction::triggered, this, &ImporterController::addReportFolder);
    connect(m_ui->actionClearList, &QAction::triggered, this, &ImporterController::clearFileList);
    connect(m_ui->actionCalculate, &QAction::triggered, this, &ImporterController::Calculate);
    connect(m_ui->actionRecalculate, &QAction::triggered, this, &ImporterController::recalculate);
    connect(m_ui->actionConnect, &QAction::triggered, this, &ImporterController::connectToServer);
    connect(m_ui->actionSettings, &QAction::triggered, this, &ImporterController::showPrefs);
    connect(m_ui->actionMoveToServer, &QAction::triggered, this, &ImporterController::moveToServer);
    connect(m_ui->actionQuit, &QAction::triggered, qApp, &QCoreApplication::quit);
    connect(m_ui->actionExchangeRates, &QAction::triggered, this, &ImporterController::showMyWindows);
    connect(m_ui->actionAbout, &QAction::triggered, this, &ImporterController::onAbout);
    connect(m_ui->actionSetUp, &QAction::triggered, this, &ImporterController::showSetUp);
    // The empty list's way in: the same as File ▸ Add Reports… and File ▸ Fetch Reports….
    connect(m_ui->addReportsButton, &QPushButton::clicked, this, &ImporterController::addReports);
    connect(m_ui->fetchReportsButton, &QPushButton::clicked, this, &ImporterController::fetchReports);
    m_fetchCtl = new FetchReportsController(this);
    auto* fetchAction = new QAction(tr("&Fetch Reports…"), m_window.get());
    fetchAction->setObjectName(QStringLiteral("actionFetchReports"));
    m_ui->menuFile->insertAction(m_ui->actionClearList, fetchAction);
    connect(fetchAction, &QAction::triggered, this, &ImporterController::fetchReports);
    connect(m_ui->actionImportPaymentRates, &QAction::triggered, this,
            &ImporterController::importPaymentRates);
    m_ui->actionImportPaymentRates->setVisible(false);
}

void ImporterController::setUpStatusBar()
{
    platform::setAlertOwner(m_window.get());
    m_statusLabel = new QLabel(m_window.get());
    m_statusLabel->setObjectName(QStringLiteral("connectionStatusLabel"));
    m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long server message must not widen the window: it is cut, and whole in the tooltip.
    m_statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_ui->statusBar->addWidget(m_statusLabel, 1);
    // A note shown before the window itself is (a start-up note) would otherwise leave the
    // connection line drawn under it when the window appears: the line steps aside explicitly
    // while a note is up.
    connect(m_ui->statusBar, &QStatusBar::messageChanged, m_statusLabel,
            [label = m_statusLabel](const QString& note) { label->setVisible(note.isEmpty()); });
    // After a failed connect, the ways on beside what the status line says.
    m_statusSetUpButton = new QPushButton(tr("Set Up…"), m_window.get());
    m_statusSetUpButton->setObjectName(QStringLiteral("statusSetUpButton"));
    m_statusSetUpButton->setToolTip(tr("Choose where the revenue is kept, then connect"));
    m_statusSettingsButton = new QPushButton(tr("Settings…"), m_window.get());
    m_statusSettingsButton->setObjectName(QStringLiteral("statusSettingsButton"));
    m_statusSettingsButton->setToolTip(tr("Set the server, then connect"));
    for (QPushButton* button : {m_statusSetUpButton, m_statusSettingsButton}) {
        button->setAutoDefault(false);
        button->hide();
        m_ui->statusBar->addPermanentWidget(button);
    }
    connect(m_statusSetUpButton, &QPushButton::clicked, this,
            [this] { connectAfter(&ImporterController::showSetUp); });
    connect(m_statusSettingsButton, &QPushButton::clicked, this,
            [this] { connectAfter(&ImporterController::showPrefs); });
}

void ImporterController::connectAfter(void (ImporterController::*dialog)())
{
    if (m_calculating)
        return;
    const int tries = m_sessionTries;
    (this->*dialog)();
    // The dialog connects when the server changed; else the server may have come since.
    if (m_sessionTries == tries && !hasConnection() && prefs != nullptr && fout != nullptr
        && !m_calculating)
        openSession(false);
}

void ImporterController::setUpResultsWindow()
{
    resultsCtl = new ResultsController(this);
    resultsCtl->awakeFromNib(m_window.get());
    resultsCtl->rememberOrder();
    // A period's totals are read on this controller's database, priced as the session prices.
    resultsCtl->setPeriodReader([this](const Period& period) -> Result<PeriodTotals> {
        if (!hasConnection())
            return Error{0, tr("Not connected").toStdString()};
        return ReadPeriodTotals(ProcessDatabase(), period, m_sessionPrefs.bPriceByMonth != 0,
                                m_sessionPrefs.baseCurrency);
    });
    // Group by App asks the products which app each is sold in.
    resultsCtl->setGroupsReader([this]() -> Result<AppGroups> {
        if (!hasConnection())
            return Error{0, tr("Not connected").toStdString()};
        return ReadAppGroups(ProcessDatabase());
    });
    // New rates price a period's rows anew; All shows the run's totals as they came.
    connect(this, &ImporterController::revenueChanged, resultsCtl, [this] {
        if (!resultsCtl->periodPicker()->period().all())
            resultsCtl->showPeriod();
    });
    connect(m_ui->actionResults, &QAction::triggered, this, [this] { resultsCtl->showBeside(m_window.get()); });
    connect(m_ui->actionExportResults, &QAction::triggered, resultsCtl, &ResultsController::exportResults);
    connect(m_ui->actionCopy, &QAction::triggered, resultsCtl, &ResultsController::copySelection);
    // The results window has no menu bar of its own: the same commands work there by key.
    resultsCtl->window()->addAction(m_ui->actionCopy);
    resultsCtl->window()->addAction(m_ui->actionExportResults);
    connect(resultsCtl, &ResultsController::hasRowsChanged, m_ui->actionExportResults, &QAction::setEnabled);
    connect(resultsCtl, &ResultsController::hasSelectionChanged, m_ui->actionCopy, &QAction::setEnabled);
    connect(resultsCtl, &ResultsController::hasRowsChanged, m_ui->actionResults, &QAction::setEnabled);
    m_ui->actionExportResults->setEnabled(false);
    m_ui->actionCopy->setEnabled(false);
    m_ui->actionResults->setEnabled(false);
}

void ImporterController::setUpRevenueAndExchange()
{
    m_revenueCtl = new RevenueController(this);
    connect(m_ui->actionRevenue, &QAction::triggered, m_revenueCtl, &RevenueController::showWindow);
    connect(this, &ImporterController::revenueChanged, m_revenueCtl, &RevenueController::refresh);
    m_dailyCtl = new DailyController(this);
    connect(m_ui->actionDaily, &QAction::triggered, m_dailyCtl, &DailyController::showWindow);
    connect(this, &ImporterController::revenueChanged, m_dailyCtl, &DailyController::refresh);

    exchangeCtl = new ExchangeController(this);
    // A panel of the main window: it stays above it and goes with it.
    exchangeCtl->awakeFromNib(m_window.get());
    exchangePanel = exchangeCtl->window();
    connect(exchangeCtl, &ExchangeController::ratesSaved, this, &ImporterController::revenueChanged);
}

QAction* ImporterController::clearListAction() const
{
    return m_ui ? m_ui->actionClearList : nullptr;
}

QAction* ImporterController::removeAction() const
{
    return m_ui ? m_ui->actionRemove : nullptr;
}

QMenu* ImporterController::recentMenu() const
{
    return m_ui ? m_ui->menuOpenRecent : nullptr;
}

void ImporterController::fillRecentMenu()
{
    QMenu* menu = m_ui->menuOpenRecent;
    menu->clear();
    const QStringList paths = recentPaths();
    int number = 0;
    for (const QString& path : paths) {
        ++number;
        // Long paths are cut in the middle: the name and where it lies both stay readable.
        QString shown = menu->fontMetrics().elidedText(path, Qt::ElideMiddle, 480);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(shown) : shown);
        action->setToolTip(path);
        action->setStatusTip(path);
        // A file or folder gone since stays listed, greyed, until it is back or the menu is cleared.
        action->setEnabled(QFileInfo::exists(path) && takesFiles());
        connect(action, &QAction::triggered, this, [this, path] { addPaths({path}); });
    }
    if (!paths.isEmpty())
        menu->addSeparator();
    QAction* clear = menu->addAction(tr("&Clear Menu"));
    clear->setObjectName(QStringLiteral("actionClearRecent"));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        clearRecentPaths();
        fillRecentMenu();
    });
}

void ImporterController::updateRemoveAction()
{
    m_ui->actionRemove->setEnabled(!m_calculating && myTv->selectionModel()->hasSelection());
}

QAction* ImporterController::recalculateAction() const
{
    return m_ui ? m_ui->actionRecalculate : nullptr;
}

QAction* ImporterController::connectAction() const
{
    return m_ui ? m_ui->actionConnect : nullptr;
}

void ImporterController::updateActions()
{
    if (!m_ui)
        return;
    const bool connected = hasConnection();
    m_ui->actionRecalculate->setEnabled(connected && !m_calculating);
    m_ui->actionConnect->setEnabled((!connected || ConnectionLost()) && fout != nullptr);
}

QString ImporterController::connectionStatusText() const
{
    ConnectionSummary summary;
    if (DescribeConnection(&summary) == 1) {
        const std::optional<ConnectionSecurity> security = CurrentConnectionSecurity();
        const bool privateServer = prefs != nullptr && IsPrivateServer(prefs->serverName);
        if (ConnectionLost() && privateServer)
            return tr("Connection to the private database lost: %1 (the next Calculate connects again)")
                .arg(QString::fromUtf8(LastErrorText()));
        if (ConnectionLost())
            return tr("Connection to %1 lost: %2 (the next Calculate connects again)")
                .arg(QString::fromUtf8(summary.host), QString::fromUtf8(LastErrorText()));
        if (privateServer)
            return tr("Connected to the private database \u00B7 %1").arg(QString::fromUtf8(summary.server));
        return tr("Connected to %1 as %2 \u00B7 %3")
                   .arg(QString::fromUtf8(summary.host), QString::fromUtf8(summary.user),
                        QString::fromUtf8(summary.server))
            + (security ? securitySuffixText(*security) : QString());
    }
    // What failed says by itself that there is no connection.
    if (!m_connectProblem.isEmpty())
        return m_connectProblem;
    return tr("Not connected: %1")
        .arg(m_connectError.isEmpty() ? tr("start-up did not reach the server") : m_connectError);
}

bool ImporterController::hasConnection() const
{
    ConnectionSummary summary;
    return DescribeConnection(&summary) == 1;
}

void ImporterController::openSQLLog(const QString& path)
{
    if (platform::openInTextEditor(path))
        return;
    if (m_ui)
        m_ui->statusBar->showMessage(tr("No application opens the SQL log: it is %1").arg(path));
}

void ImporterController::updateStatusBar()
{
    if (m_statusLabel == nullptr)
        return;
    QString text = connectionStatusText();
    if (!m_stopReason.isEmpty())
        text += QStringLiteral(" \u2014 ") + m_stopReason;
    m_statusLabel->setText(text);
    const bool failed = !hasConnection() && m_connectFailure != ConnectFailure::None;
    // What failed in the line; what to do, and the server's own words, in the tooltip.
    QString tip = text;
    if (failed && !m_connectAdvice.isEmpty())
        tip = m_connectAdvice;
    if (failed && !m_connectError.isEmpty())
        tip += QStringLiteral("\n\n") + m_connectError;
    m_statusLabel->setToolTip(tip);
    m_statusSetUpButton->setVisible(failed && fout != nullptr);
    m_statusSettingsButton->setVisible(failed && fout != nullptr);
    updateActions();
}

void ImporterController::reloadMyData()
{
    if (myTv == nullptr || Data == nullptr)
        return;
    myTv->viewport()->update();
    const bool empty = Data->rowCount() == 0;
    if (empty)
        myTv->clearSelection();
    else
        myTv->selectionModel()->setCurrentIndex(Data->index(0, 0), QItemSelectionModel::ClearAndSelect
                                                                       | QItemSelectionModel::Rows);
    const bool canCalculate = !empty && hasConnection();
    btnCalculate->setEnabled(canCalculate);
    m_ui->actionCalculate->setEnabled(canCalculate);
    m_ui->actionClearList->setEnabled(!empty);
    updateRemoveAction();
    // A list that takes no files does not invite drops: it says why instead.
    if (!takesFiles() && !m_stopReason.isEmpty()) {
        dragHereImg->setIconShown(false);
        dragHereImg->setWordWrap(true);
        dragHereImg->setText(m_stopReason);
        // Wrapped to a few long lines, not a narrow column in the middle of the list.
        dragHereImg->setMinimumWidth(440);
        dragHereImg->show();
        m_ui->addReportsButton->hide();
        m_ui->fetchReportsButton->hide();
    } else {
        dragHereImg->setIconShown(true);
        // Short: on one line, under the icon.
        dragHereImg->setWordWrap(false);
        dragHereImg->setText(tr("Drop report files here"));
        dragHereImg->setMinimumWidth(0);
        dragHereImg->setVisible(empty);
        m_ui->addReportsButton->setVisible(empty);
        m_ui->fetchReportsButton->setVisible(empty);
    }
}

void ImporterController::FillExchangeTableview()
{
    exchangeCtl->FillExchangeTableview();
}

void ImporterController::addOtherCurrencyRows()
{
    exchangeCtl->addOtherCurrencyRows();
}

void ImporterController::importPaymentRates()
{
    const QString path = platform::chooseFileToOpen(
        m_window.get(), tr("Import Payment Rates"), QDir::homePath(),
        tr("Payment rates (*.csv *.txt);;All files (*)"));
    // What was stored is said where the user is: in the status bar, and under the rates.
    if (!path.isEmpty() && exchangeCtl->importPaymentRates(path))
        m_ui->statusBar->showMessage(exchangeCtl->paymentRatesStored());
}

void ImporterController::showPrefs()
{
    if (!prefsCtl)
        prefsCtl = std::make_unique<PrefsController>();
    prefsCtl->setOwner(m_window.get());
    const _TPrefs before = prefs != nullptr ? *prefs : _TPrefs{};
    prefsCtl->myShow();
    reconnectWhenServerChanged(before);
}

// A changed server, user, password or encryption is tried at once, not at the next start.
// Start-up asking after a failed connect connects again itself.
void ImporterController::reconnectWhenServerChanged(const _TPrefs& before)
{
    if (prefs == nullptr || fout == nullptr || m_calculating || m_askingAtStart)
        return;
    const auto same = [](const char* a, const char* b) { return std::strcmp(a, b) == 0; };
    if (!same(before.serverName, prefs->serverName) || !same(before.userName, prefs->userName)
        || !same(before.password, prefs->password) || before.bEncryptConnection != prefs->bEncryptConnection
        || !same(before.caFile, prefs->caFile))
        openSession(false);
}

SetUpController* ImporterController::setUpAssistant()
{
    if (!prefsCtl)
        prefsCtl = std::make_unique<PrefsController>();
    if (!m_setUpCtl)
        m_setUpCtl = std::make_unique<SetUpController>(prefsCtl.get());
    m_setUpCtl->setOwner(m_window.get());
    return m_setUpCtl.get();
}

void ImporterController::showSetUp()
{
    if (prefs == nullptr || m_calculating)
        return;
    const _TPrefs before = *prefs;
    switch (setUpAssistant()->myShow(prefs, false)) {
    case SetUpController::Choice::Cancel:
        return;
    case SetUpController::Choice::ByHand:
        showPrefs();
        return;
    case SetUpController::Choice::Start:
        break;
    }
    reconnectWhenServerChanged(before);
    // Pricing by month needs its tables, which are made at start.
    if (before.bPriceByMonth != prefs->bPriceByMonth
        || (prefs->bPriceByMonth && std::strcmp(before.baseCurrency, prefs->baseCurrency) != 0))
        m_ui->statusBar->showMessage(tr("Pricing by month takes effect at the next start."));
    if (m_setUpCtl->fetchEcbRatesChosen() && hasConnection() && takesFiles())
        exchangeCtl->fetchEcbRates();
}

void ImporterController::showMyWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != exchangePanel)
            window->raise();
    }
    if (exchangePanel != nullptr) {
        // The first time, over the middle of the main window rather than wherever it falls.
        if (!m_exchangePlaced && m_window->isVisible()) {
            QRect frame(QPoint(), exchangePanel->size());
            frame.moveCenter(m_window->frameGeometry().center());
            if (QScreen* screen = m_window->screen()) {
                const QRect available = screen->availableGeometry();
                frame.moveLeft(qBound(available.left(), frame.left(), available.right() + 1 - frame.width()));
                frame.moveTop(qBound(available.top(), frame.top(), available.bottom() + 1 - frame.height()));
            }
            exchangePanel->move(frame.topLeft());
            m_exchangePlaced = true;
        }
        exchangePanel->show();
        exchangePanel->raise();
        exchangePanel->activateWindow();
    }
}

void ImporterController::saveCurrencyInDB()
{
    exchangeCtl->saveCurrencyInDB();
}

void ImporterController::applicationWillTerminate()
{
    platform::systemLog(QStringLiteral("QUIT"));
    Disconnect();
    shutDownSQLLog();
    // Stopped when no other program of ours uses it.
    ReleasePrivateServer();
}
