// store-server: stands in for the store's reporting API (GET /v1/financeReports) for the tests
// and the demo: tokens verified, months served from a folder, the store's error answers.

#include "StoreServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <optional>

#include <sys/socket.h>
#include <unistd.h>

namespace {
struct Endpoint
{
    QHostAddress address;
    quint16 port = 0;
};

// "127.0.0.1:8766", "localhost:8766", "[::1]:8766"; port 0 picks a free one.
std::optional<Endpoint> parseEndpoint(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    QString host = text.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    if (!ok || port > 65535)
        return std::nullopt;
    Endpoint endpoint;
    endpoint.port = quint16(port);
    if (host == u"localhost")
        endpoint.address = QHostAddress(QHostAddress::LocalHost);
    else if (!endpoint.address.setAddress(host))
        return std::nullopt;
    return endpoint;
}

QString hostPort(const QHostAddress& address, quint16 port)
{
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(address.toString())
        : address.toString();
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

// Ctrl+C and SIGTERM end the event loop; the handler only writes a byte.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

void quitOnSignals(QCoreApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[0], &byte, 1);
        std::fprintf(stderr, "store-server: stopping\n");
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "store-server: %s\n", message.toLocal8Bit().constData());
    std::exit(2);
}

int count(const QCommandLineParser& parser, const QCommandLineOption& option, int otherwise)
{
    if (!parser.isSet(option))
        return otherwise;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < 0)
        fail(QStringLiteral("--%1 wants a number of 0 or more").arg(option.names().first()));
    return value;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("store-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Answers GET /v1/financeReports?filter[vendorNumber]=V&filter[reportType]=FINANCIAL\n"
        "&filter[regionCode]=ZZ&filter[reportDate]=YYYY-PP with the report V_MMYY_ZZ.txt.gz from\n"
        "the reports folder, once the bearer token verifies (ES256 with the public key, audience\n"
        "appstoreconnect-v1, at most 20 minutes long, not expired, issued at most 60 s ahead).\n"
        "Errors come as the store's {\"errors\":[{\"status\",\"code\",\"title\",\"detail\"}]}."));
    parser.addHelpOption();
    const QCommandLineOption listenOption(QStringLiteral("listen"),
        QStringLiteral("Address and port to listen on (port 0: any free one)."),
        QStringLiteral("host:port"), QStringLiteral("127.0.0.1:8766"));
    const QCommandLineOption keyOption(QStringLiteral("public-key"),
        QStringLiteral("PEM public key that tokens must be signed with."), QStringLiteral("file"));
    const QCommandLineOption reportsOption(QStringLiteral("reports"),
        QStringLiteral("Folder of reports named VENDOR_MMYY_REGION.txt.gz."), QStringLiteral("folder"));
    const QCommandLineOption keyIdOption(QStringLiteral("key-id"),
        QStringLiteral("The key ID tokens must name (kid)."), QStringLiteral("id"));
    const QCommandLineOption issuerOption(QStringLiteral("issuer-id"),
        QStringLiteral("The issuer ID tokens must name (iss)."), QStringLiteral("id"));
    const QCommandLineOption rateLimitOption(QStringLiteral("rate-limit"),
        QStringLiteral("Answer the first N requests 429 RATE_LIMIT_EXCEEDED."), QStringLiteral("N"));
    const QCommandLineOption retryAfterOption(QStringLiteral("retry-after"),
        QStringLiteral("Send Retry-After: S with those 429 answers."), QStringLiteral("S"));
    const QCommandLineOption notAvailableOption(QStringLiteral("not-available"),
        QStringLiteral("Answer every month 404 NOT_FOUND, the report not available yet."));
    const QCommandLineOption silentOption(QStringLiteral("silent"),
        QStringLiteral("Hold the first N requests' connections open without a byte of answer."),
        QStringLiteral("N"));
    parser.addOptions({listenOption, keyOption, reportsOption, keyIdOption, issuerOption,
                       rateLimitOption, retryAfterOption, notAvailableOption, silentOption});
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    const auto endpoint = parseEndpoint(parser.value(listenOption));
    if (!endpoint)
        fail(QStringLiteral("--listen wants host:port, such as 127.0.0.1:8766"));
    if (!parser.isSet(keyOption))
        fail(QStringLiteral("--public-key is required"));

    StoreServerOptions options;
    options.reportsFolder = parser.value(reportsOption);
    options.keyId = parser.value(keyIdOption);
    options.issuerId = parser.value(issuerOption);
    options.rateLimited = count(parser, rateLimitOption, 0);
    options.retryAfter = count(parser, retryAfterOption, -1);
    options.notAvailable = parser.isSet(notAvailableOption);
    options.silent = count(parser, silentOption, 0);

    quitOnSignals(app);
    StoreServer server(options);
    QString error;
    if (!server.loadPublicKey(parser.value(keyOption), &error))
        fail(QStringLiteral("%1: %2").arg(parser.value(keyOption), error));
    if (!server.listen(endpoint->address, endpoint->port))
        fail(QStringLiteral("cannot listen on %1: %2")
                 .arg(hostPort(endpoint->address, endpoint->port), server.errorString()));
    std::printf("listening on %s\n",
                hostPort(server.serverAddress(), server.serverPort()).toLatin1().constData());
    std::fflush(stdout);
    return app.exec();
}
