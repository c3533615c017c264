#include "DbTestSupport.h"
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

private:
    // Ends the stand-in with the test that started it.
    struct ProcessStopper
    {
        void operator()(QProcess* process) const
        {
            process->terminate();
            process->waitForFinished(10000);
            delete process;
        }
    };
    struct Server
    {
        std::unique_ptr<QProcess, ProcessStopper> process;
        QString url;
    };
    Server startServer(const QStringList& options);
    struct Run
    {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    Run revenueImport(const QStringList& arguments, const QByteArray& conf);
    QByteArray conf(const QString& url, const QString& keyFile, const QString& vendor = "80012345",
                    bool fresh = false) const;

    QTemporaryDir m_dir;
    QString m_key;      // the .p8 the server knows
    QString m_otherKey; // one it does not
    QString m_publicKey;
    QString m_reports;
    QString m_home;
    platform::KeychainCredentialStore m_keychain;
};

namespace {

const QString kServer = QStringLiteral(CORVANE_BINARY_DIR "/tools/store-server");
const QString kProgram = QStringLiteral(CORVANE_BINARY_DIR "/cli/revenue-import");
const QString kDemoReport =
    QStringLiteral(CORVANE_TEST_DATA "/../../tools/store-demo/80012345_0224_ZZ.txt");

bool openssl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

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

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a fetch did, with the waits it asked for instead of waiting.
struct Fetched
{
    FetchOutcome outcome;
    QList<int> waits;
    QStringList notices;
};

Fetched fetchOne(const QString& url, const QString& keyFile, const QString& vendor,
                 CalendarMonth month, const QString& folder, qint64 clockOffset = 0,
                 int silenceMs = platform::kStoreSilenceMs)
{
    StoreToken token;
    std::string error;
    if (!token.setKey(readAll(keyFile).toStdString(), &error))
        qFatal("the test key does not load");
    token.setIds("issuer-1", "KEY1");
    platform::StoreTransport transport;
    transport.setSilenceTimeout(silenceMs);
    StoreFetcher fetcher({url.toStdString(), vendor.toStdString(), folder.toStdString()}, token,
                         transport);
    Fetched fetched;
    fetcher.setSleeper([&](int seconds) {
        fetched.waits.append(seconds);
        return true;
    });
    fetcher.setNotice([&](const std::string& text) { fetched.notices.append(QString::fromStdString(text)); });
    fetcher.setClock([clockOffset] { return QDateTime::currentSecsSinceEpoch() + clockOffset; });
    fetched.outcome = fetcher.fetch(month);
    return fetched;
}

} // namespace

Q_DECLARE_METATYPE(FetchStatus)

TestStoreFetch::Server TestStoreFetch::startServer(const QStringList& options)
{
    Server server;
    server.process.reset(new QProcess);
    server.process->setProcessChannelMode(QProcess::SeparateChannels);
    server.process->start(kServer, QStringList{"--listen", "127.0.0.1:0", "--public-key", m_publicKey,
                                               "--reports", m_reports, "--issuer-id", "issuer-1"}
                                       + options);
    if (!server.process->waitForReadyRead(10000))
        return server;
    const QByteArray line = server.process->readLine().trimmed();
    if (line.startsWith("listening on "))
        server.url = QStringLiteral("http://") + QString::fromLatin1(line.mid(13));
    return server;
}

TestStoreFetch::Run TestStoreFetch::revenueImport(const QStringList& arguments, const QByteArray& settings)
{
    const QString confPath = m_home + QStringLiteral("/Corvane.conf");
    QFile file(confPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the settings file");
    file.write(settings);
    file.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("CORVANE_CONF"), confPath);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(kProgram, arguments);
    Run result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QByteArray TestStoreFetch::conf(const QString& url, const QString& keyFile, const QString& vendor,
                                bool fresh) const
{
    return QByteArray(fresh ? "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\n"
                            : "bCreateRevenuesTable=0\nbCreateCurrencyTable=0\n")
        + "bOpenSQLAfterImporting=0\nserverName=localhost\nuserName=root\n"
          "storeIssuerId=issuer-1\nstoreKeyId=KEY1\nstoreVendorNumber=" + vendor.toUtf8()
        + "\nstoreApiUrl=" + url.toUtf8() + "\nreportsFolder=" + m_home.toUtf8()
        + "/Reports\nstoreKeyFile=" + keyFile.toUtf8() + "\n";
}

void TestStoreFetch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(kServer), qPrintable(kServer));
    QVERIFY(makeKey(m_dir.path(), QStringLiteral("store"), &m_key, &m_publicKey));
    QVERIFY(makeKey(m_dir.path(), QStringLiteral("other"), &m_otherKey, nullptr));
    m_reports = m_dir.filePath(QStringLiteral("served"));
    m_home = m_dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(m_reports) && QDir().mkpath(m_home));
    // The store sends its reports gzipped.
    QProcess gzip;
    gzip.setStandardOutputFile(m_reports + QStringLiteral("/80012345_0224_ZZ.txt.gz"));
    gzip.start(QStringLiteral("gzip"), {"-nc", kDemoReport});
    QVERIFY(gzip.waitForFinished(10000) && gzip.exitCode() == 0);
}

