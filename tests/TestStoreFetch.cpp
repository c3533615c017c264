#include "DbTestSupport.h"
#include "Days.h"
#include "FetchDays.h"
#include "FetchRun.h"
#include "KeychainCredentialStore.h"
#include "Prefs.h"
#include "StoreFetch.h"
#include "StoreToken.h"
#include "StoreTransport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

#include <sys/stat.h>

using namespace testsupport;

// Fetching from tools/store-server over the real transport: each of the store's answers, the
// keyring's copy of the key, and revenue-import --fetch end to end against the test database.
class TestStoreFetch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs a slot ending in _data first, then calls the slot of the same name without that
    // ending once for each row added.
    void answers_data();
    void answers();
    void stopEndsTheWait();
    void serverChecksTheToken_data();
    void serverChecksTheToken();
    void keyringRoundTrip();
    void fetchEndToEnd();
    void fetchExitStatuses_data();
    void fetchExitStatuses();
    void fetchMissing();
    void dailyUrl();
    void dailyAnswers_data();
    void dailyAnswers();
    void serverChecksSalesFilters_data();
    void serverChecksSalesFilters();
    void fetchDailyEndToEnd();
    void fetchDailyArguments_data();
    void fetchDailyArguments();

private:
    // Ends the stand-in with the test that started it.
    struct ProcessStopper
    {
        // A unique_ptr does not call its deleter on null, so process is valid here. Waiting after
        // terminate gives the server time to end by itself; deleting a QProcess that still runs
        // kills it. For a server that a test has already ended, both calls come back at once.
        void operator()(QProcess* process) const
        {
            process->terminate();
            process->waitForFinished(10000);
            delete process;
        }
    };
    // Owns the running process, so it can be moved but not copied, and the server lives as long as
    // the test's local variable. An empty url means the server did not come up; a test checks for
    // that before its first request.
    struct Server
    {
        std::unique_ptr<QProcess, ProcessStopper> process;
        QString url;
    };
    Server startServer(const QStringList& options);
    struct Run
    {
        // Stays -1 when the program crashed or did not finish in time, which no expected status
        // equals.
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    // Runs the program to its end with conf as its whole settings file, replacing the one of the
    // run before.
    Run revenueImport(const QStringList& arguments, const QByteArray& conf);
    QByteArray conf(const QString& url, const QString& keyFile, const QString& vendor = "80012345",
                    bool fresh = false) const;

    QTemporaryDir m_dir;
    QString m_key;      // the .p8 the server knows
    QString m_otherKey; // one it does not
    // Handed to each server started; it belongs to m_key alone, which is why a token signed with
    // m_otherKey is refused.
    QString m_publicKey;
    QString m_reports;
    // HOME for the program under test, and the parent of the Reports folder it saves to.
    QString m_home;
    platform::KeychainCredentialStore m_keychain;
};

namespace {

// The build passes these folders in as string literals, which the compiler joins with the literal
// that follows.
const QString kServer = QStringLiteral(CORVANE_BINARY_DIR "/tools/store-server");
const QString kProgram = QStringLiteral(CORVANE_BINARY_DIR "/cli/revenue-import");
const QString kDemoReport =
    QStringLiteral(CORVANE_TEST_DATA "/../../tools/store-demo/80012345_0224_ZZ.txt");

// False also when openssl cannot be started or takes longer than 30 seconds, so a missing tool
// fails the caller's check instead of hanging it.
bool openssl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

// Makes a P-256 key, the curve ES256 signs with. Each step reads what the one before wrote: the
// SEC1 file becomes the PKCS#8 .p8, and the public key is taken from that. A null publicKey leaves
// out the last part. The mode has to be 0600, because a key file others may read is refused when
// the program loads it.
bool makeKey(const QString& folder, const QString& name, QString* p8, QString* publicKey)
{
    const QString sec1 = folder + "/" + name + ".pem";
    *p8 = folder + "/" + name + ".p8";
    if (publicKey != nullptr)
        *publicKey = folder + "/" + name + ".pub.pem";
    return openssl({"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", sec1})
        && openssl({"pkcs8", "-topk8", "-nocrypt", "-in", sec1, "-out", *p8})
        && (publicKey == nullptr || openssl({"ec", "-in", *p8, "-pubout", "-out", *publicKey}))
        && ::chmod(QFile::encodeName(*p8).constData(), 0600) == 0;
}

// A file that cannot be opened reads as empty, the same as a file with nothing in it.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a fetch did, with the waits it asked for instead of waiting.
struct Fetched
{
    // The status, text and path the fetcher gave back, unchanged.
    FetchOutcome outcome;
    QList<int> waits;
    QStringList notices;
};

// The report's text, gunzipped.
QByteArray gunzipped(const QString& path)
{
    // With -dc the text goes to standard output and the file stays where it is. On failure the
    // result is a text no report equals, so the comparison fails and shows why.
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {"-dc", path});
    return gzip.waitForFinished(10000) && gzip.exitCode() == 0 ? gzip.readAllStandardOutput()
                                                               : QByteArray("(not gzip)");
}

// The day count days before yesterday in Pacific time, the store's latest.
QString daysAgo(int count)
{
    // Counted from yesterday, not from today: when it is the 20th in Pacific time, daysAgo(0) is
    // the 19th and daysAgo(3) the 16th.
    return QString::fromStdString(
        AddDays(PacificYesterday(QDateTime::currentSecsSinceEpoch()), -count));
}

// S_D_80012345_YYYYMMDD.txt.gz
QString dailyName(const QString& day, const QString& ending = QStringLiteral(".txt.gz"))
{
    return QStringLiteral("S_D_80012345_") + QString(day).remove(QLatin1Char('-')) + ending;
}

