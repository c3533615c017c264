#include "AccessibleWindows.h"
#include "Alerts.h"
#include "FocusFrameStyle.h"
#include "ImportStop.h"
#include "ImporterController.h"
#include "KeychainCredentialStore.h"
#include "Prefs.h"
#include "ProcessGuard.h"
#include "QuitOnSignals.h"
#include "SQLFunctions.h"
#include "Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QMainWindow>
#include <QStringList>
#include <QUrl>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include <csignal>
#include <unistd.h>

namespace {

void describe(QCoreApplication& application)
{
    application.setApplicationName(QStringLiteral("Revenue Importer"));
    application.setOrganizationName(QStringLiteral("Corvane"));
    application.setApplicationVersion(QStringLiteral(CORVANE_VERSION));
}

void configure(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Imports iTunes Store sales reports into a MySQL "
                                            "database and shows what they were worth in US dollars."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 QCoreApplication::translate("main", "Report files or folders to list for import."),
                                 QStringLiteral("[paths...]"));
}

// Help and version are text only: answer them without a display.
bool asksForText(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

// A file manager may hand over file URLs instead of paths.
QString localPath(const QString& argument)
{
    if (argument.startsWith(QLatin1String("file:")))
        return QUrl(argument).toLocalFile();
    return QDir::current().absoluteFilePath(argument);
}

// Test seam: CORVANE_TEST_ALERT_ANSWERS="Ok,No,..." answers the alerts of this run in turn
// ("No" presses the alternate button, anything else the default one; alerts past the list
// get the default) and names each alert, and the advice it gives, on standard error. Unset,
// alerts are real.
void answerAlertsFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("CORVANE_TEST_ALERT_ANSWERS"))
        return;
    auto answers = std::make_shared<QStringList>(
        qEnvironmentVariable("CORVANE_TEST_ALERT_ANSWERS").split(QLatin1Char(','), Qt::SkipEmptyParts));
    platform::setAlertAnswerer([answers](const QString& title, const QString&) {
        const QString answer = answers->isEmpty() ? QStringLiteral("Ok") : answers->takeFirst().trimmed();
        std::fprintf(stderr, "alert: %s -> %s\n", title.toUtf8().constData(), answer.toUtf8().constData());
        return answer != QLatin1String("No");
    });
    // A choice takes the name of a button ("Only Recalculate"); "No" presses its last one.
    platform::setChoiceAnswerer([answers](const QString& title, const QString&, const QStringList& buttons) {
        const QString answer = answers->isEmpty() ? buttons.value(0) : answers->takeFirst().trimmed();
        std::fprintf(stderr, "alert: %s -> %s\n", title.toUtf8().constData(), answer.toUtf8().constData());
        return answer == QLatin1String("No") ? QString() : answer;
    });
    platform::setAdviceObserver([](const QString& title, const QString& advice) {
        std::fprintf(stderr, "advice: %s: %s\n", title.toUtf8().constData(), advice.toUtf8().constData());
    });
}

// Ctrl+C in a terminal and SIGTERM end the application like its Quit command, so that the
// SQL log is closed whole; a Calculate run stops after the row in flight first. Before the
// event loop runs, a signal ends the process at the next point where it waits for the user,
// or at once while it waits for the server, the log flushed first.
volatile std::sig_atomic_t g_eventLoopRunning = 0;

void stopInHandler(int signal)
{
    RequestStop();
    if (!g_eventLoopRunning && WaitingForServer()) {
        // The main thread is inside the client library, not in the log's stream.
        if (fout != nullptr)
            std::fflush(fout);
        ::_exit(128 + signal);
    }
}

void stopInEventLoop(int signal)
{
    if (g_eventLoopRunning) {
        QCoreApplication::quit();
        return;
    }
    // Start-up waits in a dialog: end here, the log closed whole.
    ImporterController::shutDownSQLLog();
    std::fflush(stdout);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void quitOnSignals()
{
    platform::StopSignals actions;
    actions.inHandler = stopInHandler;
    actions.inEventLoop = stopInEventLoop;
    actions.ignoreFileSizeLimit = true;
    platform::handleStopSignals(std::move(actions));
}

} // namespace

int main(int argc, char* argv[])
{
    // The database password and the store's key pass through this process.
    platform::keepMemoryPrivate();
    // Test seam: CORVANE_TEST_SAY_DUMPABLE set, the process says whether it may be dumped.
    if (qEnvironmentVariableIsSet("CORVANE_TEST_SAY_DUMPABLE"))
        std::fprintf(stderr, "dumpable: %d\n", platform::memoryDumpable() ? 1 : 0);
    if (asksForText(argc, argv)) {
        QCoreApplication application(argc, argv);
        describe(application);
        installTranslations(QLocale::system());
        QCommandLineParser parser;
        configure(parser);
        parser.process(application); // prints and exits
    }

    QApplication application(argc, argv);
    describe(application);
    // The user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) before any window is made.
    installTranslations(QLocale::system());
    installAccessibleWindows();
    installFocusFrames();
    QCommandLineParser parser;
    configure(parser);
    parser.process(application);

    answerAlertsFromEnvironment();
    quitOnSignals();
    platform::KeychainCredentialStore credentialStore;
    SetCredentialStore(&credentialStore);

    ImporterController controller;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/revenue-importer.png")));
    controller.awakeFromNib();
    // Listed like a drop, and kept in Open Recent; nothing is added when start-up stopped early.
    QStringList paths;
    for (const QString& path : parser.positionalArguments())
        paths << localPath(path);
    controller.addPaths(paths);
    controller.mainWindow()->show();

    QObject::connect(&application, &QCoreApplication::aboutToQuit, &controller,
                     &ImporterController::applicationWillTerminate);
    g_eventLoopRunning = 1;
    const int status = application.exec();
    SetCredentialStore(nullptr);
    return status;
}
