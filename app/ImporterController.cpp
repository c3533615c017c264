// Start-up, shutdown, the settings and exchange-rate actions.
#include "ImporterController.h"

#include "AboutController.h"
#include "Alerts.h"
#include "Editor.h"
#include "ConnectionSecurity.h"
#include "ExchangeController.h"
#include "FetchReportsController.h"
#include "FileChooser.h"
#include "Folders.h"
#include "ImportListModel.h"
#include "MiscFunctions.h"
#include "PrefsController.h"
#include "ResultsController.h"
#include "RevenueController.h"
#include "SQLFunctions.h"
#include "Session.h"
#include "SystemLog.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

FILE* fout = nullptr;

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

const QString kDragHereImage = QStringLiteral(":/dragHere.png");

// The core words its connect failure for the log and standard output; the status bar wants
// the server's reason alone.
QString connectReason(const char* errText)
{
    QString text = QString::fromUtf8(errText).trimmed();
    const QString prefix = QStringLiteral("Failed to connect to database: Error: ");
    if (text.startsWith(prefix))
        text = text.mid(prefix.size());
    return text;
}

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
    m_window = std::make_unique<MainWindow>();
    m_ui = std::make_unique<Ui::MainWindow>();
    m_ui->setupUi(m_window.get());
    myTv = m_ui->importTableView;
    btnCalculate = m_ui->calculateButton;
    dragHereImg = m_ui->dragHereLabel;
    // The image lies over the empty list: drops must reach the list beneath it.
    dragHereImg->setAttribute(Qt::WA_TransparentForMouseEvents);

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

    connect(btnCalculate, &QPushButton::clicked, this, &ImporterController::Calculate);
    connect(m_ui->actionAddReports, &QAction::triggered, this, &ImporterController::addReports);
    connect(m_ui->actionAddFolder, &QAction::triggered, this, &ImporterController::addReportFolder);
    connect(m_ui->actionClearList, &QAction::triggered, this, &ImporterController::clearFileList);
    connect(m_ui->actionCalculate, &QAction::triggered, this, &ImporterController::Calculate);
    connect(m_ui->actionSettings, &QAction::triggered, this, &ImporterController::showPrefs);
    connect(m_ui->actionQuit, &QAction::triggered, qApp, &QCoreApplication::quit);
    connect(m_ui->actionExchangeRates, &QAction::triggered, this, &ImporterController::showMyWindows);
    connect(m_ui->actionAbout, &QAction::triggered, this, &ImporterController::onAbout);
    fetchCtl = new FetchReportsController(this);
    auto* fetchAction = new QAction(tr("&Fetch Reports…"), m_window.get());
    fetchAction->setObjectName(QStringLiteral("actionFetchReports"));
    m_ui->menuFile->insertAction(m_ui->actionClearList, fetchAction);
    connect(fetchAction, &QAction::triggered, this, &ImporterController::fetchReports);
    connect(m_ui->actionImportPaymentRates, &QAction::triggered, this,
            &ImporterController::importPaymentRates);
    m_ui->actionImportPaymentRates->setVisible(false);

    platform::setAlertOwner(m_window.get());
    m_statusLabel = new QLabel(m_window.get());
    m_statusLabel->setObjectName(QStringLiteral("connectionStatusLabel"));
    m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long server message must not widen the window: it is cut, and whole in the tooltip.
    m_statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_ui->statusBar->addWidget(m_statusLabel, 1);
    dragHereImg->setWordWrap(true);

    resultsCtl = new ResultsController(this);
    resultsCtl->awakeFromNib(m_window.get());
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

    revenueCtl = new RevenueController(this);
    connect(m_ui->actionRevenue, &QAction::triggered, revenueCtl, &RevenueController::showWindow);
    connect(this, &ImporterController::revenueChanged, revenueCtl, &RevenueController::refresh);

    exchangeCtl = new ExchangeController(this);
    // A panel of the main window: it stays above it and goes with it.
    exchangeCtl->awakeFromNib(m_window.get());
    exchangePanel = exchangeCtl->window();
    connect(exchangeCtl, &ExchangeController::ratesSaved, this, &ImporterController::revenueChanged);

    initialize();
    // Start-up that stopped early leaves the list as it is: it must say why it takes no files.
    if (!takesFiles())
        reloadMyData();
    updateStatusBar();
    platform::systemLog(QStringLiteral("awakeFromNib OK"));
}

QAction* ImporterController::clearListAction() const
{
    return m_ui ? m_ui->actionClearList : nullptr;
}