// Makes one fetch with a token, transport and fetcher of its own, so nothing carries over between
// calls except the server's state and the files in folder. An empty day fetches the month;
// otherwise month is not looked at. clockOffset moves the fetcher's clock while the server keeps
// the real time.
Fetched fetchOne(const QString& url, const QString& keyFile, const QString& vendor,
                 CalendarMonth month, const QString& folder, qint64 clockOffset = 0,
                 int silenceMs = platform::kStoreSilenceMs, const QString& day = {})
{
    StoreToken token;
    std::string error;
    // QVERIFY returns from its function without a value, so it cannot be used in one that returns
    // a result; qFatal ends the whole run instead.
    if (!token.setKey(readAll(keyFile).toStdString(), &error))
        qFatal("the test key does not load");
    // The same issuer the server is started with, and the key ID it takes unless a row passes
    // another with --key-id.
    token.setIds("issuer-1", "KEY1");
    platform::StoreTransport transport;
    transport.setSilenceTimeout(silenceMs);
    StoreFetcher fetcher({url.toStdString(), vendor.toStdString(), folder.toStdString()}, token,
                         transport);
    Fetched fetched;
    // Returning true tells the fetcher that the wait is over, so a row with waits of 5, 10, 20 and
    // 40 s runs without sleeping. False would stop the fetch, as stopEndsTheWait shows.
    fetcher.setSleeper([&](int seconds) {
        fetched.waits.append(seconds);
        return true;
    });
    fetcher.setNotice([&](const std::string& text) { fetched.notices.append(QString::fromStdString(text)); });
    // Reads the time afresh at each call, so the offset stays the same while real time goes on.
    fetcher.setClock([clockOffset] { return QDateTime::currentSecsSinceEpoch() + clockOffset; });
    fetched.outcome = day.isEmpty() ? fetcher.fetch(month) : fetcher.fetchDay(day.toStdString());
    return fetched;
}

} // namespace

// Lets FetchStatus be a column type in the data tables. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(FetchStatus)

TestStoreFetch::Server TestStoreFetch::startServer(const QStringList& options)
{
    Server server;
    server.process.reset(new QProcess);
    // Standard output carries the line with the address and standard error the log; answers()
    // reads the log by itself later.
    server.process->setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system choose a free port, so runs side by side do not collide. The test's
    // own options come last.
    server.process->start(kServer, QStringList{"--listen", "127.0.0.1:0", "--public-key", m_publicKey,
                                               "--reports", m_reports, "--issuer-id", "issuer-1"}
                                       + options);
    // The first output is the sign that the server listens. If none comes within 10 seconds, or
    // the process ends first, url stays empty and the caller's QVERIFY reports it.
    if (!server.process->waitForReadyRead(10000))
        return server;
    const QByteArray line = server.process->readLine().trimmed();
    if (line.startsWith("listening on "))
        server.url = QStringLiteral("http://") + QString::fromLatin1(line.mid(13));
    return server;
}

TestStoreFetch::Run TestStoreFetch::revenueImport(const QStringList& arguments, const QByteArray& settings)
{
    // One path for every run: each call truncates the file, so no setting of an earlier run is
    // left over.
    const QString confPath = m_home + QStringLiteral("/Corvane.conf");
    QFile file(confPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the settings file");
    file.write(settings);
    // Closing flushes the settings to disk before the program starts and reads them.
    file.close();
    // Starts from the real environment so that PATH and the like still work, then points the home
    // folder and the settings file into the temporary folder, away from those of the person
    // running the tests.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("CORVANE_CONF"), confPath);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(kProgram, arguments);
    Run result;
    // On a timeout the output is thrown away and status stays -1. The second wait lets the killed
    // process be collected before its QProcess goes out of scope.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // The exit code means nothing after a crash, so a crash is reported as -1.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QByteArray TestStoreFetch::conf(const QString& url, const QString& keyFile, const QString& vendor,
                                bool fresh) const
{
    // fresh asks the program to create its tables and goes with a database just dropped. A second
    // run in the same test leaves it false, so the rows of the first are still there to be found.
    return QByteArray(fresh ? "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\n"
                            : "bCreateRevenuesTable=0\nbCreateCurrencyTable=0\n")
        + "bOpenSQLAfterImporting=0\nserverName=localhost\nuserName=root\n"
          "storeIssuerId=issuer-1\nstoreKeyId=KEY1\nstoreVendorNumber=" + vendor.toUtf8()
        + "\nstoreApiUrl=" + url.toUtf8() + "\nreportsFolder=" + m_home.toUtf8()
        + "/Reports\nstoreKeyFile=" + keyFile.toUtf8() + "\n";
}

void TestStoreFetch::initTestCase()
{
    // A failed check here makes Qt Test skip the test slots, so they can rely on what is set up
    // below.
    QVERIFY(m_dir.isValid());
    // The path goes into the message, because a server that was not built is the likeliest reason
    // for a failure here.
    QVERIFY2(QFile::exists(kServer), qPrintable(kServer));
    QVERIFY(makeKey(m_dir.path(), QStringLiteral("store"), &m_key, &m_publicKey));
    // No public key is written for this one: no server is ever told of it.
    QVERIFY(makeKey(m_dir.path(), QStringLiteral("other"), &m_otherKey, nullptr));
    m_reports = m_dir.filePath(QStringLiteral("served"));
    m_home = m_dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(m_reports) && QDir().mkpath(m_home));
    // Days' sales are kept plain; the stand-in gzips them on the way out.
    for (const QString& day : {QStringLiteral("2024-01-15"), daysAgo(3)}) {
        // Two days are served. The fixed one suits the tests that call the fetcher or the server
        // directly; the program itself refuses days more than 365 days back, so its end-to-end
        // test needs a recent one.
        QFile daily(m_reports + QLatin1Char('/') + dailyName(day, QStringLiteral(".txt")));
        QVERIFY(daily.open(QIODevice::WriteOnly | QIODevice::Truncate));
        daily.write(dailySalesReport(day));
    }
    // The store sends its reports gzipped.
    QProcess gzip;
    // The output file has to be set before start. With -n gzip leaves the file name and time out
    // of the header, and -c sends the result to standard output, which goes into the served folder
    // while the demo report stays untouched.
    gzip.setStandardOutputFile(m_reports + QStringLiteral("/80012345_0224_ZZ.txt.gz"));
    gzip.start(QStringLiteral("gzip"), {"-nc", kDemoReport});
    QVERIFY(gzip.waitForFinished(10000) && gzip.exitCode() == 0);
}

