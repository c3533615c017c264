/*
 * Brings about failed connects and checks which kind of failure is read from the error number and
 * text. tryConnect goes all the way to a server, libraryTexts hands fixed numbers and texts to the
 * classifier alone, and the last test goes through the process-wide Connect and the error it
 * leaves behind. The tests need a server that an administrator can reach and its port in
 * MYSQL_TCP_PORT. A user with a known password is created before them and dropped after them.
 */
#include "ConnectProblem.h"
#include "ConnectionSecurity.h"
#include "DbTestSupport.h"
#include "SQLFunctions.h"

#include <QtTest>

#include <cstring>
#include <errmsg.h>

// What a failed connect means, read from real failures against the test server: nothing at the
// address, an unknown name, a refused password, TLS asked of a server without it.
class TestConnectProblem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void tryConnect_data();
    void tryConnect();
    void libraryTexts_data();
    void libraryTexts();
    void connectKeepsTheLibrarysNumber();
};

// The test tables carry ConnectFailure as a column, which needs the metatype declared before the
// first addColumn of it.
Q_DECLARE_METATYPE(ConnectFailure)

namespace {

// Creating, dropping and logging in share this one name, so they cannot drift apart.
const char* const kUser = "corvane_tryconnect";

_TPrefs prefsFor(const QByteArray& server, const char* user, const char* password, bool encrypt)
{
    // Starts from fresh preferences, so that a test depends only on the fields set below.
    _TPrefs prefs = testsupport::freshPrefs();
    // snprintf keeps to the size of the field and ends the text with a zero, cutting what is too
    // long. The "%s" keeps a percent sign in the value from being read as a format.
    std::snprintf(prefs.serverName, sizeof prefs.serverName, "%s", server.constData());
    std::snprintf(prefs.userName, sizeof prefs.userName, "%s", user);
    std::snprintf(prefs.password, sizeof prefs.password, "%s", password);
    prefs.bEncryptConnection = encrypt ? 1 : 0;
    return prefs;
}

QByteArray tcpServer()
{
    // The numeric address forces TCP; the client library takes "localhost" to mean the socket. It
    // is also the host the test user is created for.
    return "127.0.0.1:" + qgetenv("MYSQL_TCP_PORT");
}

} // namespace

void TestConnectProblem::initTestCase()
{
    // A failure in initTestCase skips the tests that follow, so a missing server or port shows up
    // here and not as a series of wrong failures.
    QVERIFY(testsupport::admin() != nullptr);
    QVERIFY(!qEnvironmentVariableIsEmpty("MYSQL_TCP_PORT"));
    // A run that was broken off may have left the user behind, and CREATE USER would then fail.
    // The result is not checked, since there is usually nothing to drop.
    testsupport::adminExec(QByteArray("DROP USER IF EXISTS '") + kUser + "'@'127.0.0.1'");
    QVERIFY(testsupport::adminExec(QByteArray("CREATE USER '") + kUser
                                   + "'@'127.0.0.1' IDENTIFIED BY 'the-right-one'"));
}

void TestConnectProblem::cleanupTestCase()
{
    // Runs after the last test even if some failed, so the user does not stay on the server.
    testsupport::adminExec(QByteArray("DROP USER IF EXISTS '") + kUser + "'@'127.0.0.1'");
    CloseConnection();
}

void TestConnectProblem::tryConnect_data()
{
    QTest::addColumn<QByteArray>("server"); // "tcp": the test server's port
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<ConnectFailure>("failure");

    QTest::newRow("connected") << QByteArray("tcp") << QByteArray("root") << QByteArray() << false
                               << ConnectFailure::None;
    QTest::newRow("the user's own password") << QByteArray("tcp") << QByteArray(kUser)
                                             << QByteArray("the-right-one") << false << ConnectFailure::None;
    // The address can be reached but the port is closed, so the connect is refused at once and
    // needs no timeout.
    QTest::newRow("nothing listens at the port") << QByteArray("127.0.0.1:1") << QByteArray("root")
                                                 << QByteArray() << false << ConnectFailure::NoServer;
    // The ending .invalid is reserved and has no addresses, so the name lookup fails on any
    // network.
    QTest::newRow("no such computer") << QByteArray("nohost.invalid") << QByteArray("root")
                                      << QByteArray() << false << ConnectFailure::UnknownHost;
    QTest::newRow("wrong password") << QByteArray("tcp") << QByteArray(kUser) << QByteArray("wrong")
                                    << false << ConnectFailure::AccessDenied;
    // An unknown user and a wrong password come out the same, so the result does not tell whether
    // a user exists.
    QTest::newRow("no such user") << QByteArray("tcp") << QByteArray("corvane_nobody") << QByteArray()
                                  << false << ConnectFailure::AccessDenied;
    QTest::newRow("TLS asked of a server without it") << QByteArray("tcp") << QByteArray("root")
                                                      << QByteArray() << true << ConnectFailure::NotEncrypted;
    // The listener's port is known only at run time, so the row holds a word that the test
    // replaces. Something does listen there, which is why the result is Other and not NoServer.
    QTest::newRow("a port that never answers") << QByteArray("silent") << QByteArray("root")
                                               << QByteArray() << false << ConnectFailure::Other;
    // The highest port is 65535, so this is one too many and the field itself is refused.
    QTest::newRow("server field not readable") << QByteArray("127.0.0.1:65536") << QByteArray("root")
                                               << QByteArray() << false << ConnectFailure::Other;
}

