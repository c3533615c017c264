// quote-server: stands in for the finance quotes service that the exchange-rate panel asks for
// one currency pair at a time.

#include "Endpoint.h"
#include "QuitOnSignals.h"
#include "QuoteServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <utility>

namespace {
// Ctrl+C and SIGTERM (a service manager's stop, kill's default) both end the event loop, so
// the listener closes and the process exits 0 either way.
void quitOnSignals()
{
    platform::StopSignals actions;
    actions.inEventLoop = [](int) {
        std::fprintf(stderr, "quote-server: stopping\n");
        QCoreApplication::quit();
    };
    platform::handleStopSignals(std::move(actions));
}

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "quote-server: %s\n", message.toLocal8Bit().constData());
    std::exit(2);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quote-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Answers GET /d/quotes.csv?s=EURUSD=X&f=sl1d1t1ba&e=.csv with one line of CSV:\n"
        "symbol, last rate, date, time, bid, ask."));
    parser.addHelpOption();
    const QCommandLineOption listenOption(
        QStringLiteral("listen"),
        QStringLiteral("Address and port to listen on (port 0: any free one)."),
        QStringLiteral("host:port"), QStringLiteral("127.0.0.1:8765"));
    const QCommandLineOption ratesOption(
        QStringLiteral("rates"),
        QStringLiteral("Rates file: lines of CODE RATE (US dollars per unit), or the ECB's "
                       "eurofxref-daily.xml."),
        QStringLiteral("file"));
    parser.addOption(listenOption);
    parser.addOption(ratesOption);
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));

    const auto endpoint = standin::parseEndpoint(parser.value(listenOption));
    if (!endpoint)
        fail(QStringLiteral("--listen wants host:port, such as 127.0.0.1:8765"));

    RateTable rates = defaultRates();
    if (parser.isSet(ratesOption)) {
        QString error;
        auto loaded = loadRates(parser.value(ratesOption), &error);
        if (!loaded)
            fail(QStringLiteral("%1: %2").arg(parser.value(ratesOption), error));
        rates = std::move(*loaded);
    }

    quitOnSignals();
    QuoteServer server(std::move(rates));
    if (!server.listen(endpoint->address, endpoint->port))
        fail(QStringLiteral("cannot listen on %1: %2")
                 .arg(standin::hostPort(endpoint->address, endpoint->port), server.errorString()));
    std::printf("listening on %s\n",
                standin::hostPort(server.serverAddress(), server.serverPort()).toLatin1().constData());
    std::fflush(stdout);
    return app.exec();
}