void TestStoreFetch::cleanupTestCase()
{
    // The keyring entry is not in the temporary folder and would outlast the run; keyringRoundTrip
    // leaves it in place.
    m_keychain.remove(kStoreKeyringServer, "KEY1");
    dropDatabase();
}

void TestStoreFetch::answers_data()
{
    QTest::addColumn<QStringList>("options");  // the server's
    QTest::addColumn<bool>("otherKey");
    QTest::addColumn<qint64>("clockOffset");
    QTest::addColumn<QString>("vendor");
    // Year and month in one number: 202402 is February 2024.
    QTest::addColumn<int>("month");
    QTest::addColumn<FetchStatus>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("waits");

    const QString refused = QString::fromLatin1(kKeyRefusedText);
    QTest::newRow("200: saved") << QStringList{} << false << qint64(0) << "80012345" << 202402
                                << FetchStatus::Saved << "" << QList<int>{};
    // No report for January 2024 is put into the served folder, so this 404 comes without any
    // server option.
    QTest::newRow("404: no sales") << QStringList{} << false << qint64(0) << "80012345" << 202401
                                   << FetchStatus::NoReport << "no report for January 2024 (yet)" << QList<int>{};
    QTest::newRow("404: not available yet") << QStringList{"--not-available"} << false << qint64(0)
                                            << "80012345" << 202402 << FetchStatus::NoReport
                                            << "no report for February 2024 (yet)" << QList<int>{};
    QTest::newRow("401: another key") << QStringList{} << true << qint64(0) << "80012345" << 202402
                                      << FetchStatus::KeyRefused << refused << QList<int>{};
    // The right key under an ID the server does not know: the signature alone is not enough.
    QTest::newRow("401: key ID unknown") << QStringList{"--key-id", "OTHER"} << false << qint64(0)
                                         << "80012345" << 202402 << FetchStatus::KeyRefused << refused
                                         << QList<int>{};
    // Together with the row for 50 s this brackets what the server lets a clock run ahead: 50 s
    // passes and 120 s does not.
    QTest::newRow("401: clock 2 minutes ahead") << QStringList{} << false << qint64(120) << "80012345"
                                                << 202402 << FetchStatus::KeyRefused << refused << QList<int>{};
    // A token may last 1200 s at most. Issued 1320 s in the past, even the longest one ended 120 s
    // ago.
    QTest::newRow("401: clock 22 minutes behind") << QStringList{} << false << qint64(-1320)
                                                  << "80012345" << 202402 << FetchStatus::KeyRefused
                                                  << refused << QList<int>{};
    QTest::newRow("clock 50 s ahead passes") << QStringList{} << false << qint64(50) << "80012345"
                                             << 202402 << FetchStatus::Saved << "" << QList<int>{};
    // The store's own figure is used as it stands for both waits, with no doubling.
    QTest::newRow("429 twice, Retry-After") << QStringList{"--rate-limit", "2", "--retry-after", "3"}
                                            << false << qint64(0) << "80012345" << 202402
                                            << FetchStatus::Saved << "" << QList<int>{3, 3};
    // Without a figure from the store the wait starts at 5 s and doubles each time.
    QTest::newRow("429 twice, no Retry-After") << QStringList{"--rate-limit", "2"} << false << qint64(0)
                                               << "80012345" << 202402 << FetchStatus::Saved << ""
                                               << QList<int>{5, 10};
    // Five tries have four waits between them, 75 s in all. After the fifth refusal there is no
    // further wait, as no try would follow it.
    QTest::newRow("429 five times: given up") << QStringList{"--rate-limit", "5"} << false << qint64(0)
                                              << "80012345" << 202402 << FetchStatus::Failed
                                              << "the store's rate limit: still refused after 5 tries"
                                              << QList<int>{5, 10, 20, 40};
    // A month waits 10 minutes at most in all: a longer wait is not waited, whatever was asked.
    QTest::newRow("Retry-After beyond the limit: not waited")
        << QStringList{"--rate-limit", "1", "--retry-after", "100000"} << false << qint64(0) << "80012345"
        << 202402 << FetchStatus::Failed
        << "the store asks to wait 100000 s (rate limit), beyond the 10 minutes a month is waited for: not fetched"
        << QList<int>{};
    // The limit is on the sum: 300 + 300 = 600 s is just the 10 minutes and still waited, while a
    // third wait would make it 900 s.
    QTest::newRow("Retry-After 300 thrice: the third not waited")
        << QStringList{"--rate-limit", "3", "--retry-after", "300"} << false << qint64(0) << "80012345"
        << 202402 << FetchStatus::Failed
        << "the store asks to wait 300 s (rate limit), beyond the 10 minutes a month is waited for: not fetched"
        << QList<int>{300, 300};
    // The letter makes the vendor number invalid. The server's own explanation has to reach the
    // outcome's text unchanged.
    QTest::newRow("400: the store's detail") << QStringList{} << false << qint64(0) << "8001234x"
                                             << 202402 << FetchStatus::Failed
                                             << "'8001234x' is not a valid value for the parameter 'filter[vendorNumber]'"
                                             << QList<int>{};
    // answers() sets the transport's silence limit to 1000 ms, which is where the 1 s in the text
    // comes from.
    QTest::newRow("silent: given up") << QStringList{"--silent", "1"} << false << qint64(0) << "80012345"
                                      << 202402 << FetchStatus::Failed << "the store did not answer for 1 s"
                                      << QList<int>{};
}

