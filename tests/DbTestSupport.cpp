/*
 * Gives database tests a server to talk to, a report to import and ways to look at the result.
 * admin() shares one connection to the server already running on this machine, while PrivateServer
 * installs and runs one in a folder of its own, so that it can be killed and started again. Both
 * read rows through fetchRows. SilentListener plays a server that takes connections and never
 * speaks, and StdoutCapture redirects the process's standard output until take() or its destructor
 * puts it back.
 */
#include "DbTestSupport.h"

#include "SQLFunctions.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

StdoutCapture::StdoutCapture()
{
    // Text still in the buffer belongs to the real standard output; without this flush it would
    // end up in the capture.
    std::fflush(stdout);
    m_file = std::tmpfile();
    // Descriptor 1 itself is replaced, so output that bypasses stdio is caught too; the copy is
    // what take() restores.
    m_saved = dup(1);
    dup2(fileno(m_file), 1);
}

StdoutCapture::~StdoutCapture()
{
    take();
}

QByteArray StdoutCapture::take()
{
    // m_file doubles as the mark of a running capture: a second take(), or the destructor after
    // one, finds it null and does nothing.
    if (m_file == nullptr)
        return {};
    // The flush must come before descriptor 1 is switched back, or the last buffered text would go
    // to the real output.
    std::fflush(stdout);
    dup2(m_saved, 1);
    close(m_saved);
    QByteArray out;
    // Writing through descriptor 1 left the shared file position at the end, so reading has to
    // start over.
    std::rewind(m_file);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
        out.append(buffer, static_cast<qsizetype>(n));
    std::fclose(m_file);
    m_file = nullptr;
    return out;
}

MYSQL* admin()
{
    static MYSQL handle;
    static MYSQL* connected = nullptr;
    // The first call connects and later calls reuse the handle. A failure ends the test program
    // through qFatal, so callers never get null.
    if (connected == nullptr) {
        mysql_init(&handle);
        connected = mysql_real_connect(&handle, "localhost", "root", "", nullptr, 0, nullptr, 0);
        if (connected == nullptr)
            qFatal("test server not reachable: %s", mysql_error(&handle));
    }
    return connected;
}

bool adminExec(const QByteArray& sql)
{
    if (mysql_query(admin(), sql.constData()) != 0) {
        qWarning("admin statement failed: %s", mysql_error(admin()));
        return false;
    }
    // A statement that returns rows must have them fetched, or the next one on this connection
    // fails as out of sync.
    if (MYSQL_RES* result = mysql_store_result(admin()))
        mysql_free_result(result);
    return true;
}

namespace {

QString serverProgram(const QString& name)
{
    // The server's programs often live in /usr/sbin, which an ordinary user's PATH may leave out.
    // The result is empty when neither search finds the name.
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty()
        ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
        : found;
}

// A loopback port that nobody listens on now: the kernel picks one, then it is let go.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The port in address is still 0, which asks the kernel to choose; getsockname then reads the
    // choice back. If either call fails, 0 is returned.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

QList<QStringList> fetchRows(MYSQL* handle, const QByteArray& sql)
{
    QList<QStringList> rows;
    // A failed query gives the same empty list as one without rows; only the warning tells them
    // apart.
    if (handle == nullptr || mysql_query(handle, sql.constData()) != 0) {
        qWarning("query failed: %s", handle ? mysql_error(handle) : "no connection");
        return rows;
    }
    MYSQL_RES* result = mysql_store_result(handle);
    if (result == nullptr)
        return rows;
    const unsigned int fields = mysql_num_fields(result);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        QStringList cells;
        // NULL becomes the text "(null)", so that a test can tell it from an empty string.
        for (unsigned int i = 0; i < fields; ++i)
            cells << (row[i] != nullptr ? QString::fromUtf8(row[i]) : QStringLiteral("(null)"));
        rows << cells;
    }
    mysql_free_result(result);
    return rows;
}

} // namespace