void TestStoreFetch::cleanupTestCase()
{
    m_keychain.remove(kStoreKeyringServer, "KEY1");
    dropDatabase();
}

void TestStoreFetch::answers_data()
{
    QTest::addColumn<QStringList>("options");  // the server's
    QTest::addColumn<bool>("otherKey");
    QTest::addColumn<qint64>("clockOffset");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<int>("month");
    QTest::addColumn<FetchStatus>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("waits");

    const QString refused = QString::fromLatin1(kKeyRefusedText);
    QTest::newRow("200: saved") << QStringList{} << false << qint64(0) << "80012345" << 202402
                                << FetchStatus::Saved << "" << QList<int>{};
    QTest::newRow("404: no sales") << QStringList{} << false << qint64(0) << "80012345" << 202401
                                   << FetchStatus::NoReport << "no report for January 2024 (yet)" << QList<int>{};
    QTest::newRow("404: not available yet") << QStringList{"--not-available"} << false << qint64(0)
                                            << "80012345" << 202402 << FetchStatus::NoReport
                                            << "no report for February 2024 (yet)" << QList<int>{};
    QTest::newRow("401: another key") << QStringList{} << true << qint64(0) << "80012345" << 202402
                                      << FetchStatus::KeyRefused << refused << QList<int>{};
    QTest::newRow("401: key ID unknown") << QStringList{"--key-id", "OTHER"} << false << qint64(0)
                                         << "80012345" << 202402 << FetchStatus::KeyRefused << refused
                                         << QList<int>{};
    QTest::newRow("401: clock 2 minutes ahead") << QStringList{} << false << qint64(120) << "80012345"
                                                << 202402 << FetchStatus::KeyRefused << refused << QList<int>{};
    QTest::newRow("401: clock 22 minutes behind") << QStringList{} << false << qint64(-1320)
                                                  << "80012345" << 202402 << FetchStatus::KeyRefused
                                                  << refused << QList<int>{};
    QTest::newRow("clock 50 s ahead passes") << QStringList{} << false << qint64(50) << "80012345"
                                             << 202402 << FetchStatus::Saved << "" << QList<int>{};
    QTest::newRow("429 twice, Retry-After") << QStringList{"--rate-limit", "2", "--retry-after", "3"}
                                            << false << qint64(0) << "80012345" << 202402
                                            << FetchStatus::Saved << "" << QList<int>{3, 3};
    QTest::newRow("429 twice, no Retry-After") << QStringList{"--rate-limit", "2"} << false << qint64(0)
                                               << "80012345" << 202402 << FetchStatus::Saved << ""
                                               << QList<int>{5, 10};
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
    QTest::newRow("Retry-After 300 thrice: the third not waited")
        << QStringList{"--rate-limit", "3", "--retry-after", "300"} << false << qint64(0) << "80012345"
        << 202402 << FetchStatus::Failed
        << "the store asks to wait 300 s (rate limit), beyond the 10 minutes a month is waited for: not fetched"
        << QList<int>{300, 300};
    QTest::newRow("400: the store's detail") << QStringList{} << false << qint64(0) << "8001234x"
                                             << 202402 << FetchStatus::Failed
                                             << "'8001234x' is not a valid value for the parameter 'filter[vendorNumber]'"
                                             << QList<int>{};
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
    const Fetched fetched = fetchOne(server.url, otherKey ? m_otherKey : m_key, vendor,
                                     {month / 100, month % 100}, folder.path(), clockOffset, 1000);
    QCOMPARE(fetched.outcome.status, status);
    QCOMPARE(QString::fromStdString(fetched.outcome.text), text);
    QCOMPARE(fetched.waits, waits);
    QCOMPARE(fetched.notices.size(), waits.size());
    if (!waits.isEmpty())
        QCOMPARE(fetched.notices.first(),
                 QStringLiteral("February 2024: the store asks to wait (rate limit); trying again in %1 s")
                     .arg(waits.first()));
    if (status == FetchStatus::Saved) {
        QCOMPARE(QString::fromStdString(fetched.outcome.path),
                 folder.filePath(QStringLiteral("80012345_0224_ZZ.txt.gz")));
        QCOMPARE(readAll(folder.filePath(QStringLiteral("80012345_0224_ZZ.txt.gz"))),
                 readAll(m_reports + QStringLiteral("/80012345_0224_ZZ.txt.gz")));
    } else {
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }
    server.process->terminate();
    QVERIFY(server.process->waitForFinished(10000));
    // The server's log names what was refused and why, but no token went into any log.
    const QByteArray log = server.process->readAllStandardError();
    QVERIFY(!log.contains("eyJ"));
}

