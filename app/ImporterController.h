#pragma once

#include "ConnectProblem.h"
#include "Prefs.h"
#include "ProductUnits.h"
#include "Schema.h"
#include "Totals.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QProgressDialog;
class QMainWindow;
class QPushButton;
class QTableView;
class QWidget;

class AboutController;
class DropHint;
class DailyController;
class ExchangeController;
class FetchReportsController;
class ImportListModel;
class MoveController;
class PrefsController;
class ResultsController;
class RevenueController;
class RunPresenter;
class SetUpController;
namespace Ui {
class MainWindow;
}

// The file-system service the import list uses to test and list dropped paths.
class FileManager
{
public:
    static FileManager* defaultManager();
    // Calls onFile(path, size in bytes or -1) for every report file at or under path.
    // False when the path does not exist.
    bool forEachReportFile(const QString& path,
                           const std::function<void(const QString& path, qint64 size)>& onFile) const;
};

// The main window: the import list, the Calculate run, start-up and shutdown, and the
// actions of the menu bar. It sets up the main window, the exchange-rate panel and the
// results window at start; the settings dialog and the about panel on first use.
class ImporterController : public QObject
{
    Q_OBJECT

public:
    explicit ImporterController(QObject* parent = nullptr);
    ~ImporterController() override;

    // Sets up the windows and runs start-up; returns once start-up is over. The windows are
    // not shown: main shows the main window afterwards.
    void awakeFromNib();
    bool initialize();
    // The SQL log's path into a 256-byte buffer.
    static void buildFileName(char* buffer);
    // Closes the process's SQL log whole (shutdown, a stop signal during start-up); fout is
    // null afterwards.
    static void shutDownSQLLog();
    void reloadMyData();

    void AddRow(const QString& path);
    void ClearTableView();
    void FillResult();
    // Shows totals already read in the results window.
    void showTotals(const TotalsTable& totals, const std::optional<ProductUnits>& units = std::nullopt);
    // The exchange panel's: see ExchangeController.
    void FillExchangeTableview();
    void addOtherCurrencyRows();

    QMainWindow* mainWindow() const { return m_window.get(); }
    QWidget* exchangePanelWindow() const { return exchangePanel; }
    ImportListModel* importList() const { return Data; }
    ExchangeController* exchangeController() const { return exchangeCtl; }
    ResultsController* resultsController() const { return resultsCtl; }
    RevenueController* revenueController() const { return m_revenueCtl; }
    DailyController* dailyController() const { return m_dailyCtl; }
    PrefsController* prefsController() const { return prefsCtl.get(); }
    // The set-up assistant; null until it was first needed.
    SetUpController* setUpController() const { return m_setUpCtl.get(); }
    FetchReportsController* fetchReportsController() const { return m_fetchCtl; }
    AboutController* aboutController() const { return aboutPanelCtl.get(); }
    // File ▸ Move to a Server…'s dialog, null before its first use.
    MoveController* moveController() const { return m_moveCtl.get(); }
    QPushButton* calculateButton() const { return btnCalculate; }
    DropHint* dropHint() const { return dragHereImg; }
    QTableView* listView() const { return myTv; }
    bool takesFiles() const { return fManager != nullptr; }
    bool calculating() const { return m_calculating; }
    // The progress dialog of the run under way, if it shows.
    QProgressDialog* progressDialog() const;
    QLabel* statusLabel() const { return m_statusLabel; }
    QAction* clearListAction() const;
    QAction* removeAction() const;
    // File ▸ Open Recent: the files and folders last added, then Clear Menu.
    QMenu* recentMenu() const;
    QAction* recalculateAction() const;
    QAction* connectAction() const;

    // The status bar's account of the connection: "Connected to HOST as USER · MariaDB 10.11.6"
    // or "Not connected: WHY"; after a failed connect what failed in plain words ("No MySQL or
    // MariaDB server answers at localhost."), the advice and the server's reason then in the
    // tooltip and the ways on as buttons beside it. Everything the status line says about the server is added here.
    QString connectionStatusText() const;
    // What the last failed connect means and, in plain words, what the user can do; None and
    // empty while connected or before a connect was tried.
    ConnectFailure connectFailure() const { return m_connectFailure; }
    QString connectAdvice() const { return m_connectAdvice; }
    // In plain words what failed in a connect to the settings' server, and what the user can do
    // ("No MySQL or MariaDB server answers at localhost. Use a private database, or set a server
    // in Settings."); problem (when given) takes the first sentence alone. Empty for None.
    static QString adviceFor(ConnectFailure failure, const _TPrefs& settings,
                             QString* problem = nullptr);
    // Whether Calculate has a database to work with; false when start-up never connected.
    bool hasConnection() const;
    // Why start-up stopped before the list could take files; empty when it did not.
    QString startupStopReason() const { return m_stopReason; }

