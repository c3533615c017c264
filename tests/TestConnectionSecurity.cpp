/*
 * Starts a MariaDB server that refuses unencrypted TCP and checks how the program connects to it,
 * both through the revenue-import program run as a child process and through connects made inside
 * the test itself. The certificates come first, then the server that loads them, and both live in
 * one temporary folder together with the server's data and socket. Before each row the revenues
 * database is dropped through the socket, so finding it afterwards proves that an import got
 * through. The texts that describe a connection's encryption are checked on hand-made values as
 * well as on live connections.
 */
#include "ConnectProblem.h"
#include "ConnectionSecurity.h"
#include "DbTestSupport.h"
#include "Prefs.h"
#include "SQLFunctions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// Encrypted connections against a MariaDB server of the test's own that takes TLS only, with a
// certificate authority and a server certificate for 127.0.0.1 that the test makes itself.
class TestConnectionSecurity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void texts_data();
    void texts();
    void revenueImport_data();
    void revenueImport();
    void describesEncryptedConnection();
    void describesLocalPlainConnection();
    void badPortFailsTheConnect();
    void tryConnectTellsARefusedCertificate_data();
    void tryConnectTellsARefusedCertificate();

private:
    // Runs a program to its end; false (with its output in the log) when it failed.
    bool runTool(const QString& program, const QStringList& arguments);
    // Leaves ca.pem, other-ca.pem, server.pem and their keys in m_dir. It returns false when
    // openssl is not found or one of its runs fails.
    bool makeCertificates();
    // Needs the files of makeCertificates. It sets m_port and returns true once the server has
    // accepted a connection on its socket.
    bool startServer();
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Declared ahead of m_server and therefore destroyed after it: QProcess ends a server that
    // still runs in its destructor, and the folder with its data files goes after that.
    QTemporaryDir m_dir;
    QProcess m_server;
    quint16 m_port = 0;
    // Replaced in init before every row, which deletes the former folder, so one row's settings
    // file or SQL log is not seen by the next.
    std::unique_ptr<QTemporaryDir> m_home;
};

namespace {

const QString kProgram = QStringLiteral(CORVANE_BINARY_DIR "/cli/revenue-import");
const QString kReport =
    QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples/80012345_0109_US.txt"));

QString findTool(const QString& name)
{
    // mariadbd lives in sbin, which a plain user's PATH may lack.
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin"),
               QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin"),
               QStringLiteral("/bin")});
}

QStringList asRoot()
{
    // MariaDB's server does not run as root unless it is told to with --user=root. For other users
    // the list is empty and adds nothing to the command lines.
    return geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
}

// A connection of the test's own to its server, through the server's socket.
MYSQL* socketConnection(MYSQL* handle, const QString& socket)
{
    // The handle is initialised before the connect is tried, so a caller can pass it to
    // mysql_close after a null return too.
    mysql_init(handle);
    // The name localhost with a socket path selects the Unix socket. The server counts that as a
    // secure transport, so this works without TLS although plain TCP is refused. Root has an empty
    // password from the way startServer installs the data folder.
    return mysql_real_connect(handle, "localhost", "root", "", nullptr, 0,
                              QFile::encodeName(socket).constData(), 0);
}

} // namespace

bool TestConnectionSecurity::runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // With both channels merged, the warning below shows error output as well as normal output.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that cannot be started, or that runs longer than two minutes, already fails at the
    // wait. The exit code means something only after a normal exit, so it is tested last.
    const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (!ok)
        qWarning("%s failed: %s", qPrintable(program), process.readAll().constData());
    return ok;
}

bool TestConnectionSecurity::makeCertificates()
{
    const QString openssl = findTool(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return false;
    QFile extensions(path(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly))
        return false;
    extensions.write("subjectAltName=IP:127.0.0.1\n");
    // Closing writes out the buffered text before openssl reads the file.
    extensions.close();
    // Makes a self-signed certificate with a key of its own. The -nodes option leaves the key
    // without a passphrase, so openssl does not stop to ask for one.
    const auto authority = [&](const QString& name, const QString& subject) {
        return runTool(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                 "-subj", subject, "-keyout", path(name + ".key"), "-out",
                                 path(name + ".pem")});
    };
    // A second authority that signed nothing of the server's.
    return authority(QStringLiteral("ca"), QStringLiteral("/CN=Revenue Importer Test CA"))
        && authority(QStringLiteral("other-ca"), QStringLiteral("/CN=Some Other CA"))
        && runTool(openssl, {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                             "-keyout", path("server.key"), "-out", path("server.csr")})
        && runTool(openssl, {"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"),
                             "-CAkey", path("ca.key"), "-CAcreateserial", "-days", "2",
                             "-extfile", path("server.ext"), "-out", path("server.pem")});
}