void TestStoreFetch::serverChecksTheToken_data()
{
    QTest::addColumn<qint64>("lifetime");
    QTest::addColumn<QString>("audience");
    QTest::addColumn<bool>("derSignature");
    QTest::addColumn<int>("status");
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
    const std::string input =
        Base64Url(R"({"alg":"ES256","kid":"KEY1","typ":"JWT"})") + "."
        + Base64Url(QStringLiteral(R"({"iss":"issuer-1","iat":%1,"exp":%2,"aud":"%3"})")
                        .arg(now)
                        .arg(now + lifetime)
                        .arg(audience)
                        .toStdString());
    std::string signature = signer.sign(input);
    QCOMPARE(signature.size(), std::size_t(64));
    if (derSignature) {
        // What OpenSSL gives before the conversion: the store does not take it.
        const QString data = m_dir.filePath(QStringLiteral("der-input"));
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(input));
        file.close();
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), {"dgst", "-sha256", "-sign", m_key, data});
        QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
        signature = openssl.readAllStandardOutput().toStdString();
    }
    platform::StoreTransport transport;
    const HttpAnswer answer = transport.get(
        FinanceReportUrl(server.url.toStdString(), "80012345", {2024, 2}),
        {{"Authorization", "Bearer " + input + "." + Base64Url(signature)}});
    QCOMPARE(answer.status, status);
    if (status == 401)
        QVERIFY(QByteArray::fromStdString(answer.body).contains(R"("code":"NOT_AUTHORIZED")"));
}

void TestStoreFetch::stopEndsTheWait()
{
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
    fetcher.setSleeper([](int) { return false; });
    FetchRun run(fetcher);
    QList<FetchStatus> seen;
    run.run({{2024, 2}, {2024, 3}}, [&](const FetchOutcome& outcome) { seen.append(outcome.status); });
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
    std::snprintf(prefs.storeKeyId, sizeof prefs.storeKeyId, "%s", "KEY1");
    std::string got;
    std::string problem;
    m_keychain.remove(kStoreKeyringServer, "KEY1");
    QVERIFY(!LoadStoreKey(prefs, &m_keychain, &got, &problem));
    QVERIFY2(problem.find("KEY1") != std::string::npos, problem.c_str());

    QVERIFY(m_keychain.store(kStoreKeyringServer, "KEY1", pem));
    QVERIFY(LoadStoreKey(prefs, &m_keychain, &got, &problem));
    QCOMPARE(got, pem);
    StoreToken token;
    QVERIFY(token.setKey(got, &problem));

    // A key file named in the settings comes first, and a file others may read is refused.
    std::snprintf(prefs.storeKeyFile, sizeof prefs.storeKeyFile, "%s", qPrintable(m_otherKey));
    QVERIFY(LoadStoreKey(prefs, &m_keychain, &got, &problem));
    QCOMPARE(QByteArray::fromStdString(got), readAll(m_otherKey));
    QVERIFY(::chmod(QFile::encodeName(m_otherKey).constData(), 0644) == 0);
    QVERIFY(!LoadStoreKey(prefs, &m_keychain, &got, &problem));
    QVERIFY(::chmod(QFile::encodeName(m_otherKey).constData(), 0600) == 0);

    // The settings file never holds the key.
    QTemporaryDir dir;
    const QString confPath = dir.filePath(QStringLiteral("Corvane.conf"));
    qputenv("CORVANE_CONF", confPath.toLocal8Bit());
    writePrefs(&prefs);
    QVERIFY(!readAll(confPath).contains("PRIVATE KEY"));
    QVERIFY(readAll(confPath).contains("storeKeyId=KEY1\n"));
    qunsetenv("CORVANE_CONF");
}

