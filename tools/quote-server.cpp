// quote-server: stands in for the finance quotes service that the exchange-rate panel asks for
// one currency pair at a time.

#include "QuoteServer.h"
#include "ToolMain.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <utility>

using standin::fail;

// Settles the arguments, the endpoint and the rates before the server exists, so a mistake in any
// of them ends the process before a port is opened.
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
    // Handles --help and unknown options itself, by printing and exiting, so the code below sees
    // only options added above.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));

    const standin::Endpoint endpoint =
        standin::endpointOrFail(parser.value(listenOption), QStringLiteral("127.0.0.1:8765"));

    // The built-in rates serve only when --rates is absent. A loaded table replaces them whole: a
    // currency missing from the file is not filled in from the defaults.
    RateTable rates = defaultRates();
    if (parser.isSet(ratesOption)) {
        QString error;
        auto loaded = loadRates(parser.value(ratesOption), &error);
        if (!loaded)
            fail(QStringLiteral("%1: %2").arg(parser.value(ratesOption), error));
        rates = std::move(*loaded);
    }

    standin::quitOnSignals();
    // The table is moved from here, so don't read rates below this line. Being declared after app,
    // the server is also destroyed before it.
    QuoteServer server(std::move(rates));
    standin::listenOrFail(server, endpoint);
    return app.exec();
}
