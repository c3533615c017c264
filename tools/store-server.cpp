// store-server: stands in for the store's reporting API (GET /v1/financeReports and
// /v1/salesReports) for the tests and the demo: tokens verified, months and days served from a
// folder, the store's error answers.

#include "StoreServer.h"
#include "ToolMain.h"

#include <QCommandLineParser>
#include <QCoreApplication>

using standin::fail;

namespace {
// The value of a numeric option, or otherwise when the option is absent. The fallback skips the
// range check, so a caller can pass a negative one to mark "not given".
int count(const QCommandLineParser& parser, const QCommandLineOption& option, int otherwise)
{
    if (!parser.isSet(option))
        return otherwise;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    // toInt() clears ok for text that is no number and for one too large for an int, such as
    // 3000000000. "-3" parses, so the sign needs its own test.
    if (!ok || value < 0)
        fail(QStringLiteral("--%1 wants a number of 0 or more").arg(option.names().first()));
    return value;
}
} // namespace

// Reads and checks the command line, fills the options, loads the key, and only then listens. Each
// failure on the way exits through fail(), so the "listening on" line appears only once the server
// has its key and its port.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("store-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Answers GET /v1/financeReports?filter[vendorNumber]=V&filter[reportType]=FINANCIAL\n"
        "&filter[regionCode]=ZZ&filter[reportDate]=YYYY-PP with the report V_MMYY_ZZ.txt.gz from\n"
        "the reports folder, and GET /v1/salesReports?filter[frequency]=DAILY\n"
        "&filter[reportDate]=YYYY-MM-DD&filter[reportSubType]=SUMMARY&filter[reportType]=SALES\n"
        "&filter[vendorNumber]=V&filter[version]=1_0 with S_D_V_YYYYMMDD.txt, gzipped on the way\n"
        "out (WEEKLY: S_W_V_YYYYMMDD.txt, the date a Sunday; MONTHLY YYYY-MM: S_M_V_YYYYMM.txt;\n"
        "YEARLY YYYY: S_Y_V_YYYY.txt), once the bearer token verifies (ES256 with the public key,\n"
        "audience appstoreconnect-v1, at most 20 minutes long, not expired, issued at most 60 s\n"
        "ahead). Every filter is required; one the request does not know is refused. A report\n"
        "the folder lacks is 404 NOT_FOUND. Errors come as the store's\n"
        "{\"errors\":[{\"status\",\"code\",\"title\",\"detail\"}]}."));
    parser.addHelpOption();
    const QCommandLineOption listenOption(QStringLiteral("listen"),
        QStringLiteral("Address and port to listen on (port 0: any free one)."),
        QStringLiteral("host:port"), QStringLiteral("127.0.0.1:8766"));
    const QCommandLineOption keyOption(QStringLiteral("public-key"),
        QStringLiteral("PEM public key that tokens must be signed with."), QStringLiteral("file"));
    const QCommandLineOption reportsOption(QStringLiteral("reports"),
        QStringLiteral("Folder of reports named VENDOR_MMYY_REGION.txt.gz and S_D_VENDOR_YYYYMMDD.txt."),
        QStringLiteral("folder"));
    const QCommandLineOption keyIdOption(QStringLiteral("key-id"),
        QStringLiteral("The key ID tokens must name (kid)."), QStringLiteral("id"));
    const QCommandLineOption issuerOption(QStringLiteral("issuer-id"),
        QStringLiteral("The issuer ID tokens must name (iss)."), QStringLiteral("id"));
    const QCommandLineOption rateLimitOption(QStringLiteral("rate-limit"),
        QStringLiteral("Answer the first N requests 429 RATE_LIMIT_EXCEEDED."), QStringLiteral("N"));
    const QCommandLineOption retryAfterOption(QStringLiteral("retry-after"),
        QStringLiteral("Send Retry-After: S with those 429 answers."), QStringLiteral("S"));
    const QCommandLineOption notAvailableOption(QStringLiteral("not-available"),
        QStringLiteral("Answer every month and day 404 NOT_FOUND, the report not available yet."));
    const QCommandLineOption silentOption(QStringLiteral("silent"),
        QStringLiteral("Hold the first N requests' connections open without a byte of answer."),
        QStringLiteral("N"));
    parser.addOptions({listenOption, keyOption, reportsOption, keyIdOption, issuerOption,
                       rateLimitOption, retryAfterOption, notAvailableOption, silentOption});
    // Options have to be added before this call, since one it doesn't know ends the process here.
    // Values can be read only after it.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    // Only parsed here; the port is bound by listenOrFail() at the end, after the key has loaded.
    const standin::Endpoint endpoint =
        standin::endpointOrFail(parser.value(listenOption), QStringLiteral("127.0.0.1:8766"));
    if (!parser.isSet(keyOption))
        fail(QStringLiteral("--public-key is required"));

    // The folder, key ID and issuer ID have no default value and aren't checked here: one left out
    // reaches the server as an empty string, just as if it had been given empty.
    StoreServerOptions options;
    options.reportsFolder = parser.value(reportsOption);
    options.keyId = parser.value(keyIdOption);
    options.issuerId = parser.value(issuerOption);
    options.rateLimited = count(parser, rateLimitOption, 0);
    // -1 stands for "no --retry-after". It can't clash with a given value, because count() refuses
    // negatives: --retry-after 0 yields 0, which stays distinct from leaving the option out. The
    // two counts of requests need no such mark, as 0 already means none.
    options.retryAfter = count(parser, retryAfterOption, -1);
    options.notAvailable = parser.isSet(notAvailableOption);
    options.silent = count(parser, silentOption, 0);

    // Comes before listening, so a stop sent as soon as the "listening on" line is read finds the
    // handlers in place.
    standin::quitOnSignals();
    StoreServer server(options);
    QString error;
    if (!server.loadPublicKey(parser.value(keyOption), &error))
        fail(QStringLiteral("%1: %2").arg(parser.value(keyOption), error));
    standin::listenOrFail(server, endpoint);
    // Runs until a stop signal calls quit(), which makes exec() return 0. The server, declared
    // after app, is then destroyed first, while the application object still exists.
    return app.exec();
}