void TestStoreFetch::answers()
{
    QFETCH(QStringList, options);
    QFETCH(bool, otherKey);
    QFETCH(qint64, clockOffset);
    QFETCH(QString, vendor);
    QFETCH(int, month);
    QFETCH(FetchStatus, status);
    QFETCH(QString, text);
    QFETCH(QList<int>, waits);

    Server server = startServer(options);
    QVERIFY(!server.url.isEmpty());
    QTemporaryDir folder;
    // 202402 / 100 is 2024 and 202402 % 100 is 2. The folder is new for each row, so the file
    // checks below see what this one fetch did.
    const Fetched fetched = fetchOne(server.url, otherKey ? m_otherKey : m_key, vendor,
                                     {month / 100, month % 100}, folder.path(), clockOffset, 1000);
    QCOMPARE(fetched.outcome.status, status);
    QCOMPARE(QString::fromStdString(fetched.outcome.text), text);
    QCOMPARE(fetched.waits, waits);
    // One notice for each wait, and none for a wait that was refused as too long.
    QCOMPARE(fetched.notices.size(), waits.size());
    // The rows with waits all ask for February 2024, so the month can stand in the expected text.
    if (!waits.isEmpty())
        QCOMPARE(fetched.notices.first(),
                 QStringLiteral("February 2024: the store asks to wait (rate limit); trying again in %1 s")
                     .arg(waits.first()));
    if (status == FetchStatus::Saved) {
        QCOMPARE(QString::fromStdString(fetched.outcome.path),
                 folder.filePath(QStringLiteral("80012345_0224_ZZ.txt.gz")));
        // Compared as stored, still gzipped: the file must be the served bytes, not a repacked
        // copy.
        QCOMPARE(readAll(folder.filePath(QStringLiteral("80012345_0224_ZZ.txt.gz"))),
                 readAll(m_reports + QStringLiteral("/80012345_0224_ZZ.txt.gz")));
    } else {
        // Hidden files count as well, so a partial file left behind under a dot name would fail
        // this too.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }
    // The server has to end before its log is read, or the last lines could be missing.
    server.process->terminate();
    QVERIFY(server.process->waitForFinished(10000));
    // The server's log names what was refused and why, but no token went into any log.
    const QByteArray log = server.process->readAllStandardError();
    // A JSON object that opens with a brace, a quote and a letter starts with these three
    // characters in Base64, so they would give away a token's header or payload.
    QVERIFY(!log.contains("eyJ"));
}

void TestStoreFetch::serverChecksTheToken_data()
{
    QTest::addColumn<qint64>("lifetime");
    QTest::addColumn<QString>("audience");
    QTest::addColumn<bool>("derSignature");
    QTest::addColumn<int>("status");
    // 1200 s is exactly the 20 minutes allowed. The next row goes over by a single second to pin
    // the limit.
    QTest::newRow("as the store wants it") << qint64(1200) << "appstoreconnect-v1" << false << 200;
    QTest::newRow("longer than 20 minutes") << qint64(1201) << "appstoreconnect-v1" << false << 401;
    QTest::newRow("another audience") << qint64(1200) << "appstoreconnect-v2" << false << 401;
    QTest::newRow("signature in DER form") << qint64(1200) << "appstoreconnect-v1" << true << 401;
}

void TestStoreFetch::serverChecksTheToken()
{
    QFETCH(qint64, lifetime);
    QFETCH(QString, audience);
    QFETCH(bool, derSignature);
    QFETCH(int, status);
    Server server = startServer({});
    QVERIFY(!server.url.isEmpty());
    Es256Signer signer;
    std::string error;
    QVERIFY(signer.setKey(readAll(m_key).toStdString(), &error));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The token is put together by hand here, since StoreToken is not asked for a wrong lifetime,
    // audience or signature form. The signature covers the encoded header, the dot and the encoded
    // payload, so input must go into the request byte for byte as it was signed.
    const std::string input =
        Base64Url(R"({"alg":"ES256","kid":"KEY1","typ":"JWT"})") + "."
        + Base64Url(QStringLiteral(R"({"iss":"issuer-1","iat":%1,"exp":%2,"aud":"%3"})")
                        .arg(now)
                        .arg(now + lifetime)
                        .arg(audience)
                        .toStdString());
    std::string signature = signer.sign(input);
    // ES256 in a token is two 32-byte numbers, r and s, one after the other.
    QCOMPARE(signature.size(), std::size_t(64));
    if (derSignature) {
        // What OpenSSL gives before the conversion: the store does not take it.
        const QString data = m_dir.filePath(QStringLiteral("der-input"));
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(input));
        // openssl reads the file as a separate process, so the text has to be on disk before it
        // starts.
        file.close();
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), {"dgst", "-sha256", "-sign", m_key, data});
        QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
        // Made with the right key over the same input, so its form is the one thing the server can
        // object to.
        signature = openssl.readAllStandardOutput().toStdString();
    }
    platform::StoreTransport transport;
    const HttpAnswer answer = transport.get(
        FinanceReportUrl(server.url.toStdString(), "80012345", {2024, 2}),
        {{"Authorization", "Bearer " + input + "." + Base64Url(signature)}});
    QCOMPARE(answer.status, status);
    // The status alone could come from elsewhere; the code in the body shows that the store's own
    // refusal was received.
    if (status == 401)
        QVERIFY(QByteArray::fromStdString(answer.body).contains(R"("code":"NOT_AUTHORIZED")"));
}

