// Start-up, the connection and the SQL log: the session of the main window.
#include "ImporterController.h"

#include "Alerts.h"
#include "DailyController.h"
#include "ExchangeController.h"
#include "Folders.h"
#include "MoveController.h"
#include "PrefsController.h"
#include "RevenueController.h"
#include "SQLFunctions.h"
#include "SQLLog.h"
#include "SetUpController.h"
#include "Schema.h"
#include "ServerAddress.h"
#include "Session.h"
#include "SystemLog.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QFile>
#include <QLocale>
#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

FILE* fout = nullptr;

namespace {

// The process's SQL log: its one owner, which fout borrows from. It outlives every controller,
// since the connection keeps logging to it until the next connect.
SQLLog& applicationSQLLog()
{
    static SQLLog log;
    return log;
}

// How long a note of start-up stays in the status bar.
constexpr int kNoteMs = 15000;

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

bool ImporterController::openSQLLogFile(const char* path)
{
    const Status opened = applicationSQLLog().open(path);
    fout = applicationSQLLog().stream();
    return opened.ok();
}

void ImporterController::shutDownSQLLog()
{
    fout = nullptr;
    applicationSQLLog().close();
}

bool ImporterController::initialize()
{
    btnCalculate->setEnabled(false);
    m_ui->actionCalculate->setEnabled(false);
    m_ui->actionRecalculate->setEnabled(false);

    prefsCtl = std::make_unique<PrefsController>();
    prefsCtl->setOwner(m_window.get());
    prefs = prefsCtl->initialize();

    bool fetchEcbRates = false;
    if (prefs->bFirstRun) {
        platform::runAlert(tr("First Run"), tr("Please verify setting"), tr("Ok"), {},
                           platform::AlertKind::Information);
        // The assistant first; the way by hand (or Cancel) is the Settings dialog, as it was.
        if (setUpAssistant()->myShow(prefs, true) == SetUpController::Choice::Start)
            fetchEcbRates = m_setUpCtl->fetchEcbRatesChosen();
        else
            prefsCtl->myShow();
    }

    // Every launch starts an empty log.
    char path[kLogPathBuffer];
    buildFileName(path);
    if (!openSQLLogFile(path)) {
        platform::systemLog(QStringLiteral("output not open"));
        m_connectError = tr("no connection was tried");
        m_stopReason = path[0] != '\0'
            ? tr("Start-up stopped: the SQL log %1 could not be opened.").arg(QFile::decodeName(path))
            : tr("Start-up stopped: the Documents folder's path is too long for the SQL log.");
        return false;
    }

    m_sessionPrefs = *prefs;
    if (!openSession(true))
        return false;
    finishStartUp();
    // A failure is told by the panel and does not stop the start.
    if (fetchEcbRates && hasConnection())
        exchangeCtl->fetchEcbRates();
    return true;
}

void ImporterController::finishStartUp()
{
    const QString base = m_sessionPrefs.bPriceByMonth ? QString::fromLatin1(m_sessionPrefs.baseCurrency)
                                                    : QString();
    exchangeCtl->setMonthlyPricing(base, QUrl(QString::fromLatin1(m_sessionPrefs.ecbRatesUrl)));
    m_revenueCtl->setMonthlyPricing(base);
    m_dailyCtl->setMonthlyPricing(base);
    m_ui->actionImportPaymentRates->setVisible(!base.isEmpty());
    FillExchangeTableview();
    fManager = FileManager::defaultManager();
    reloadMyData();
    platform::systemLog(QStringLiteral("init ok"));
}

bool ImporterController::openSession(bool atStartUp)
{
    _TPrefs settings{};
    SessionStart start;
    bool connected = false;
    bool switchesActedNow = false;
    // At start-up, a failed connect may be tried again with what Set Up… or Settings… chose.
    for (bool again = true; again;) {
        again = false;
        // Later connections take the server from the settings as they are now; pricing by month
        // holds as the session started, since its tables are made at start.
        if (atStartUp)
            m_sessionPrefs = *prefs;
        settings = *prefs;
        if (!atStartUp) {
            settings.bPriceByMonth = m_sessionPrefs.bPriceByMonth;
            std::memcpy(settings.baseCurrency, m_sessionPrefs.baseCurrency, sizeof settings.baseCurrency);
            std::memcpy(settings.ecbRatesUrl, m_sessionPrefs.ecbRatesUrl, sizeof settings.ecbRatesUrl);
        }
        if (m_switchesActed)
            settings.bCreateRevenuesTable = settings.bCreateCurrencyTable = 0;

        char errText[kErrorTextBuffer] = "";
        start = SessionStart{};
        ++m_sessionTries;
        connected = StartSession(settings, fout, errText, &start,
                                 [this](const DropOutcome& toDrop) { return askToDrop(toDrop); });
        const DropOutcome& drop = start.drop;
        // The switches had their start once the tables were reached, whatever they said.
        if (drop.revenuesDropped || drop.currenciesDropped || drop.declined)
            switchesActedNow = true;
        if (connected || switchesActedNow)
            m_switchesActed = true;
        if (connected) {
            m_connectError.clear();
            m_connectFailure = ConnectFailure::None;
            m_connectAdvice.clear();
            m_connectProblem.clear();
            break;
        }
        m_connectError = connectReason(errText);
        noteConnectFailure(settings);
        const QString text = QStringLiteral("err:\n") + QString::fromUtf8(errText);
        platform::systemLog(text);
        if (!atStartUp) {
            updateStatusBar();
            return false;
        }
        again = askAfterFailedStart(text);
    }

    if (!PrepareRates(settings, &start)) {
        platform::systemLog(QStringLiteral("cannot fill Currency Table"));
        if (!platform::runAlert(tr("Warning:"), tr("cannot fill Currency Table: go on?"), tr("Ok"),
                                tr("No"))) {
            m_stopReason = tr("Start-up stopped: the currency table could not be filled.");
            updateStatusBar();
            return false;
        }
    }
    // A switch acts at one start only, whether the tables were dropped or kept when asked.
    if (switchesActedNow && (prefs->bCreateRevenuesTable || prefs->bCreateCurrencyTable)) {
        prefs->bCreateRevenuesTable = prefs->bCreateCurrencyTable = 0;
        if (!TurnOffCreateSwitches())
            platform::systemLog(QStringLiteral("settings file not written"));
    }
    if (connected)
        offerMoneyConversion(settings);
    if (start.filledEmpty) {
        platform::systemLog(QStringLiteral("empty currency table filled with the default rates"));
        m_ui->statusBar->showMessage(
            tr("The currency table held no rates: the default rates were stored."), kNoteMs);
    }
    if (atStartUp)
        return true;

    // Connected later: what start-up could not do is done now.
    if (!takesFiles()) {
        m_stopReason.clear();
        finishStartUp();
    } else {
        exchangeCtl->reloadFromDatabase();
    }
    updateStatusBar();
    reloadMyData();
    emit revenueChanged();
    return connected;
}

bool ImporterController::askAfterFailedStart(const QString& text)
{
    const QString title = tr("Warning:DB not open: Proceed anyway?");
    const auto endNow = [] {
        // The process ends here, without the shutdown steps; what standard output holds (the
        // connect failure) still goes out.
        std::fflush(nullptr);
        std::_Exit(1);
    };
    // Connected, but the database was refused: nothing to set up.
    if (m_connectAdvice.isEmpty()) {
        if (!platform::runAlert(title, text, tr("Ok"), tr("No")))
            endNow();
        return false;
    }
    enum Button { Ok, SetUp, Settings, No };
    const int pressed = platform::runAdvisedChoice(
        title, text, m_connectAdvice, {tr("Ok"), tr("Set Up…"), tr("Settings…"), tr("No")}, Ok);
    if (pressed == No)
        endNow();
    if (pressed != SetUp && pressed != Settings)
        return false;
    m_askingAtStart = true;
    if (pressed == SetUp)
        showSetUp();
    else
        showPrefs();
    m_askingAtStart = false;
    return true;
}

void ImporterController::noteConnectFailure(const _TPrefs& settings)
{
    m_connectFailure = hasConnection() ? ConnectFailure::None
                                       : ClassifyConnectFailure(LastErrorNumber(), LastErrorText());
    m_connectAdvice = adviceFor(m_connectFailure, settings, &m_connectProblem);
}

QString ImporterController::adviceFor(ConnectFailure failure, const _TPrefs& settings,
                                      QString* problem)
{
    QString what;
    QString way;
    // The server as the user wrote it; the client library's default is the local socket.
    QString server = QString::fromUtf8(settings.serverName).trimmed();
    ServerAddress address;
    if (server.isEmpty() || (ParseServerAddress(settings.serverName, address) && address.host.empty()))
        server = QStringLiteral("localhost");
    if (failure == ConnectFailure::None) {
        // Nothing to say.
    } else if (IsPrivateServer(settings.serverName)) {
        what = tr("The private database on this computer could not be opened.");
        way = tr("Set a server in Settings, or try again.");
    } else if (failure == ConnectFailure::NoServer) {
        what = tr("No MySQL or MariaDB server answers at %1.").arg(server);
        way = tr("Use a private database, or set a server in Settings.");
    } else if (failure == ConnectFailure::UnknownHost) {
        what = tr("No computer is known by the name %1.").arg(server);
        way = tr("Check the server's name in Settings, or use a private database.");
    } else if (failure == ConnectFailure::AccessDenied) {
        what = tr("The server at %1 refused the user %2: the user name or password is wrong.")
                   .arg(server, QString::fromUtf8(settings.userName));
        way = tr("Set them in Settings, or use a private database.");
    } else if (failure == ConnectFailure::CertificateRefused) {
        what = tr("The certificate of the server at %1 was not accepted.").arg(server);
        way = tr("Check the certificate authority in Settings, or use a private database.");
    } else if (failure == ConnectFailure::NotEncrypted) {
        what = tr("The server at %1 offers no encryption, which the settings ask for.").arg(server);
        way = tr("Set a server that does in Settings, or use a private database.");
    } else {
        what = tr("The server at %1 could not be reached.").arg(server);
        way = tr("Check it in Settings, or use a private database.");
    }
    if (problem != nullptr)
        *problem = what;
    if (what.isEmpty())
        return {};
    //: What failed, then what the user can do: two sentences.
    return tr("%1 %2").arg(what, way);
}

void ImporterController::offerMoneyConversion(const _TPrefs& settings)
{
    if (m_moneyConversionOffered || !MoneyColumnsInexact())
        return;
    // Asked once there is something to convert.
    const long long rows = CountTableRows("revenues");
    if (rows <= 0)
        return;
    m_moneyConversionOffered = true;
    const QString declinedKey = QStringLiteral("database/keepFloatAmounts");
    const QString server = QString::fromUtf8(settings.userName) + QLatin1Char('@')
        + QString::fromUtf8(settings.serverName);
    std::unique_ptr<QSettings> state = openWindowState();
    if (state->value(declinedKey).toString() == server)
        return;
    // Measured on a small machine: about 25,000 rows a second, triggers included.
    const long long seconds = std::max(1LL, (rows + 12500) / 25000);
    const QLocale locale;
    const QString question =
        tr("Keep amounts exact to the cent: convert %1 revenue rows (about %2 s)?")
            .arg(locale.toString(rows), locale.toString(seconds));
    const QString detail = tr("The amounts and exchange rates of this database are kept in "
                              "single precision (0.70 as 0.69999998). Converting rounds each to "
                              "the decimals it was written with, so nothing is lost. Until then "
                              "the totals round them before pricing.");
    if (!platform::runAlert(question, detail, tr("Convert"), tr("Not now"))) {
        state->setValue(declinedKey, server);
        return;
    }
    const MoneyConversion done = ConvertMoneyColumns();
    if (!done.ok) {
        const QString reason = QString::fromUtf8(done.error.c_str());
        platform::systemLog(QStringLiteral("amounts not converted: ") + reason);
        platform::runAlert(tr("The amounts could not be converted"), reason, tr("Ok"));
        return;
    }
    state->remove(declinedKey);
    m_ui->statusBar->showMessage(tr("Amounts and rates are kept exact to the cent now."), kNoteMs);
}

bool ImporterController::askToDrop(const DropOutcome& toDrop)
{
    const QLocale locale;
    const bool revenues = toDrop.revenuesDropped && toDrop.revenueRows > 0;
    const bool rates = toDrop.currenciesDropped && toDrop.rateRows > 0;
    QString question;
    if (revenues && rates)
        question = tr("Drop %1 revenue rows and %2 exchange rates and start empty?")
                       .arg(locale.toString(toDrop.revenueRows), locale.toString(toDrop.rateRows));
    else if (revenues)
        question = tr("Drop %1 revenue rows and start empty?").arg(locale.toString(toDrop.revenueRows));
    else
        question = tr("Drop %1 exchange rates and start empty?").arg(locale.toString(toDrop.rateRows));
    const int choice = platform::runChoice(
        question,
        tr("The settings ask for the tables to be created afresh at this start. Keep leaves them "
           "as they are. Either way the switches are then turned off in the settings."),
        {tr("Drop"), tr("Keep")}, 1);
    return choice == 0;
}

void ImporterController::connectToServer()
{
    if (prefs == nullptr || m_calculating || (hasConnection() && !ConnectionLost()))
        return;
    if (fout == nullptr) {
        // Start-up stopped before connecting: without the SQL log nothing is sent.
        updateStatusBar();
        return;
    }
    // A connection lost during a run is made again as before a run, the row in flight looked up.
    if (hasConnection() && m_switchesActed) {
        ensureConnection();
        return;
    }
    if (!openSession(false))
        platform::runAlert(tr("Not connected"),
                           tr("The database could not be reached.\n\n%1").arg(m_connectError),
                           tr("Ok"));
}

void ImporterController::moveToServer()
{
    if (prefs == nullptr || m_calculating)
        return;
    if (!m_moveCtl)
        m_moveCtl = std::make_unique<MoveController>();
    if (!m_moveCtl->run(m_window.get(), *prefs))
        return;
    // The settings name the new server now, its tables hold the copy: connected to at once.
    m_switchesActed = true;
    if (fout == nullptr) {
        // Start-up stopped before the SQL log was open: the next start connects.
        updateStatusBar();
        return;
    }
    if (!openSession(false))
        platform::runAlert(tr("Not connected"),
                           tr("The database could not be reached.\n\n%1").arg(m_connectError),
                           tr("Ok"));
}

void ImporterController::buildFileName(char* buffer)
{
    // Empty when too long: a cut path would name another file, so nothing is opened.
    const std::string path = SQLLogPath(QFile::encodeName(platform::documentsFolder()).toStdString());
    std::snprintf(buffer, kLogPathBuffer, "%s", path.c_str());
}