    // Asks the user for report files (folder false) or one folder (folder true); empty when
    // cancelled. Tests set their own; nullptr restores the file dialog.
    using ReportChooser = std::function<QStringList(QWidget* parent, bool folder)>;
    void setReportChooser(ReportChooser chooser) { m_reportChooser = std::move(chooser); }

signals:
    // The revenue rows or the rates changed: after every Calculate run and every Save of rates.
    void revenueChanged();

public slots:
    void showPrefs();
    // Help ▸ Set Up…: where the revenue is kept and how reports are imported; a changed server
    // is connected to at once, as after Settings. While start-up asks after a failed connect,
    // both only change the settings: start-up then connects again itself.
    void showSetUp();
    void showMyWindows();
    void saveCurrencyInDB();
    void onAbout();
    // File ▸ Import Payment Rates…: a chosen file of payment rates into the month rates.
    void importPaymentRates();
    void clearFileList();
    // Takes the selected files off the list (Delete, Backspace, Edit ▸ Remove, the list's menu).
    void removeSelectedFiles();
    // Lists the files and folders (dropped, chosen, given on the command line) and keeps them
    // in File ▸ Open Recent.
    void addPaths(const QStringList& paths);
    void Calculate();
    // File ▸ Recalculate: prices the stored rows and shows the totals, importing nothing.
    void recalculate();
    // File ▸ Connect: connects with the settings as they are now.
    void connectToServer();
    // File ▸ Move to a Server…: copies the database to another server, then connects to it.
    void moveToServer();
    void addReports(); // File > Add Reports…
    void addReportFolder(); // File > Add Folder…
    // File > Fetch Reports…: the reports fetched are imported in a Calculate run, those imported
    // before skipped.
    void fetchReports();
    // A drop on the list: the local file names it carried, none for plain text.
    void acceptDrop(const QStringList& paths);
    // Shutdown: the connection is given up and the SQL log closed.
    void applicationWillTerminate();

private:
    // awakeFromNib's steps, in its order.
    void setUpImportList();
    void setUpListKeys();
    void connectMenuActions();
    void setUpStatusBar();
    void setUpResultsWindow();
    void setUpRevenueAndExchange();
    // Opens the process's SQL log at path, emptied; fout borrows it. False when it cannot.
    static bool openSQLLogFile(const char* path);
    // Why a file named on its own is not listed ("notes.tsv: not a report file (not .txt or
    // .txt.gz)"); empty when it is listed.
    QString notListedReason(const QString& path) const;
    void updateStatusBar();
    // After a connect that failed: its meaning and advice, kept for the status bar.
    void noteConnectFailure(const _TPrefs& settings);
    // Runs the Set Up… or Settings… dialog from the status bar, then connects again unless the
    // dialog already did.
    void connectAfter(void (ImporterController::*dialog)());
    // The start-up's alert after a failed connect (text: "err:\n…"): true to connect again
    // after Set Up… or Settings…, false to go on without (Ok); No ends the process.
    bool askAfterFailedStart(const QString& text);
    void fillRecentMenu();
    void updateRemoveAction();
    // Opens the SQL log after a run; says in the status bar where it is when nothing opens it.
    void openSQLLog(const QString& path);
    // Lists what the file dialog (or the test's chooser) picked: report files, or one folder.
    void addChosenReports(bool folder);
    // Before a run: connects again when the connection was lost; false (the user told) when
    // that fails.
    bool ensureConnection();
    // Connects with the settings and prepares the tables and rates; at start-up with the
    // start-up's alerts. True when connected.
    bool openSession(bool atStartUp);
    // The end of start-up once connected (or given up): the panel, the list taking files.
    void finishStartUp();
    // After Settings or the assistant: a changed server, user, password or encryption is tried
    // at once, not at the next start.
    void reconnectWhenServerChanged(const _TPrefs& before);
    SetUpController* setUpAssistant();
    // The question before the "create afresh" switches drop tables that hold rows.
    bool askToDrop(const DropOutcome& toDrop);
    // Offers once to convert amounts kept in FLOAT columns to decimals; a "Not now" is
    // remembered for the server and user in the window state file.
    void offerMoneyConversion(const _TPrefs& settings);
    // Imports the list, or (asked first when a listed file was imported this session) only
    // prices; the end of a run either way. rows: the rows of the list to import; empty: all.
    void runCalculate(bool importFiles, const QList<int>& rows = {});
    // Calculate and Recalculate follow the connection and the list.
    void updateActions();

    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<Ui::MainWindow> m_ui;

    QTableView* myTv = nullptr;
    QPushButton* btnCalculate = nullptr;
    ImportListModel* Data = nullptr; // owned through QObject parenthood
    const FileManager* fManager = nullptr;
    std::unique_ptr<PrefsController> prefsCtl;
    std::unique_ptr<AboutController> aboutPanelCtl;
    std::unique_ptr<MoveController> m_moveCtl;
    std::unique_ptr<SetUpController> m_setUpCtl;
    _TPrefs* prefs = nullptr;
    // The settings the session started with: pricing by month and its base hold until the
    // next start, because the tables they need are made at start.
    _TPrefs m_sessionPrefs{};
    QWidget* exchangePanel = nullptr;
    DropHint* dragHereImg = nullptr;
    ExchangeController* exchangeCtl = nullptr;
    ResultsController* resultsCtl = nullptr;
    RevenueController* m_revenueCtl = nullptr;
    DailyController* m_dailyCtl = nullptr;
    FetchReportsController* m_fetchCtl = nullptr;
    bool m_guardThisRun = false; // the re-import guard on for this run, whatever the settings
    ReportChooser m_reportChooser;
    bool m_calculating = false; // the list holds still during a run
    std::unique_ptr<RunPresenter> m_runPresenter; // progress, marks, totals and alerts of a run
    QLabel* m_statusLabel = nullptr;
    bool m_exchangePlaced = false;
    QString m_connectError; // the server's reason when start-up could not connect
    ConnectFailure m_connectFailure = ConnectFailure::None;
    QString m_connectAdvice;
    QString m_connectProblem; // the advice's first sentence: what failed
    int m_sessionTries = 0;      // connects tried by openSession
    bool m_askingAtStart = false; // start-up's alert after a failed connect is up
    QPushButton* m_statusSetUpButton = nullptr;
    QPushButton* m_statusSettingsButton = nullptr;
    // The "create afresh" switches have had their start: later connections leave the tables.
    bool m_switchesActed = false;
    bool m_moneyConversionOffered = false;
    QString m_stopReason;
};

// The SQL log stream: opened by start-up, closed at shutdown. Borrowed from the process's one
// SQLLog, which owns the file; null while no log is open.
extern FILE* fout;