void TestConnectProblem::tryConnect()
{
    QFETCH(QByteArray, server);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(bool, encrypt);
    QFETCH(ConnectFailure, failure);

    // Made for every row, though only "silent" uses it, and kept until the function ends so that
    // the port stays open during the try.
    testsupport::SilentListener silent;
    if (server == "tcp")
        server = tcpServer();
    else if (server == "silent")
        server = "127.0.0.1:" + QByteArray::number(silent.port());
    const ConnectTry tried = TryConnect(prefsFor(server, user.constData(), password.constData(), encrypt));
    // Put together before the check, so that a wrong result is reported with the number and text
    // it was read from.
    const QByteArray said = QByteArray::number(tried.error.code) + " " + QByteArray::fromStdString(tried.error.text);
    QVERIFY2(tried.failure == failure, said.constData());
    if (failure == ConnectFailure::None) {
        // The version text shows that a server really answered; a success without one would not
        // pass.
        QVERIFY2(QByteArray::fromStdString(tried.serverVersion).contains("MariaDB"),
                 tried.serverVersion.c_str());
        QCOMPARE(tried.error.text, std::string());
    } else {
        QVERIFY(tried.serverVersion.empty());
        QVERIFY(!tried.error.text.empty());
    }
    // A try is not the process's connection and leaves no mark on it.
    QVERIFY(CurrentConnection() == nullptr);
}

// What the test server cannot be made to say: the library's and OpenSSL's words for a refused
// certificate, the unix_socket plugin's refusal, our own check after the connect.
void TestConnectProblem::libraryTexts_data()
{
    QTest::addColumn<unsigned>("code");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<ConnectFailure>("failure");

    // The number means that the local socket could not be reached, which counts as no server, just
    // like a closed TCP port.
    QTest::newRow("no socket") << unsigned(CR_CONNECTION_ERROR)
                               << QByteArray("Can't connect to local server through socket "
                                             "'/run/mysqld/mysqld.sock' (2)")
                               << ConnectFailure::NoServer;
    // A server has more than one number for a refused login. This one comes without a password
    // having been checked, and it has to mean the same as a wrong password.
    QTest::newRow("unix_socket refused") << 1698u
                                         << QByteArray("Access denied for user 'root'@'localhost'")
                                         << ConnectFailure::AccessDenied;
    // This row and the next share one number and differ in the text: an issuer that is not known,
    // and a certificate that fails validation. Both have to come out as a refused certificate.
    QTest::newRow("unknown authority") << unsigned(CR_SSL_CONNECTION_ERROR)
                                       << QByteArray("TLS/SSL error: unable to get local issuer certificate")
                                       << ConnectFailure::CertificateRefused;
    QTest::newRow("name not in the certificate")
        << unsigned(CR_SSL_CONNECTION_ERROR)
        << QByteArray("TLS/SSL error: Validation of SSL server certificate failed")
        << ConnectFailure::CertificateRefused;
    // The number 0 means that the library reported nothing, so only the text can decide: this row
    // and the next have the same number and different results.
    QTest::newRow("plain text after the connect") << 0u << QByteArray(kNotEncryptedProblem)
                                                  << ConnectFailure::NotEncrypted;
    QTest::newRow("a problem of our own") << 0u << QByteArray("the server \"x:0\" has no port")
                                          << ConnectFailure::Other;
    // A number that belongs to none of the other kinds ends up as Other.
    QTest::newRow("server gone") << unsigned(CR_SERVER_LOST) << QByteArray("Lost connection")
                                 << ConnectFailure::Other;
}

void TestConnectProblem::libraryTexts()
{
    QFETCH(unsigned, code);
    QFETCH(QByteArray, text);
    QFETCH(ConnectFailure, failure);
    // No connection is made here; the result depends only on the number and the text.
    QVERIFY(ClassifyConnectFailure(code, text.toStdString()) == failure);
}

// The process's connect keeps the library's number, so that a front can tell what it means.
void TestConnectProblem::connectKeepsTheLibrarysNumber()
{
    const _TPrefs prefs = prefsFor("127.0.0.1:1", "root", "", false);
    // Connect is given no size for this buffer, so it has to be as long as the shared constant
    // says.
    char errText[kErrorTextBuffer];
    {
        // What Connect prints is caught here. The block ends the capture before the checks below,
        // so that their messages reach the output again.
        testsupport::StdoutCapture quiet;
        // Connect returns 0 when it fails. The error calls below read what this attempt left, so
        // no other connect may come between.
        QCOMPARE(Connect(&prefs, nullptr, errText), 0);
    }
    // Connector/C says 2002 for a refused TCP connect too.
    QVERIFY2(LastErrorNumber() == CR_CONNECTION_ERROR || LastErrorNumber() == CR_CONN_HOST_ERROR,
             LastErrorText());
    // The number and text kept by the process must lead to the same kind of failure that
    // tryConnect expects for this address.
    QVERIFY(ClassifyConnectFailure(LastErrorNumber(), LastErrorText()) == ConnectFailure::NoServer);
    // The caller's text may hold more words round the library's own, so it is searched and not
    // compared as a whole.
    QVERIFY(std::strstr(errText, LastErrorText()) != nullptr);
}

// The application object made here has an event loop but no windows, so these tests run without a
// screen.
QTEST_GUILESS_MAIN(TestConnectProblem)
#include "TestConnectProblem.moc"