QString ImporterController::connectionStatusText() const
{
    ConnectionSummary summary;
    if (DescribeConnection(&summary) == 1) {
        if (ConnectionLost())
            return tr("Connection to %1 lost: %2 (the next Calculate connects again)")
                .arg(QString::fromUtf8(summary.host), QString::fromUtf8(LastErrorText()));
        return tr("Connected to %1 as %2 \u00B7 %3")
                   .arg(QString::fromUtf8(summary.host), QString::fromUtf8(summary.user),
                        QString::fromUtf8(summary.server))
            + QString::fromStdString(ConnectionStatusSuffix());
    }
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
    m_statusLabel->setToolTip(text);
}

bool ImporterController::initialize()
{
    btnCalculate->setEnabled(false);
    m_ui->actionCalculate->setEnabled(false);

    prefsCtl = std::make_unique<PrefsController>();
    prefsCtl->setOwner(m_window.get());
    prefs = prefsCtl->initialize();

    if (prefs->bFirstRun) {
        platform::runAlert(QStringLiteral("First Run"), QStringLiteral("Please verify setting"),
                           QStringLiteral("Ok"), {}, platform::AlertKind::Information);
        prefsCtl->myShow();
    }

    // Every launch starts an empty log.
    char path[kLogPathBuffer];
    buildFileName(path);
    fout = OpenSQLLog(path).release();
    if (fout == nullptr) {
        platform::systemLog(QStringLiteral("output not open"));
        m_connectError = tr("no connection was tried");
        m_stopReason = path[0] != '\0'
            ? tr("Start-up stopped: the SQL log %1 could not be opened.").arg(QFile::decodeName(path))
            : tr("Start-up stopped: the Documents folder's path is too long for the SQL log.");
        return false;
    }

    char errText[kErrorTextBuffer] = "";
    sessionPrefs = *prefs;
    if (!StartSession(*prefs, fout, errText)) {
        m_connectError = connectReason(errText);
        const QString text = QStringLiteral("err:\n") + QString::fromUtf8(errText);
        platform::systemLog(text);
        if (!platform::runAlert(QStringLiteral("Warning:DB not open: Proceed anyway?"), text,
                                QStringLiteral("Ok"), QStringLiteral("No"))) {
            // The process ends here, without the shutdown steps; what standard output holds
            // (the connect failure) still goes out.
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }

    if (!PrepareRates(*prefs)) {
        platform::systemLog(QStringLiteral("cannot fill Currency Table"));
        if (!platform::runAlert(QStringLiteral("Warning:"),
                                QStringLiteral("cannot fill Currency Table: go on?"),
                                QStringLiteral("Ok"), QStringLiteral("No"))) {
            m_stopReason = tr("Start-up stopped: the currency table could not be filled.");
            return false;
        }
    }

    const QString base = sessionPrefs.bPriceByMonth ? QString::fromLatin1(sessionPrefs.baseCurrency)
                                                    : QString();
    exchangeCtl->setMonthlyPricing(base, QUrl(QString::fromLatin1(sessionPrefs.ecbRatesUrl)));
    revenueCtl->setMonthlyPricing(base);
    m_ui->actionImportPaymentRates->setVisible(!base.isEmpty());
    FillExchangeTableview();
    fManager = FileManager::defaultManager();
    reloadMyData();
    platform::systemLog(QStringLiteral("init ok"));
    return true;
}

void ImporterController::buildFileName(char* buffer)
{
    // Empty when too long: a cut path would name another file, so nothing is opened.
    const std::string path = SQLLogPath(QFile::encodeName(platform::documentsFolder()).toStdString());
    std::snprintf(buffer, kLogPathBuffer, "%s", path.c_str());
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
    // A list that takes no files does not invite drops: it says why instead.
    if (!takesFiles() && !m_stopReason.isEmpty()) {
        dragHereImg->setPixmap(QPixmap());
        dragHereImg->setText(m_stopReason);
        // Wrapped to a few long lines, not a narrow column in the middle of the list.
        dragHereImg->setMinimumWidth(440);
    } else {
        dragHereImg->setText(QString());
        dragHereImg->setMinimumWidth(0);
        dragHereImg->setPixmap(empty ? QPixmap(kDragHereImage) : QPixmap());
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
    if (!path.isEmpty())
        exchangeCtl->importPaymentRates(path);
}

void ImporterController::showPrefs()
{
    if (!prefsCtl)
        prefsCtl = std::make_unique<PrefsController>();
    prefsCtl->setOwner(m_window.get());
    prefsCtl->myShow();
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
    if (fout != nullptr) {
        std::fclose(fout);
        fout = nullptr;
    }
}
