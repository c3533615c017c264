#include "Alerts.h"
#include "ImporterController.h"
#include "KeychainCredentialStore.h"
#include "Prefs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QStringList>
#include <QUrl>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>

#include <csignal>
#include <sys/socket.h>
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
        QStringLiteral("Imports iTunes Store sales reports into a MySQL database and shows what "
                       "they were worth in US dollars."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 QStringLiteral("Report files or folders to list for import."),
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
// get the default) and names each alert on standard error. Unset, alerts are real.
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
}

// Ctrl+C in a terminal and SIGTERM end the application like its Quit command, so that the
// SQL log is closed whole. A signal that arrives while start-up waits in a dialog ends the
// process at once, as it would without this.
int g_signalPipe[2] = {-1, -1};
bool g_eventLoopRunning = false;

void onSignal(int signal)
{
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &number, 1);
}

void quitOnSignals(QCoreApplication& application)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        unsigned char number = 0;
        if (::read(g_signalPipe[0], &number, 1) != 1)
            return;
        if (g_eventLoopRunning) {
            QCoreApplication::quit();
            return;
        }
        std::signal(number, SIG_DFL);
        std::raise(number);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    if (asksForText(argc, argv)) {
        QCoreApplication application(argc, argv);
        describe(application);
        QCommandLineParser parser;
        configure(parser);
        parser.process(application); // prints and exits
    }

    QApplication application(argc, argv);
    describe(application);
    // The database layer writes rates with printf and reads them with strtod: keep the
    // decimal point a point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    configure(parser);
    parser.process(application);

    answerAlertsFromEnvironment();
    quitOnSignals(application);
    platform::KeychainCredentialStore credentialStore;
    SetCredentialStore(&credentialStore);

    ImporterController controller;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/revenue-importer.png")));
    controller.awakeFromNib();
    // Listed like a drop; nothing is added when start-up stopped early.
    for (const QString& path : parser.positionalArguments())
        controller.AddRow(localPath(path));
    controller.reloadMyData();
    controller.mainWindow()->show();

    QObject::connect(&application, &QCoreApplication::aboutToQuit, &controller,
                     &ImporterController::applicationWillTerminate);
    g_eventLoopRunning = true;
    const int status = application.exec();
    SetCredentialStore(nullptr);
    return status;
}
