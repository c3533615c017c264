// Start-up, shutdown, the settings and exchange-rate actions.
#include "ImporterController.h"

#include "AboutController.h"
#include "Alerts.h"
#include "ExchangeController.h"
#include "Folders.h"
#include "ImportListModel.h"
#include "MiscFunctions.h"
#include "PrefsController.h"
#include "ResultsController.h"
#include "SQLFunctions.h"
#include "SystemLog.h"
#include "ui_ExchangeRates.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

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

} // namespace

ImporterController::ImporterController(QObject* parent)
    : QObject(parent)
{
    initResources();
}

ImporterController::~ImporterController() = default;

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

    resultsCtl = new ResultsController(this);
    resultsCtl->awakeFromNib();

    exchangeCtl = new ExchangeController(this);
    // A panel of the main window: it stays above it and goes with it.
    m_exchangeWindow = std::make_unique<QWidget>(m_window.get(), Qt::Window);
    m_exchangeUi = std::make_unique<Ui::ExchangeRates>();
    m_exchangeUi->setupUi(m_exchangeWindow.get());
    exchangePanel = m_exchangeWindow.get();
    exchangeCtl->awakeFromNib(m_exchangeUi->exchangeTableView, m_exchangeUi->messageLabel,
                              m_exchangeUi->saveButton);
    connect(m_exchangeUi->saveButton, &QPushButton::clicked, this,
            &ImporterController::saveCurrencyInDB);

    initialize();
    platform::systemLog(QStringLiteral("awakeFromNib OK"));
}

bool ImporterController::initialize()
{
    btnCalculate->setEnabled(false);
    m_ui->actionCalculate->setEnabled(false);

    prefsCtl = std::make_unique<PrefsController>();
    prefs = prefsCtl->initialize();

    if (prefs->bFirstRun) {
        platform::runAlert(QStringLiteral("First Run"), QStringLiteral("Please verify setting"),
                           QStringLiteral("Ok"));
        prefsCtl->myShow();
    }

    // Every launch starts an empty log.
    char path[kLogPathBuffer];
    buildFileName(path);
    fout = path[0] != '\0' ? std::fopen(path, "wb") : nullptr;
    if (fout == nullptr) {
        platform::systemLog(QStringLiteral("output not open"));
        return false;
    }

    char errText[kErrorTextBuffer] = "";
    if (!Connect(prefs, fout, errText)) {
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

    if (prefs->bCreateCurrencyTable && !FillCurrencyTable()) {
        platform::systemLog(QStringLiteral("cannot fill Currency Table"));
        if (!platform::runAlert(QStringLiteral("Warning:"),
                                QStringLiteral("cannot fill Currency Table: go on?"),
                                QStringLiteral("Ok"), QStringLiteral("No")))
            return false;
    }

    FillExchangeTableview();
    fManager = FileManager::defaultManager();
    reloadMyData();
    platform::systemLog(QStringLiteral("init ok"));
    return true;
}

void ImporterController::buildFileName(char* buffer)
{
    const QByteArray folder = platform::documentsFolder().toUtf8();
    const int length = std::snprintf(buffer, kLogPathBuffer, "%s/%s", folder.constData(), "itunes.sql");
    // A cut path would name another file: leave no path at all, so that nothing is opened.
    if (length < 0 || static_cast<std::size_t>(length) >= kLogPathBuffer)
        buffer[0] = '\0';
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
    btnCalculate->setEnabled(!empty);
    m_ui->actionCalculate->setEnabled(!empty);
    dragHereImg->setPixmap(empty ? QPixmap(kDragHereImage) : QPixmap());
}

void ImporterController::FillExchangeTableview()
{
    double rates[5] = {};
    getCurrenciesfromDB(&rates[0], &rates[1], &rates[2], &rates[3], &rates[4]);
    const char* const codes[5] = {"AUD", "CAD", "EUR", "JPY", "GBP"};
    for (int i = 0; i < 5; ++i) {
        const QByteArray url = ExchangeController::quoteUrl(QLatin1String(codes[i])).toLatin1();
        exchangeCtl->AddRow(codes[i], rates[i], url.constData());
    }
    addOtherCurrencyRows();
}

void ImporterController::addOtherCurrencyRows()
{
    std::vector<CurrencyRate> others;
    getOtherCurrenciesfromDB(&others);
    for (const CurrencyRate& other : others) {
        const QString code = QString::fromLatin1(other.code);
        bool listed = false;
        for (int row = 0; row < exchangeCtl->rowCount() && !listed; ++row)
            listed = exchangeCtl->cell(row, 0) == code;
        if (!listed)
            exchangeCtl->AddRow(other.code.c_str(), other.rate,
                                ExchangeController::quoteUrl(code).toLatin1().constData());
    }
}

void ImporterController::showPrefs()
{
    if (!prefsCtl)
        prefsCtl = std::make_unique<PrefsController>();
    prefsCtl->myShow();
}

void ImporterController::showMyWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != exchangePanel)
            window->raise();
    }
    if (exchangePanel != nullptr) {
        exchangePanel->show();
        exchangePanel->raise();
        exchangePanel->activateWindow();
    }
}

void ImporterController::saveCurrencyInDB()
{
    const double aud = exchangeCtl->floatForCurrency("AUD");
    const double cad = exchangeCtl->floatForCurrency("CAD");
    const double eur = exchangeCtl->floatForCurrency("EUR");
    const double jpy = exchangeCtl->floatForCurrency("JPY");
    const double gbp = exchangeCtl->floatForCurrency("GBP");
    UpdateCurrencies(aud, cad, eur, jpy, gbp);
    // The rows after the five: each currency's rate updated, or inserted when it has none.
    for (int row = 0; row < exchangeCtl->rowCount(); ++row) {
        const QByteArray code = exchangeCtl->cell(row, 0).toLatin1();
        if (!QByteArrayList{"AUD", "CAD", "EUR", "JPY", "GBP", "USD"}.contains(code))
            SaveCurrencyRate(code.constData(), exchangeCtl->floatForCurrency(code.constData()));
    }
    exchangeCtl->setVisibleBtnsAndMsg(false);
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