bool TestConnectionSecurity::startServer()
{
    const QString installDb = findTool(QStringLiteral("mariadb-install-db"));
    const QString mariadbd = findTool(QStringLiteral("mariadbd"));
    if (installDb.isEmpty() || mariadbd.isEmpty())
        return false;
    // A temporary folder of its own: servers that share /tmp trip over each other's files.
    if (!QDir().mkpath(path(QStringLiteral("tmp"))))
        return false;
    // The option --no-defaults has to come first on the command line, hence asRoot after it. The
    // normal authentication method gives a root user without a password, which socketConnection
    // and the settings written by the tests rely on.
    if (!runTool(installDb, QStringList{"--no-defaults"} + asRoot()
                                + QStringList{"--datadir=" + path("data"), "--tmpdir=" + path("tmp"),
                                              "--auth-root-authentication-method=normal",
                                              "--skip-test-db"}))
        return false;

    // Listening on port 0 makes the system choose a free port. The probe gives it up again before
    // mariadbd starts, since the two cannot both hold it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return false;
    m_port = probe.serverPort();
    probe.close();

    // The output goes straight to the test's own, so no pipe can fill up while nobody reads it.
    m_server.setProcessChannelMode(QProcess::ForwardedChannels);
    m_server.start(mariadbd,
                   QStringList{"--no-defaults"} + asRoot()
                       + QStringList{"--datadir=" + path("data"), "--tmpdir=" + path("tmp"),
                                     "--socket=" + path("mysqld.sock"),
                                     "--pid-file=" + path("mysqld.pid"),
                                     "--port=" + QString::number(m_port), "--bind-address=127.0.0.1",
                                     "--character-set-server=utf8mb4",
                                     "--collation-server=utf8mb4_general_ci",
                                     "--log-error=" + path("error.log"), "--ssl-ca=" + path("ca.pem"),
                                     "--ssl-cert=" + path("server.pem"),
                                     "--ssl-key=" + path("server.key"),
                                     "--require-secure-transport=ON"});
    if (!m_server.waitForStarted())
        return false;
    // Ready once its socket answers; a server that exits early has failed.
    for (int i = 0; i < 600; ++i) {
        MYSQL handle;
        if (socketConnection(&handle, path("mysqld.sock")) != nullptr) {
            mysql_close(&handle);
            return true;
        }
        mysql_close(&handle);
        // The wait is also the pause between tries: it returns false after 100 ms while the server
        // runs and true as soon as it has exited. 600 rounds of it come to about a minute.
        if (m_server.waitForFinished(100))
            break;
    }
    qWarning("%s", testsupport::readFile(path("error.log")).constData());
    return false;
}

void TestConnectionSecurity::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(kProgram), qPrintable(kProgram));
    // A failure here or below makes Qt Test pass over the test functions, while cleanupTestCase
    // still runs.
    QVERIFY2(makeCertificates(), "openssl could not make the certificates");
    QVERIFY2(startServer(), "the TLS server did not start");
}