void TestStoreFetch::fetchEndToEnd()
{
    dropDatabase();
    Server server = startServer({});
    QVERIFY(!server.url.isEmpty());
    const QString saved = m_home + QStringLiteral("/Reports/80012345_0224_ZZ.txt.gz");
    QFile::remove(saved);

    Run result = revenueImport({"--fetch", "2024-01..2024-02"}, conf(server.url, m_key, "80012345", true));
    QVERIFY2(result.status == 0, result.err.constData());
    QVERIFY2(result.out.contains("no report for January 2024 (yet)\n"), result.out.constData());
    QVERIFY(result.out.contains("February 2024: fetched " + saved.toLocal8Bit() + "\n"));
    QVERIFY(result.out.contains("\xe2\x88\x9a " + saved.toLocal8Bit() + "\t6 rows\n"));
    QVERIFY(result.out.contains("TOT: \t6\t"));
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues WHERE REPORT_NAME = "
                       "'80012345_0224_ZZ.txt'"),
             QList<QStringList>{{"6"}});

    // Fetched again: the same bytes, one file, and the guard skips what was imported.
    result = revenueImport({"--fetch", "2024-02"}, conf(server.url, m_key));
    QVERIFY2(result.status == 0, result.err.constData());
    QVERIFY(result.out.contains("February 2024: fetched " + saved.toLocal8Bit() + " (the same as before)\n"));
    QVERIFY2(result.out.contains("= " + saved.toLocal8Bit() + "\t0 rows; already imported on "),
             result.out.constData());
    QCOMPARE(adminRows("SELECT COUNT(*) FROM itunesstorerevenues.revenues"), QList<QStringList>{{"6"}});
    QCOMPARE(QDir(m_home + QStringLiteral("/Reports")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QVERIFY(!result.out.contains("PRIVATE KEY") && !result.err.contains("PRIVATE KEY"));
    QVERIFY(!result.out.contains("eyJ") && !result.err.contains("eyJ"));
}

void TestStoreFetch::fetchExitStatuses_data()
{
    QTest::addColumn<QStringList>("serverOptions");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<bool>("otherKey");
    QTest::addColumn<int>("keyMode");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("no report yet: 0") << QStringList{"--not-available"} << "80012345" << false << 0600
                                      << "2024-02" << 0 << QByteArray();
    QTest::newRow("key refused: 1") << QStringList{} << "80012345" << true << 0600 << "2024-01..2024-03"
                                    << 1 << (QByteArray("revenue-import: ") + kKeyRefusedText + "\n");
    QTest::newRow("key file readable by others: 1") << QStringList{} << "80012345" << false << 0644
                                                     << "2024-02" << 1 << QByteArray("make it private with chmod 600");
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
    QVERIFY(::chmod(QFile::encodeName(key).constData(), mode_t(keyMode)) == 0);
    const Run result = revenueImport({"--fetch", range}, conf(server.url, key, vendor, true));
    ::chmod(QFile::encodeName(key).constData(), 0600);
    QVERIFY2(result.status == status, result.err.constData());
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
    QCOMPARE(result.out.count("no report for "), 12);

    // February 2024 imported: every month from it on that has ended, but not February itself.
    result = revenueImport({"--fetch", "2024-02"}, conf(server.url, m_key));
    QCOMPARE(result.status, 0);
    result = revenueImport({"--fetch-missing"}, conf(server.url, m_key));
    QCOMPARE(result.status, 0);
    QVERIFY(!result.out.contains("February 2024"));
    QVERIFY2(result.out.startsWith("connected to sql server\nno report for March 2024 (yet)\n"),
             result.out.constData());
    const CalendarMonth last = LastClosedMonth(LocalToday());
    QVERIFY(result.out.contains("no report for " + QByteArray::fromStdString(MonthName(last)) + " (yet)\n"));
    QVERIFY(!result.out.contains("no report for "
                                 + QByteArray::fromStdString(MonthName(NextMonth(last))) + " (yet)\n"));
}

QTEST_MAIN(TestStoreFetch)
#include "TestStoreFetch.moc"