void TestStoreFetch::stopEndsTheWait()
{
    // One refusal is enough to bring the fetcher to its sleeper, where the stop is made.
    Server server = startServer({"--rate-limit", "1"});
    QVERIFY(!server.url.isEmpty());
    StoreToken token;
    std::string error;
    QVERIFY(token.setKey(readAll(m_key).toStdString(), &error));
    token.setIds("issuer-1", "KEY1");
    platform::StoreTransport transport;
    QTemporaryDir folder;
    StoreFetcher fetcher({server.url.toStdString(), "80012345", folder.path().toStdString()}, token,
                         transport);
    // False stands for a wait that was broken off. The fetcher must give up there and not try
    // again.
    fetcher.setSleeper([](int) { return false; });
    FetchRun run(fetcher);
    QList<FetchStatus> seen;
    run.run({{2024, 2}, {2024, 3}}, [&](const FetchOutcome& outcome) { seen.append(outcome.status); });
    // Two months were asked for but one outcome is reported: after a stop the run does not go on
    // to March.
    QCOMPARE(seen, QList<FetchStatus>{FetchStatus::Stopped});
    QVERIFY(run.stopped());
    QVERIFY(run.savedPaths().empty());
}

void TestStoreFetch::keyringRoundTrip()
{
    QCOMPARE(platform::KeychainCredentialStore::serviceFor(kStoreKeyringServer),
             QStringLiteral("Corvane:store"));
    const std::string pem = readAll(m_key).toStdString();
    _TPrefs prefs{};
    Defaults(&prefs);
    // The setting is a fixed-size character array, so the copy is bounded by its size and always
    // ends with a null.
    std::snprintf(prefs.storeKeyId, sizeof prefs.storeKeyId, "%s", "KEY1");
    std::string got;
    std::string problem;
    // An entry left by a run that was broken off would make the first load succeed, so it is
    // removed before the load that has to fail.
    m_keychain.remove(kStoreKeyringServer, "KEY1");
    QVERIFY(!LoadStoreKey(prefs, &m_keychain, &got, &problem));
    // The message has to name the key ID, so that the user can tell which key is missing.
    QVERIFY2(problem.find("KEY1") != std::string::npos, problem.c_str());

    QVERIFY(m_keychain.store(kStoreKeyringServer, "KEY1", pem));
    QVERIFY(LoadStoreKey(prefs, &m_keychain, &got, &problem));
    // The key is text of several lines; the keyring must give it back with its line breaks.
    QCOMPARE(got, pem);
    StoreToken token;
    QVERIFY(token.setKey(got, &problem));

    // A key file named in the settings comes first, and a file others may read is refused.
    std::snprintf(prefs.storeKeyFile, sizeof prefs.storeKeyFile, "%s", qPrintable(m_otherKey));
    QVERIFY(LoadStoreKey(prefs, &m_keychain, &got, &problem));
    QCOMPARE(QByteArray::fromStdString(got), readAll(m_otherKey));
    // Read permission for group and others is what makes the file unacceptable; its contents are
    // the same as a moment ago.
    QVERIFY(::chmod(QFile::encodeName(m_otherKey).constData(), 0644) == 0);
    // The keyring still holds a good key at this point, yet the load fails: a refused key file is
    // an error, not a reason to fall back.
    QVERIFY(!LoadStoreKey(prefs, &m_keychain, &got, &problem));
    // Later tests sign with this key and need it readable by the program again.
    QVERIFY(::chmod(QFile::encodeName(m_otherKey).constData(), 0600) == 0);

    // The settings file never holds the key.
    QTemporaryDir dir;
    const QString confPath = dir.filePath(QStringLiteral("Corvane.conf"));
    // Set in this process, because writePrefs runs here and not in a child.
    qputenv("CORVANE_CONF", confPath.toLocal8Bit());
    writePrefs(&prefs);
    QVERIFY(!readAll(confPath).contains("PRIVATE KEY"));
    // Shows that the file was really written, so the missing key text above is not just a missing
    // file.
    QVERIFY(readAll(confPath).contains("storeKeyId=KEY1\n"));
    qunsetenv("CORVANE_CONF");
}