void TestConnectionSecurity::cleanupTestCase()
{
    CloseConnection();
    // The server may not have started at all, or may have ended early. There is nothing to shut
    // down then.
    if (m_server.state() == QProcess::NotRunning)
        return;
    MYSQL handle;
    if (socketConnection(&handle, path("mysqld.sock")) != nullptr)
        mysql_query(&handle, "SHUTDOWN");
    mysql_close(&handle);
    // The second wait after kill makes sure the process is gone before m_dir removes the files it
    // had open.
    if (!m_server.waitForFinished(30000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}

void TestConnectionSecurity::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    MYSQL handle;
    QVERIFY(socketConnection(&handle, path("mysqld.sock")) != nullptr);
    // The database would otherwise survive from an earlier row, and revenueImport would take it
    // for the work of a refused import.
    QCOMPARE(mysql_query(&handle, "DROP DATABASE IF EXISTS itunesstorerevenues"), 0);
    mysql_close(&handle);
}

void TestConnectionSecurity::cleanup()
{
    // Runs after a failed or skipped test too, so a test function that returned early leaves no
    // connection to the next one.
    CloseConnection();
}

void TestConnectionSecurity::texts_data()
{
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<bool>("remote");
    // The lines state both facts in all four cases, whereas the suffix is the same for this
    // machine and a remote one as long as the connection is encrypted.
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("encrypted, this machine")
        << true << false
        << QStringLiteral("encryption:encrypted (TLSv1.3, TLS_AES_256_GCM_SHA384)\nserver:this machine\n")
        << QStringLiteral(" \u00b7 encrypted (TLSv1.3, TLS_AES_256_GCM_SHA384)");
    QTest::newRow("encrypted, remote")
        << true << true
        << QStringLiteral("encryption:encrypted (TLSv1.3, TLS_AES_256_GCM_SHA384)\nserver:remote\n")
        << QStringLiteral(" \u00b7 encrypted (TLSv1.3, TLS_AES_256_GCM_SHA384)");
    QTest::newRow("plain, remote") << false << true
                                   << QStringLiteral("encryption:not encrypted\nserver:remote\n")
                                   << QStringLiteral(" \u00b7 not encrypted");
    QTest::newRow("plain, this machine: nothing to warn of")
        << false << false << QStringLiteral("encryption:not encrypted\nserver:this machine\n")
        << QString();
}

void TestConnectionSecurity::texts()
{
    QFETCH(bool, encrypted);
    QFETCH(bool, remote);
    ConnectionSecurity security;
    security.encrypted = encrypted;
    security.remote = remote;
    // The plain rows leave protocol and cipher unset, as there is nothing to put in the brackets.
    if (encrypted) {
        security.protocol = "TLSv1.3";
        security.cipher = "TLS_AES_256_GCM_SHA384";
    }
    QTEST(QString::fromStdString(SecurityLines(security)), "lines");
    QTEST(QString::fromStdString(StatusSuffix(security)), "suffix");
}

void TestConnectionSecurity::revenueImport_data()
{
    QTest::addColumn<QString>("server"); // %1: the TLS server's port, %2: the plain server's
    QTest::addColumn<int>("encrypt");
    QTest::addColumn<QString>("caFile"); // in the test's folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("error");

    // These are the beginnings of the expected messages, compared with startsWith, so the wording
    // that the TLS library adds does not matter. A plain connect turned away by the server is no
    // TLS error and gets the shorter one.
    const QByteArray refused = "Failed to connect to database: Error: ";
    const QByteArray tlsRefused = refused + "TLS/SSL error: ";
    QTest::newRow("encrypted and verified: imports")
        << QStringLiteral("127.0.0.1:%1") << 1 << QStringLiteral("ca.pem") << 0 << QByteArray();
    QTest::newRow("encryption off: the server refuses")
        << QStringLiteral("127.0.0.1:%1") << 0 << QString() << 1 << refused;
    QTest::newRow("CA that did not sign the certificate")
        << QStringLiteral("127.0.0.1:%1") << 1 << QStringLiteral("other-ca.pem") << 1 << tlsRefused;
    QTest::newRow("system authorities do not know the test CA")
        << QStringLiteral("127.0.0.1:%1") << 1 << QString() << 1 << tlsRefused;
    QTest::newRow("name not in the certificate")
        << QStringLiteral("localhost:%1") << 1 << QStringLiteral("ca.pem") << 1 << tlsRefused;
    QTest::newRow("CA file missing")
        << QStringLiteral("127.0.0.1:%1") << 1 << QStringLiteral("missing.pem") << 1 << tlsRefused;
    // The other server takes plain connections; asked for TLS, the client must not use one.
    QTest::newRow("server without TLS: no plain-text fall-back")
        << QStringLiteral("127.0.0.1:%2") << 1 << QStringLiteral("ca.pem") << 1 << tlsRefused;
    // These rows carry no marker, so the server text reaches the settings file as it stands. The
    // port is refused whether encryption is on or off.
    const QByteArray badPort = "revenue-import: settings: the server \"";
    QTest::newRow("port 65536") << QStringLiteral("127.0.0.1:65536") << 0 << QString() << 1 << badPort;
    QTest::newRow("port 0") << QStringLiteral("127.0.0.1:0") << 1 << QStringLiteral("ca.pem") << 1
                            << badPort;
    QTest::newRow("port not a number") << QStringLiteral("127.0.0.1:db") << 0 << QString() << 1
                                       << badPort;
    QTest::newRow("IPv6 without port") << QStringLiteral("[::1]:") << 0 << QString() << 1 << badPort;
}

void TestConnectionSecurity::revenueImport()
{
    QFETCH(QString, server);
    QFETCH(int, encrypt);
    QFETCH(QString, caFile);
    QFETCH(int, status);
    QFETCH(QByteArray, error);

    if (server.contains(QLatin1String("%2"))) {
        if (!qEnvironmentVariableIsSet("MYSQL_TCP_PORT"))
            QSKIP("no plain test server on MYSQL_TCP_PORT");
        server = server.arg(qEnvironmentVariable("MYSQL_TCP_PORT"));
    } else if (server.contains(QLatin1String("%1"))) {
        server = server.arg(m_port);
    }
    QByteArray conf = "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\nbOpenSQLAfterImporting=0\n"
                      "serverName="
        + server.toLatin1() + "\nuserName=root\nbEncryptConnection=" + QByteArray::number(encrypt)
        + "\n";
    // Without a file the line is left out altogether, which is how the row about the system
    // authorities gets its setting.
    if (!caFile.isEmpty())
        conf += "caFile=" + QFile::encodeName(path(caFile)) + "\n";
    const QString confPath = m_home->filePath(QStringLiteral("Corvane.conf"));
    QFile file(confPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(conf);
    file.close();

    // The port comes from the server field alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("MYSQL_TCP_PORT"));
    env.remove(QStringLiteral("MYSQL_UNIX_PORT"));
    // HOME and XDG_CONFIG_HOME both point into m_home, so the program leaves the user's own files
    // alone and its SQL log can be looked for there at the end.
    env.insert(QStringLiteral("HOME"), m_home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("CORVANE_CONF"), confPath);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(kProgram, {kReport});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, err.constData());
    QVERIFY2(process.exitCode() == status, (out + err).constData());

    MYSQL handle;
    QVERIFY(socketConnection(&handle, path("mysqld.sock")) != nullptr);
    // This asks the TLS server even in the row aimed at the plain one. Selecting the database
    // fails when it does not exist.
    const bool databaseMade = mysql_select_db(&handle, "itunesstorerevenues") == 0;
    int rows = 0;
    if (databaseMade && mysql_query(&handle, "SELECT COUNT(*) FROM revenues") == 0) {
        MYSQL_RES* result = mysql_store_result(&handle);
        MYSQL_ROW row = result != nullptr ? mysql_fetch_row(result) : nullptr;
        // The row points into the result, so the number is taken out before the result is freed.
        rows = row != nullptr && row[0] != nullptr ? QByteArray(row[0]).toInt() : 0;
        mysql_free_result(result);
    }
    // Closed ahead of the checks, because a failing one returns from the function at once.
    mysql_close(&handle);

    if (status == 0) {
        QCOMPARE(err, QByteArray());
        // The three escaped bytes are the check mark in UTF-8. Path and row count must follow it
        // directly.
        QVERIFY2(out.startsWith("connected to sql server\n\xe2\x88\x9a " + kReport.toLocal8Bit() + "\t4 rows\n"),
                 out.constData());
        QVERIFY2(out.contains("TOT: \t"), out.constData());
        QVERIFY(rows > 0);
    } else {
        QVERIFY2(err.startsWith(error), err.constData());
        QVERIFY2(!databaseMade, "nothing may reach the TLS server's database");
    }
    // A settings error is told before the SQL log is emptied.
    const bool logMade = QFile::exists(m_home->filePath(QStringLiteral("Documents/itunes.sql")));
    // A refused connection still leaves a log, since the settings were accepted. Of the failing
    // rows, only those with a bad port must leave none.
    QCOMPARE(logMade, !error.startsWith("revenue-import: settings"));
}

void TestConnectionSecurity::describesEncryptedConnection()
{
    _TPrefs prefs{};
    Defaults(&prefs);
    qstrncpy(prefs.serverName, QByteArray("127.0.0.1:" + QByteArray::number(m_port)).constData(),
             sizeof prefs.serverName);
    prefs.bEncryptConnection = 1;
    qstrncpy(prefs.caFile, QFile::encodeName(path(QStringLiteral("ca.pem"))).constData(),
             sizeof prefs.caFile);
    char errText[kErrorTextBuffer] = "";
    QCOMPARE(testsupport::reconnect(prefs, nullptr, errText), 1);

    const QString lines = QString::fromStdString(ConnectionSecurityLines());
    // The digit after "TLSv1." is left open, as client and server agree on the version between
    // them.
    QVERIFY2(lines.startsWith(QStringLiteral("encryption:encrypted (TLSv1.")), qPrintable(lines));
    QVERIFY2(lines.endsWith(QStringLiteral(")\nserver:this machine\n")), qPrintable(lines));
    const QString suffix = QString::fromStdString(ConnectionStatusSuffix());
    QVERIFY2(suffix.startsWith(QStringLiteral(" \u00b7 encrypted (TLSv1.")), qPrintable(suffix));
    const ConnectionSecurity security = GetConnectionSecurity(CurrentConnection());
    QVERIFY(!security.cipher.empty());

    // Without a connection both texts are empty, which differs from "not encrypted" for a
    // connection in plain text.
    Disconnect();
    QCOMPARE(ConnectionSecurityLines(), std::string());
    QCOMPARE(ConnectionStatusSuffix(), std::string());
}

void TestConnectionSecurity::describesLocalPlainConnection()
{
    // MYSQL_UNIX_PORT is the variable from which the client library takes its default socket.
    if (!qEnvironmentVariableIsSet("MYSQL_UNIX_PORT"))
        QSKIP("no plain test server on MYSQL_UNIX_PORT");
    _TPrefs prefs{};
    Defaults(&prefs); // localhost: the socket
    QCOMPARE(testsupport::reconnect(prefs, nullptr), 1);
    QCOMPARE(ConnectionSecurityLines(), std::string("encryption:not encrypted\nserver:this machine\n"));
    QCOMPARE(ConnectionStatusSuffix(), std::string());
}

void TestConnectionSecurity::badPortFailsTheConnect()
{
    // A settings file edited by hand reaches Connect unchecked.
    _TPrefs prefs{};
    Defaults(&prefs);
    qstrncpy(prefs.serverName, "127.0.0.1:70000", sizeof prefs.serverName);
    char errText[kErrorTextBuffer] = "";
    // Capturing starts just before the connect, so the output compared below is the connect's
    // message and nothing else.
    testsupport::StdoutCapture capture;
    QCOMPARE(testsupport::reconnect(prefs, nullptr, errText), 0);
    const QByteArray expected = "Failed to connect to database: Error: the server \"127.0.0.1:70000\" "
                                "has a port that is not a number from 1 to 65535\n";
    QCOMPARE(capture.take(), expected);
    // The same text has to arrive in the caller's buffer and on standard output, line end
    // included.
    QCOMPARE(QByteArray(errText), expected);
    char description[kDescriptionBuffer];
    mysqldebug(description);
    QCOMPARE(QByteArray(description), QByteArray("null connection"));
}

// Lets Qt Test keep the enum in a data column. It has to stand outside the class and ahead of the
// first use of that column.
Q_DECLARE_METATYPE(ConnectFailure)

void TestConnectionSecurity::tryConnectTellsARefusedCertificate_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<ConnectFailure>("failure");
    QTest::newRow("verified") << QStringLiteral("127.0.0.1") << QStringLiteral("ca.pem")
                              << ConnectFailure::None;
    QTest::newRow("CA that did not sign the certificate")
        << QStringLiteral("127.0.0.1") << QStringLiteral("other-ca.pem") << ConnectFailure::CertificateRefused;
    QTest::newRow("name not in the certificate")
        << QStringLiteral("localhost") << QStringLiteral("ca.pem") << ConnectFailure::CertificateRefused;
}

// The quick try says a refused certificate in so many words.
void TestConnectionSecurity::tryConnectTellsARefusedCertificate()
{
    QFETCH(QString, host);
    QFETCH(QString, caFile);
    QFETCH(ConnectFailure, failure);
    _TPrefs prefs{};
    Defaults(&prefs);
    std::snprintf(prefs.serverName, sizeof prefs.serverName, "%s:%u", qPrintable(host), unsigned(m_port));
    std::snprintf(prefs.userName, sizeof prefs.userName, "root");
    prefs.password[0] = '\0';
    prefs.bEncryptConnection = 1;
    std::snprintf(prefs.caFile, sizeof prefs.caFile, "%s", QFile::encodeName(path(caFile)).constData());
    const ConnectTry tried = TryConnect(prefs);
    // The failure is compared inside QVERIFY2 so that a mismatch prints the error text of the try.
    QVERIFY2(tried.failure == failure, tried.error.text.c_str());
    // The version is filled in exactly when the try succeeded, since it comes from a server that
    // was really reached.
    QCOMPARE(tried.serverVersion.empty(), failure != ConnectFailure::None);
}

QTEST_GUILESS_MAIN(TestConnectionSecurity)
#include "TestConnectionSecurity.moc"