SilentListener::SilentListener()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Once listen() succeeds the kernel completes connections by itself, so a client can connect
    // before acceptOne() is called, or without it.
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::listen(m_fd, 8) == 0
        && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
}

SilentListener::~SilentListener()
{
    if (m_accepted >= 0)
        ::close(m_accepted);
    ::close(m_fd);
}

bool SilentListener::acceptOne(int timeoutMs)
{
    pollfd waiting{m_fd, POLLIN, 0};
    // poll gives 0 on time-out and -1 on error; both mean that no client came.
    if (::poll(&waiting, 1, timeoutMs) != 1)
        return false;
    // The accepted socket stays open until the destructor, so the client waits on a live
    // connection instead of seeing it closed.
    m_accepted = ::accept(m_fd, nullptr, nullptr);
    return m_accepted >= 0;
}

PrivateServer::PrivateServer()
{
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

PrivateServer::~PrivateServer()
{
    stop();
}

bool PrivateServer::start()
{
    if (!m_dir.isValid())
        return false;
    // mariadbd refuses to run as root unless told so by name, which matters in containers.
    const QStringList user = geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
    const QString data = m_dir.filePath(QStringLiteral("data"));
    // The system tables are installed only once; a start after kill() or stop() finds them and
    // goes on with the same data.
    if (!QFile::exists(data + QStringLiteral("/mysql"))) {
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(serverProgram(QStringLiteral("mariadb-install-db")),
                      QStringList{QStringLiteral("--no-defaults")} + user
                          + QStringList{QStringLiteral("--datadir=") + data,
                                        QStringLiteral("--auth-root-authentication-method=normal"),
                                        QStringLiteral("--skip-test-db")});
        if (!install.waitForFinished(120000) || install.exitCode() != 0) {
            qWarning("mariadb-install-db failed: %s", install.readAll().constData());
            return false;
        }
    }
    // Each start picks a new port, so a test must ask for it again after a restart.
    m_port = freePort();
    m_server.start(serverProgram(QStringLiteral("mariadbd")),
                   QStringList{QStringLiteral("--no-defaults")} + user
                       + QStringList{QStringLiteral("--datadir=") + data,
                                     QStringLiteral("--socket=") + socket(),
                                     QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("mysqld.pid")),
                                     QStringLiteral("--port=%1").arg(m_port),
                                     QStringLiteral("--bind-address=127.0.0.1"),
                                     QStringLiteral("--character-set-server=utf8mb4"),
                                     QStringLiteral("--collation-server=utf8mb4_general_ci"),
                                     QStringLiteral("--log-error=") + m_dir.filePath(QStringLiteral("error.log"))});
    if (!m_server.waitForStarted(10000))
        return false;
    const QDeadlineTimer deadline(60000);
    // A started process does not yet take connections, so one is tried every 100 ms, for up to 60
    // seconds. The connection that succeeds stays open for exec() and rows().
    while (!deadline.hasExpired() && running()) {
        if (adminHandle() != nullptr)
            return true;
        QThread::msleep(100);
    }
    qWarning("private server did not answer: %s",
             readFile(m_dir.filePath(QStringLiteral("error.log"))).right(2000).constData());
    return false;
}

void PrivateServer::kill()
{
    closeAdmin();
    if (!running())
        return;
    // No orderly shutdown takes place: the data folder is left as a crash would leave it.
    m_server.kill();
    m_server.waitForFinished(30000);
}

void PrivateServer::stop()
{
    closeAdmin();
    if (!running())
        return;
    // The server gets 30 seconds to shut down in order before it is killed.
    m_server.terminate();
    if (!m_server.waitForFinished(30000)) {
        m_server.kill();
        m_server.waitForFinished(10000);
    }
}

MYSQL* PrivateServer::adminHandle()
{
    if (m_adminOpen)
        return &m_admin;
    mysql_init(&m_admin);
    if (mysql_real_connect(&m_admin, "localhost", "root", "", nullptr, 0,
                           socket().toLocal8Bit().constData(), 0) == nullptr) {
        // Closing releases what mysql_init set up, so that start() can call this again and again
        // while the server comes up.
        mysql_close(&m_admin);
        return nullptr;
    }
    m_adminOpen = true;
    return &m_admin;
}