void TestStoreFetch::fetchEndToEnd()
{
    // The first run is told to create its tables, so it starts without a database.
    dropDatabase();
    Server server = startServer({});
    QVERIFY(!server.url.isEmpty());
    const QString saved = m_home + QStringLiteral("/Reports/80012345_0224_ZZ.txt.gz");
    // With no earlier copy in place, the first run has to report a plain fetch, without the words
    // about the same bytes.
    QFile::remove(saved);

    // A range takes in both ends. January has no report, which must neither fail the run nor keep
    // February from being fetched and imported.
    Run result = revenueImport({"--fetch", "2024-01..2024-02"}, conf(server.url, m_key, "80012345", true));
    QVERIFY2(result.status == 0, result.err.constData());
    QVERIFY2(result.out.contains("no report for January 2024 (yet)\n"), result.out.constData());
    QVERIFY(result.out.contains("February 2024: fetched " + saved.toLocal8Bit() + "\n"));
    // The three escaped bytes are the check mark √ in UTF-8, which the program puts before an
    // imported file.
    QVERIFY(result.out.contains("\xe2\x88\x9a " + saved.toLocal8Bit() + "\t6 rows\n"));
    QVERIFY(result.out.contains("TOT: \t6\t"));
    // The report is recorded under its name without .gz, so a plain and a gzipped copy count as
    // the same report.
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues WHERE REPORT_NAME = "
                       "'80012345_0224_ZZ.txt'"),
             QList<QStringList>{{"6"}});

    // Fetched again: the same bytes, one file, and the guard skips what was imported.
    result = revenueImport({"--fetch", "2024-02"}, conf(server.url, m_key));
    QVERIFY2(result.status == 0, result.err.constData());
    QVERIFY(result.out.contains("February 2024: fetched " + saved.toLocal8Bit() + " (the same as before)\n"));
    QVERIFY2(result.out.contains("= " + saved.toLocal8Bit() + "\t0 rows; already imported on "),
             result.out.constData());
    // Still the 6 rows of the first run: the second added none.
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"6"}});
    // Counts the whole folder, hidden files too, which holds as long as no earlier test saves
    // anything there.
    QCOMPARE(QDir(m_home + QStringLiteral("/Reports")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QVERIFY(!result.out.contains("PRIVATE KEY") && !result.err.contains("PRIVATE KEY"));
    QVERIFY(!result.out.contains("eyJ") && !result.err.contains("eyJ"));
}

void TestStoreFetch::fetchExitStatuses_data()
{
    QTest::addColumn<QStringList>("serverOptions");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<bool>("otherKey");
    // Permission bits for the key file, written in octal.
    QTest::addColumn<int>("keyMode");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("no report yet: 0") << QStringList{"--not-available"} << "80012345" << false << 0600
                                      << "2024-02" << 0 << QByteArray();
    // Three months are asked for so that fetchExitStatuses can check that the refusal is printed
    // once and not once per month.
    QTest::newRow("key refused: 1") << QStringList{} << "80012345" << true << 0600 << "2024-01..2024-03"
                                    << 1 << (QByteArray("revenue-import: ") + kKeyRefusedText + "\n");
    QTest::newRow("key file readable by others: 1") << QStringList{} << "80012345" << false << 0644
                                                     << "2024-02" << 1 << QByteArray("make it private with chmod 600");
    // Status 2 says that a month failed while the key itself was accepted, unlike the 1 of the two
    // rows above.
    QTest::newRow("a month not fetched: 2") << QStringList{} << "8001234x" << false << 0600 << "2024-02"
                                            << 2 << QByteArray("revenue-import: February 2024: '8001234x' is not a valid value");
}

void TestStoreFetch::fetchExitStatuses()
{
    QFETCH(QStringList, serverOptions);
    QFETCH(QString, vendor);
    QFETCH(bool, otherKey);
    QFETCH(int, keyMode);
    QFETCH(QString, range);
    QFETCH(int, status);
    QFETCH(QByteArray, err);
    dropDatabase();
    Server server = startServer(serverOptions);
    QVERIFY(!server.url.isEmpty());
    const QString key = otherKey ? m_otherKey : m_key;
    // The mode is put back right after the run and before any check, because a failed check
    // returns at once and would leave the key unusable for later tests.
    QVERIFY(::chmod(QFile::encodeName(key).constData(), mode_t(keyMode)) == 0);
    const Run result = revenueImport({"--fetch", range}, conf(server.url, key, vendor, true));
    ::chmod(QFile::encodeName(key).constData(), 0600);
    QVERIFY2(result.status == status, result.err.constData());
    // An empty err is contained in any output, so the row without an expected message checks the
    // status alone.
    QVERIFY2(result.err.contains(err), result.err.constData());
    // A refused key stops at the first month.
    if (otherKey)
        QCOMPARE(result.err.count(kKeyRefusedText), 1);
}

void TestStoreFetch::fetchMissing()
{
    dropDatabase();
    Server server = startServer({});
    QVERIFY(!server.url.isEmpty());
    // Nothing imported: the last 12 ended months are asked for, February 2024 long gone among them.
    Run result = revenueImport({"--fetch-missing"}, conf(server.url, m_key, "80012345", true));
    QCOMPARE(result.status, 0);
    // One line per month asked for: twelve lines show both that the range is 12 months and that no
    // report was found in it.
    QCOMPARE(result.out.count("no report for "), 12);

    // February 2024 imported: every month from it on that has ended, but not February itself.
    result = revenueImport({"--fetch", "2024-02"}, conf(server.url, m_key));
    QCOMPARE(result.status, 0);
    result = revenueImport({"--fetch-missing"}, conf(server.url, m_key));
    QCOMPARE(result.status, 0);
    QVERIFY(!result.out.contains("February 2024"));
    // The first month asked for has to be March 2024, directly after the connection line.
    QVERIFY2(result.out.startsWith("connected to sql server\nno report for March 2024 (yet)\n"),
             result.out.constData());
    // The program works out the last ended month by itself, so the test computes it from today's
    // date instead of naming one.
    const CalendarMonth last = LastClosedMonth(LocalToday());
    QVERIFY(result.out.contains("no report for " + QByteArray::fromStdString(MonthName(last)) + " (yet)\n"));
    // The month after the last ended one is still running and must not be asked for.
    QVERIFY(!result.out.contains("no report for "
                                 + QByteArray::fromStdString(MonthName(NextMonth(last))) + " (yet)\n"));
}

void TestStoreFetch::dailyUrl()
{
    // No server is needed, as the URL is only text. The slash that ends the base address must not
    // be doubled, the brackets are percent-encoded, and the filters stand in alphabetical order.
    QCOMPARE(QString::fromStdString(DailySalesReportUrl("https://api.appstoreconnect.apple.com/",
                                                        "80012345", "2024-01-15")),
             QStringLiteral("https://api.appstoreconnect.apple.com/v1/salesReports"
                            "?filter%5Bfrequency%5D=DAILY&filter%5BreportDate%5D=2024-01-15"
                            "&filter%5BreportSubType%5D=SUMMARY&filter%5BreportType%5D=SALES"
                            "&filter%5BvendorNumber%5D=80012345&filter%5Bversion%5D=1_0"));
}

void TestStoreFetch::dailyAnswers_data()
{
    QTest::addColumn<QStringList>("options"); // the server's
    QTest::addColumn<QString>("day");
    QTest::addColumn<FetchStatus>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("waits");
    QTest::newRow("200: saved") << QStringList{} << "2024-01-15" << FetchStatus::Saved << ""
                                << QList<int>{};
    // Just two days are served and 16 January 2024 is not meant to be one of them, so the server
    // answers 404.
    QTest::newRow("404: not out yet") << QStringList{} << "2024-01-16" << FetchStatus::NoReport
                                      << "no daily report for 16 Jan 2024 (yet)" << QList<int>{};
    QTest::newRow("429, then saved") << QStringList{"--rate-limit", "1"} << "2024-01-15"
                                     << FetchStatus::Saved << "" << QList<int>{5};
    // The same limit as for a month, but the text has to speak of a day.
    QTest::newRow("Retry-After beyond the limit: not waited")
        << QStringList{"--rate-limit", "1", "--retry-after", "100000"} << "2024-01-15"
        << FetchStatus::Failed
        << "the store asks to wait 100000 s (rate limit), beyond the 10 minutes a day is waited for: not fetched"
        << QList<int>{};
    QTest::newRow("401: key ID unknown") << QStringList{"--key-id", "OTHER"} << "2024-01-15"
                                         << FetchStatus::KeyRefused << QString::fromLatin1(kKeyRefusedText)
                                         << QList<int>{};
}

void TestStoreFetch::dailyAnswers()
{
    QFETCH(QStringList, options);
    QFETCH(QString, day);
    QFETCH(FetchStatus, status);
    QFETCH(QString, text);
    QFETCH(QList<int>, waits);

    Server server = startServer(options);
    QVERIFY(!server.url.isEmpty());
    QTemporaryDir folder;
    // The empty month is ignored because day is given. The clock is right and the silence limit is
    // 1 s.
    const Fetched fetched = fetchOne(server.url, m_key, "80012345", {}, folder.path(), 0, 1000, day);
    QCOMPARE(fetched.outcome.status, status);
    QCOMPARE(QString::fromStdString(fetched.outcome.text), text);
    // The day is filled in for failures too, so a caller can say which day an outcome belongs to.
    QCOMPARE(QString::fromStdString(fetched.outcome.day), day);
    QCOMPARE(fetched.waits, waits);
    if (!waits.isEmpty())
        QCOMPARE(fetched.notices.first(),
                 QStringLiteral("15 Jan 2024: the store asks to wait (rate limit); trying again in 5 s"));
    const QString saved = folder.filePath(dailyName(day));
    if (status == FetchStatus::Saved) {
        // Kept as it came, gzipped, under the store's own name.
        QCOMPARE(QString::fromStdString(fetched.outcome.path), saved);
        QCOMPARE(gunzipped(saved), dailySalesReport(day));
        // The same bytes again: the one file.
        const Fetched again = fetchOne(server.url, m_key, "80012345", {}, folder.path(), 0, 1000, day);
        QCOMPARE(again.outcome.status, FetchStatus::Saved);
        // Tells a repeated fetch from a new one; the listing below then shows that no second copy
        // and no temporary file was left.
        QVERIFY(again.outcome.existed);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{dailyName(day)});
    } else {
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }
}

void TestStoreFetch::serverChecksSalesFilters_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("code");
    // These filters have encoded brackets while the rows add theirs with plain ones, so one query
    // mixes both spellings. Each row below changes a single thing from the first.
    const QByteArray daily = "filter%5Bfrequency%5D=DAILY&filter%5BreportSubType%5D=SUMMARY"
                             "&filter%5BreportType%5D=SALES&filter%5BvendorNumber%5D=80012345";
    QTest::newRow("as the store wants it") << daily + "&filter[version]=1_0&filter[reportDate]=2024-01-15"
                                           << 200 << QByteArray();
    // A valid day with no file behind it is a 404, unlike the 400 for a date that does not exist.
    QTest::newRow("a day without a report") << daily + "&filter[version]=1_0&filter[reportDate]=2024-01-14"
                                            << 404 << QByteArray("NOT_FOUND");
    QTest::newRow("version missing") << daily + "&filter[reportDate]=2024-01-15" << 400
                                     << QByteArray("PARAMETER_ERROR.REQUIRED");
    QTest::newRow("a filter it does not know")
        << daily + "&filter[version]=1_0&filter[reportDate]=2024-01-15&filter[regionCode]=ZZ" << 400
        << QByteArray("PARAMETER_ERROR.ILLEGAL");
    QTest::newRow("no such day") << daily + "&filter[version]=1_0&filter[reportDate]=2024-02-30" << 400
                                 << QByteArray("PARAMETER_ERROR.INVALID");
    // 15 January 2024 is a Monday, so a date that is good for a daily report is wrong for a weekly
    // one.
    QTest::newRow("a week ends on a Sunday")
        << QByteArray(daily).replace("DAILY", "WEEKLY") + "&filter[version]=1_0&filter[reportDate]=2024-01-15"
        << 400 << QByteArray("PARAMETER_ERROR.INVALID");
    QTest::newRow("another report type")
        << QByteArray(daily).replace("SALES", "FINANCIAL") + "&filter[version]=1_0&filter[reportDate]=2024-01-15"
        << 400 << QByteArray("PARAMETER_ERROR.INVALID");
}

void TestStoreFetch::serverChecksSalesFilters()
{
    QFETCH(QByteArray, query);
    QFETCH(int, status);
    QFETCH(QByteArray, code);
    Server server = startServer({});
    QVERIFY(!server.url.isEmpty());
    StoreToken token;
    std::string error;
    QVERIFY(token.setKey(readAll(m_key).toStdString(), &error));
    token.setIds("issuer-1", "KEY1");
    platform::StoreTransport transport;
    // The token is a good one here, so the answer depends on the query alone.
    const HttpAnswer answer =
        transport.get(server.url.toStdString() + "/v1/salesReports?" + query.toStdString(),
                      {{"Authorization", "Bearer " + token.token(QDateTime::currentSecsSinceEpoch())}});
    QCOMPARE(answer.status, status);
    // The code is matched with its quotes, so a longer code that merely starts with it does not
    // pass.
    if (!code.isEmpty())
        QVERIFY2(QByteArray::fromStdString(answer.body).contains("\"code\":\"" + code + '"'),
                 answer.body.c_str());
}