void PrivateServer::closeAdmin()
{
    // The handle is closed only while open, since a failed attempt has already closed it; clearing
    // the flag makes the next adminHandle() connect anew.
    if (m_adminOpen)
        mysql_close(&m_admin);
    m_adminOpen = false;
}

bool PrivateServer::exec(const QByteArray& sql)
{
    MYSQL* handle = adminHandle();
    if (handle == nullptr || mysql_query(handle, sql.constData()) != 0) {
        qWarning("private server statement failed: %s", handle ? mysql_error(handle) : "no connection");
        return false;
    }
    if (MYSQL_RES* result = mysql_store_result(handle))
        mysql_free_result(result);
    return true;
}

QList<QStringList> PrivateServer::rows(const QByteArray& sql)
{
    return fetchRows(adminHandle(), sql);
}

QList<QStringList> adminRows(const QByteArray& sql)
{
    return fetchRows(admin(), sql);
}

void dropDatabase()
{
    adminExec("DROP DATABASE IF EXISTS itunesstorerevenues");
}

_TPrefs freshPrefs()
{
    _TPrefs prefs{};
    Defaults(&prefs);
    // Both tables are created afresh on connecting, whatever Defaults has set.
    prefs.bCreateRevenuesTable = 1;
    prefs.bCreateCurrencyTable = 1;
    return prefs;
}

int reconnect(const _TPrefs& prefs, FILE* logFile, char* errText)
{
    // The old connection goes first, so that the new settings take effect in Connect.
    CloseConnection();
    return Connect(&prefs, logFile, errText);
}

QByteArray dailySalesReport(const QString& day)
{
    // The store writes the dates MM/DD/YYYY.
    const QByteArray date = QDate::fromString(day, Qt::ISODate).toString(QStringLiteral("MM/dd/yyyy")).toLatin1();
    QByteArray text =
        "Provider\tProvider Country\tSKU\tDeveloper\tTitle\tVersion\tProduct Type Identifier\t"
        "Units\tDeveloper Proceeds\tBegin Date\tEnd Date\tCustomer Currency\tCountry Code\t"
        "Currency of Proceeds\tApple Identifier\tCustomer Price\tPromo Code\tParent Identifier\t"
        "Subscription\tPeriod\tCategory\tCMB\tDevice\tSupported Platforms\tProceeds Reason\t"
        "Preserved Pricing\tClient\tOrder Type\n";
    const auto row = [&](const QByteArray& cells) {
        QByteArray line = cells;
        // Every DATE in the row is replaced, begin and end alike, so each row covers a single day.
        // Other cells must not contain that word in capitals.
        line.replace("DATE", date);
        text += line + "\n";
    };
    row("APPLE\tUS\tcom.example.tides\tExample Ltd\tTides\t1.2\t1F\t2\t2.10\tDATE\tDATE\tEUR\tDE\t"
        "EUR\t1000001\t2.99\t\t\t\t\tUtilities\t\tiPhone\tiOS\t\t\t\t");
    // This row has no version and names the first row's SKU as its parent, as an in-app purchase
    // does.
    row("APPLE\tUS\tcom.example.tides.pro\tExample Ltd\tTides Pro\t\tIA1\t1\t3.50\tDATE\tDATE\tUSD\tUS\t"
        "USD\t1000002\t4.99\t\tcom.example.tides\t\t\tUtilities\t\tiPhone\tiOS\t\t\t\t");
    // Five units with zero price and proceeds: a row that adds units but no money.
    row("APPLE\tUS\tcom.example.tides\tExample Ltd\tTides\t1.2\t7F\t5\t0\tDATE\tDATE\tUSD\tUS\t"
        "USD\t1000001\t0\t\t\t\t\tUtilities\t\tiPad\tiOS\t\t\t\t");
    return text;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace testsupport