void TestStoreFetch::fetchDailyEndToEnd()
{
    dropDatabase();
    // The first request is asked to wait a second; the day after has no report yet.
    Server server = startServer({"--rate-limit", "1", "--retry-after", "1"});
    QVERIFY(!server.url.isEmpty());
    // The recent day that initTestCase put into the served folder.
    const QString day = daysAgo(3);
    // Has ended in Pacific time, so the program accepts it, but nothing is served for it.
    const QString notYet = daysAgo(2);
    const QString saved = m_home + QStringLiteral("/Reports/") + dailyName(day);
    QFile::remove(saved);
    // The day as the program prints it, in the form of 15 Jan 2024.
    const QByteArray name = QByteArray::fromStdString(DayName(day.toStdString()));

    Run result = revenueImport({"--fetch-daily", day + ".." + notYet},
                               conf(server.url, m_key, "80012345", true));
    // The notice goes to standard error and the results to standard output. Here the one second is
    // really waited, as the program has its own sleeper.
    QVERIFY2(result.err.contains(name + ": the store asks to wait (rate limit); trying again in 1 s\n"),
             result.err.constData());
    QVERIFY2(result.out.contains(name + ": fetched " + saved.toLocal8Bit() + "\n"), result.out.constData());
    QVERIFY(result.out.contains("no daily report for " + QByteArray::fromStdString(DayName(notYet.toStdString()))
                                + " (yet)\n"));
    QCOMPARE(gunzipped(saved), dailySalesReport(day));
    // The fetched report is imported as estimates, the day not out yet no failure.
    QVERIFY2(result.out.contains("√ " + saved.toLocal8Bit() + "\t3 rows (sales: estimates)\n"),
             result.out.constData());
    QCOMPARE(result.status, 0);
    // chopped(3) drops .gz, giving the name the report is recorded under. The three rows add up to
    // 8 units. The extra parentheses keep the commas of the list from splitting the macro's
    // arguments.
    QCOMPARE(adminRows("SELECT REPORT_NAME, COUNT(*), SUM(UNITS) FROM itunesstorerevenues.sales_trends "
                       "GROUP BY REPORT_NAME"),
             (QList<QStringList>{{dailyName(day).chopped(3), "3", "8"}}));
    // Nothing of it is revenue.
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"0"}});

    // Fetched again: the same bytes, the one file.
    result = revenueImport({"--fetch-daily=" + day}, conf(server.url, m_key));
    QVERIFY2(result.out.contains(name + ": fetched " + saved.toLocal8Bit() + " (the same as before)\n"),
             result.out.constData());
    // The folder may still hold the monthly report from earlier tests, so just the daily files are
    // listed.
    QCOMPARE(QDir(m_home + QStringLiteral("/Reports")).entryList({"S_D_*"}, QDir::Files | QDir::Hidden),
             QStringList{dailyName(day)});
    QVERIFY(!result.out.contains("eyJ") && !result.err.contains("eyJ"));
}

void TestStoreFetch::fetchDailyArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    // The last day that has ended in Pacific time, and so the latest one that can be asked for.
    const QString yesterday = daysAgo(0);
    const QString today = QString::fromStdString(PacificDay(QDateTime::currentSecsSinceEpoch()));
    // 365 days with yesterday as the first of them, so the oldest lies 364 days before it; one day
    // further back is refused.
    const QString oldest = daysAgo(364);
    const QString tooOld = daysAgo(365);
    QTest::newRow("not a day") << QStringList{"--fetch-daily", "2024-13-01"}
                               << "--fetch-daily: not YYYY-MM-DD or YYYY-MM-DD..YYYY-MM-DD: 2024-13-01\n";
    QTest::newRow("an open range") << QStringList{"--fetch-daily=2024-01-15.."}
                                   << "--fetch-daily: not YYYY-MM-DD or YYYY-MM-DD..YYYY-MM-DD: 2024-01-15..\n";
    QTest::newRow("the wrong way round")
        << QStringList{"--fetch-daily", yesterday + ".." + daysAgo(1)}
        << "--fetch-daily: the first day, " + yesterday + ", comes after the last, " + daysAgo(1) + "\n";
    QTest::newRow("today, not ended")
        << QStringList{"--fetch-daily", today}
        << "--fetch-daily: " + today + " has not ended in Pacific time, where the store's days end: "
               "its latest daily report can be of " + yesterday + "\n";
    QTest::newRow("older than the store keeps")
        << QStringList{"--fetch-daily", tooOld}
        << "--fetch-daily: the store keeps daily reports for 365 days, from " + oldest + " on: "
               + tooOld + " is older\n";
    // The range is one day too long because its first day is too old, so the message is the same
    // as for that day alone.
    QTest::newRow("366 days") << QStringList{"--fetch-daily", tooOld + ".." + yesterday}
                              << "--fetch-daily: the store keeps daily reports for 365 days, from "
                                     + oldest + " on: " + tooOld + " is older\n";
}

void TestStoreFetch::fetchDailyArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    // The address does not matter: the arguments have to be refused before any request is made.
    const Run result = revenueImport(arguments, conf(QStringLiteral("http://127.0.0.1:9"), m_key));
    // 64 is the usual status for wrong usage, apart from the 1 and 2 of a fetch that failed.
    QCOMPARE(result.status, 64);
    QVERIFY2(result.err.startsWith("revenue-import: " + err.toUtf8()), result.err.constData());
    // Not even the line about the connection to the SQL server is printed, so the refusal comes
    // before that step.
    QVERIFY(result.out.isEmpty());
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included below, after the class.
QTEST_MAIN(TestStoreFetch)
#include "TestStoreFetch.moc"
