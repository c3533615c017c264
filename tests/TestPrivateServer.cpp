// The private database: MariaDB's server program run for this user alone, started by the first
// program of ours that needs it and stopped by the last one. The programs here are real
// processes: revenue-import, and this test program run as a "holder" that attaches and waits.

#include "PrivateServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <mysql.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Given as a full path, so it is found even when a case changes PATH for the child.
const QString kProgram = QStringLiteral(CORVANE_BINARY_DIR "/cli/revenue-import");
const QString kExamples = QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples"));
const QString kGenerator = QStringLiteral(CORVANE_BINARY_DIR "/bench/generate-report");
// Shared by hold(), which passes it, and main(), which looks for it.
constexpr const char* kHoldArgument = "--hold-private-server";

// Fresh tables on the private database; the kept form for later runs.
const QByteArray kFreshConf = "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\n"
                              "bOpenSQLAfterImporting=0\nserverName=private\nuserName=nobody\n";
// Differs from kFreshConf only in the two table settings, which are 0 here so that the tables of
// an earlier run stay.
const QByteArray kKeptConf = "bCreateRevenuesTable=0\nbCreateCurrencyTable=0\n"
                             "bOpenSQLAfterImporting=0\nserverName=private\nuserName=nobody\n";

// As a holder: attaches, says so, waits until its standard input closes, then leaves.
int holdPrivateServer()
{
    const Result<std::string> socket = AttachPrivateServer();
    if (!socket) {
        std::fprintf(stderr, "%s\n", socket.error().text.c_str());
        return 1;
    }
    // hold() waits for this line and knows by its first word that the server is up and attached.
    std::printf("attached %s\n", socket->c_str());
    // Standard output is a pipe here and therefore fully buffered. Without the flush the line
    // would stay in this process and hold() would wait in vain.
    std::fflush(stdout);
    char line[64];
    // What is read is thrown away; fgets gives null at end of file, when leave() closes the pipe.
    // The pipe also closes when the test program dies, so a holder does not outlive it for long.
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
    }
    ReleasePrivateServer();
    return 0;
}

// Tries a real login instead of looking for the file, because a killed server leaves its socket
// file behind and nobody answers on it.
bool socketAnswers(const QString& path)
{
    MYSQL handle;
    mysql_init(&handle);
    const bool answered = mysql_real_connect(&handle, "localhost", "root", "", nullptr, 0,
                                             QFile::encodeName(path).constData(), 0)
        != nullptr;
    // Needed after a failed connect as well, to free what mysql_init() set up in the handle.
    mysql_close(&handle);
    return answered;
}

// The socket inodes that a process has open.
QSet<QString> socketInodes(qint64 pid)
{
    QSet<QString> inodes;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // The links of sockets lead to no file on disk, and QDir lists such links only when System is
    // asked for.
    for (const QString& name : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        char target[128] = {};
        const QByteArray path = QFile::encodeName(fds.filePath(name));
        // readlink() adds no terminating zero; the zeroed buffer and the one byte held back supply
        // it.
        const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
        // A link reads like "socket:[12345]", 14 characters. The first 8 are the prefix and the
        // last is the bracket, so 14 - 9 = 5 digits remain. A failed readlink gives -1 and is
        // skipped by the same test.
        if (length > 9 && std::strncmp(target, "socket:[", 8) == 0)
            inodes.insert(QString::fromLatin1(target + 8, int(length) - 9));
    }
    return inodes;
}

// Whether the process has ended (a zombie waiting for its parent has).
bool processEnded(qint64 pid)
{
    // Signal 0 delivers nothing and only asks whether the process can be signalled.
    if (::kill(pid_t(pid), 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // The process may go away between the two looks, which counts as ended too.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The line looks like "123 (name) Z 1 ...", and the name may itself hold blanks and brackets.
    // The state is therefore counted from the last closing bracket, two characters further on.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line.at(close + 2) == 'Z';
}

// The inodes of the TCP sockets in the LISTEN state, IPv4 and IPv6.
QSet<QString> listeningInodes()
{
    QSet<QString> inodes;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        // A kernel without IPv6 has no tcp6 table.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine(); // the header
        while (!file.atEnd()) {
            // The columns are padded with blanks, so these are folded before the split. Counted
            // from 0, field 3 is the state and field 9 the inode, the same number that
            // socketInodes() reads from the links.
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            if (fields.size() > 9 && fields.at(3) == "0A")
                inodes.insert(QString::fromLatin1(fields.at(9)));
        }
    }
    return inodes;
}

} // namespace

class TestPrivateServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void examplesGiveTheServersTotals();
    void noTcpListenerAndAPrivateRunFolder();
    void lastProgramStopsIt();
    void killedMidImportKeepsWholeReports();
    void staleSocketAndPidFile_data();
    void staleSocketAndPidFile();
    void failureSaysWhatToDo_data();
    void failureSaysWhatToDo();

private:
    struct Run
    {
        // Stays -1 when the program hung or crashed, so it matches neither the 0 nor the 1 that
        // the cases expect.
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    QProcessEnvironment environment(const QProcessEnvironment& extra = {}) const;
    Run run(const QStringList& arguments, const QByteArray& conf, const QProcessEnvironment& extra = {});
    // A holder that has attached; null (and the test failed) when it could not.
    std::unique_ptr<QProcess> hold();
    static void leave(QProcess& holder);
    // The folder lies under the XDG_RUNTIME_DIR that environment() sets, so a server of the user's
    // own session is not touched.
    QString runDir() const { return m_base.filePath(QStringLiteral("run/revenue-importer")); }
    QString socketPath() const { return runDir() + QStringLiteral("/mysqld.sock"); }
    QString pidPath() const { return runDir() + QStringLiteral("/mysqld.pid"); }
    qint64 serverPid() const;
    // Asks the socket and not the pid file, since both files can outlast the server.
    bool serverRuns() const { return socketAnswers(socketPath()); }
    QList<QStringList> privateRows(const QByteArray& sql) const;
    QString generatedReport(int lines, const QString& name) const;

    // This path is the front part of the socket's path, which on Linux has to fit into 108 bytes
    // with its terminating zero. A much longer name here would use up that room.
    QTemporaryDir m_base{QDir::tempPath() + QStringLiteral("/corvane-ps.XXXXXX")};
};

QProcessEnvironment TestPrivateServer::environment(const QProcessEnvironment& extra) const
{
    // Starts from the real environment because the child needs its PATH to find the server
    // program.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_base.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_base.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_base.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_base.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("CORVANE_CONF"), m_base.filePath(QStringLiteral("Corvane.conf")));
    // Inserted last, so a case can replace any of the values above, as failureSaysWhatToDo() does
    // with the folders.
    env.insert(extra);
    return env;
}

// Writes the settings file anew and runs the importer to its end. Each call replaces the settings
// of the one before, so nothing carries over except the database and the folders.
TestPrivateServer::Run TestPrivateServer::run(const QStringList& arguments, const QByteArray& conf,
                                              const QProcessEnvironment& extra)
{
    QFile file(m_base.filePath(QStringLiteral("Corvane.conf")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the settings file");
    file.write(conf);
    file.close();
    QProcess process;
    process.setProcessEnvironment(environment(extra));
    process.start(kProgram, arguments);
    Run result;
    if (!process.waitForFinished(90000)) {
        process.kill();
        // Waits for the killed child to be gone before the QProcess is destroyed; the result still
        // has status -1 and no output.
        process.waitForFinished();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

std::unique_ptr<QProcess> TestPrivateServer::hold()
{
    auto holder = std::make_unique<QProcess>();
    holder->setProcessEnvironment(environment());
    // Starts this same test program again; main() sees the argument and attaches instead of
    // running the tests.
    holder->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kHoldArgument)});
    // Data may arrive before the line is complete, so it goes on waiting. The loop ends with a
    // whole line, after 60 seconds without output, or when the holder exits.
    while (!holder->canReadLine() && holder->waitForReadyRead(60000)) {
    }
    const QByteArray line = holder->readLine();
    if (!line.startsWith("attached ")) {
        // Lets the holder finish first, so that its message on standard error is complete when it
        // is printed.
        holder->waitForFinished(10000);
        qWarning("holder: %s%s", line.constData(), holder->readAllStandardError().constData());
        return nullptr;
    }
    return holder;
}

void TestPrivateServer::leave(QProcess& holder)
{
    // End of file is the holder's signal to release the server.
    holder.closeWriteChannel();
    // The holder exits only after ReleasePrivateServer() has returned, so when this wait is over a
    // caller can check at once whether the server still runs.
    if (!holder.waitForFinished(90000))
        holder.kill();
}

qint64 TestPrivateServer::serverPid() const
{
    QFile file(pidPath());
    // Gives 0 when there is no pid file or no number in it, so callers that need a server check
    // for a value above 0.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

// Opens a connection of its own for each query and does not start a server. A failure gives an
// empty list and a warning, so a caller should check that rows came before it draws conclusions
// from them.
QList<QStringList> TestPrivateServer::privateRows(const QByteArray& sql) const
{
    QList<QStringList> rows;
    MYSQL handle;
    mysql_init(&handle);
    if (mysql_real_connect(&handle, "localhost", "root", "", nullptr, 0,
                           QFile::encodeName(socketPath()).constData(), 0)
            != nullptr
        && mysql_query(&handle, sql.constData()) == 0) {
        if (MYSQL_RES* result = mysql_store_result(&handle)) {
            const unsigned columns = mysql_num_fields(result);
            while (MYSQL_ROW row = mysql_fetch_row(result)) {
                QStringList cells;
                // SQL NULL arrives as a null pointer and is written as "(null)", which keeps it
                // apart from an empty text.
                for (unsigned i = 0; i < columns; ++i)
                    cells << (row[i] != nullptr ? QString::fromUtf8(row[i]) : QStringLiteral("(null)"));
                rows << cells;
            }
            mysql_free_result(result);
        }
    } else {
        qWarning("private database: %s", mysql_error(&handle));
    }
    mysql_close(&handle);
    return rows;
}

QString TestPrivateServer::generatedReport(int lines, const QString& name) const
{
    const QString path = m_base.filePath(name);
    QProcess generator;
    generator.start(kGenerator, {QString::number(lines), path});
    // Ends the whole run: QVERIFY returns without a value and so cannot be used in a function that
    // returns a path.
    if (!generator.waitForFinished(60000) || generator.exitCode() != 0)
        qFatal("generate-report failed");
    return path;
}

void TestPrivateServer::initTestCase()
{
    QVERIFY(m_base.isValid());
    QVERIFY2(QFile::exists(kProgram), qPrintable(kProgram));
    for (const char* folder : {"home/.config", "data", "run"})
        QVERIFY(QDir(m_base.path()).mkpath(QString::fromLatin1(folder)));
    // The runtime folder has to belong to its user alone, and mkpath() leaves the mode to the
    // umask.
    QVERIFY(::chmod(QFile::encodeName(m_base.filePath(QStringLiteral("run"))).constData(), 0700) == 0);
    // This process attaches too (to look at the server): the same folders as its children.
    const QProcessEnvironment env = environment();
    // Set in this process too, since AttachPrivateServer() is called here directly in
    // killedMidImportKeepsWholeReports().
    for (const QString& key : env.keys())
        qputenv(key.toLocal8Bit().constData(), env.value(key).toLocal8Bit());
}

void TestPrivateServer::cleanup()
{
    // No case leaves a server behind for the next.
    if (serverRuns()) {
        ::kill(pid_t(serverPid()), SIGTERM);
        // SIGTERM lets the server shut down in order, which takes time, so the socket is asked
        // until it stops answering.
        QTRY_VERIFY_WITH_TIMEOUT(!serverRuns(), 60000);
    }
}

void TestPrivateServer::examplesGiveTheServersTotals()
{
    // The shared test server (its root user without a password), then the private database.
    const QByteArray serverConf = "bCreateRevenuesTable=1\nbCreateCurrencyTable=1\n"
                                  "bOpenSQLAfterImporting=0\nserverName=localhost\nuserName=root\n";
    // Gives the output that the private run is compared with, from the same files and with fresh
    // tables as well.
    const Run onServer = run({kExamples}, serverConf);
    QCOMPARE(onServer.status, 0);

    // The first use makes the data folder; the program that started the server stops it.
    const Run onPrivate = run({QStringLiteral("--private"), kExamples}, kFreshConf);
    QVERIFY2(onPrivate.status == 0, onPrivate.err.constData());
    QVERIFY(onPrivate.out.contains("TOT:"));
    // The whole output is compared and not just the total, so any difference between the two
    // databases shows.
    QCOMPARE(onPrivate.out, onServer.out);
    // The folder "mysql" holds the server's system tables, so it shows that a database was really
    // set up at this place.
    QVERIFY(QFileInfo::exists(m_base.filePath(QStringLiteral("data/revenue-importer/database/mysql"))));
    // The import was the only program attached, so the server has to be down by the time it has
    // exited.
    QVERIFY(!serverRuns());

    // The setting does the same as the option, on the data kept.
    const Run again = run({QStringLiteral("--skip-imported"), kExamples}, kKeptConf);
    QCOMPARE(again.status, 0);
    // The reports are found again although the server was stopped in between, which shows that the
    // data outlived it.
    QVERIFY(again.out.contains("already imported"));
    QVERIFY(!serverRuns());
}

void TestPrivateServer::noTcpListenerAndAPrivateRunFolder()
{
    // A run folder made wider by someone is made private again.
    QVERIFY(QDir().mkpath(runDir()));
    QVERIFY(::chmod(QFile::encodeName(runDir()).constData(), 0755) == 0);
    std::unique_ptr<QProcess> holder = hold();
    QVERIFY(holder);
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(runDir()).constData(), &info), 0);
    // The mask leaves the permission bits and drops the file type, which st_mode holds too.
    QCOMPARE(info.st_mode & 0777, mode_t(0700));

    const qint64 pid = serverPid();
    QVERIFY(pid > 0);
    const QSet<QString> sockets = socketInodes(pid);
    // An empty set meets no other set, so without this the next check would pass even if nothing
    // could be read.
    QVERIFY2(!sockets.isEmpty(), "the server's descriptors cannot be read");
    QVERIFY(!sockets.intersects(listeningInodes()));
    // The server's own word for it, besides what the kernel's tables show.
    QCOMPARE(privateRows("SELECT @@skip_networking"), QList<QStringList>{{QStringLiteral("1")}});
    leave(*holder);
    QVERIFY(!serverRuns());
}

void TestPrivateServer::lastProgramStopsIt()
{
    std::unique_ptr<QProcess> starter = hold();
    QVERIFY(starter);
    // Noted while one holder is attached; the later checks compare with it to see that it is still
    // the same process.
    const qint64 pid = serverPid();
    std::unique_ptr<QProcess> other = hold();
    QVERIFY(other);
    QCOMPARE(serverPid(), pid); // joined, not started again

    // A third program joins and leaves it running for the two.
    const Run joined = run({QStringLiteral("--skip-imported"), kExamples}, kKeptConf);
    QCOMPARE(joined.status, 0);
    QVERIFY(serverRuns());

    // The starter ends first: the server stays for the other.
    leave(*starter);
    QVERIFY(serverRuns());
    QCOMPARE(serverPid(), pid);
    leave(*other);
    QVERIFY(!serverRuns());
    QVERIFY(processEnded(pid)); // stopped, and waited for
}

void TestPrivateServer::killedMidImportKeepsWholeReports()
{
    // The second report has to be long enough to be still in work when the kill comes; if it were
    // done by then, the exit code of 1 below would not come.
    const int lines = 20000;
    const QString first = generatedReport(lines, QStringLiteral("80012345_0309_US.txt"));
    const QString second = generatedReport(lines + 1, QStringLiteral("80012345_0409_US.txt"));
    // Attached before the import, so the server is already running and is in use by two programs
    // when it is killed.
    std::unique_ptr<QProcess> holder = hold();
    QVERIFY(holder);

    QFile conf(m_base.filePath(QStringLiteral("Corvane.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Added to the fresh settings: one transaction per report is what lets a cut report vanish as
    // a whole.
    conf.write(kFreshConf + "bTransactionPerReport=1\n");
    conf.close();
    QProcess import;
    import.setProcessEnvironment(environment());
    import.start(kProgram, {first, second});
    // The first report is stored whole; the server dies while the second is imported.
    QByteArray firstMark;
    // The importer begins the line of a stored report with a root sign. Other lines are read and
    // passed over until it comes, so the kill falls after the first report is committed.
    while (!firstMark.startsWith("\u221a ") && (import.canReadLine() || import.waitForReadyRead(60000)))
        firstMark = import.readLine();
    QVERIFY2(firstMark.startsWith("\u221a "), firstMark.constData());
    const qint64 killed = serverPid();
    // SIGKILL leaves the server no time to write or tidy anything, as in a crash.
    QVERIFY(::kill(pid_t(killed), SIGKILL) == 0);
    QVERIFY(import.waitForFinished(90000));
    QCOMPARE(import.exitCode(), 1); // the connection was lost
    const QByteArray rest = import.readAllStandardOutput();
    QVERIFY2(rest.contains("\u2717 " + QFile::encodeName(second)), rest.constData()); // cut short

    // The next start recovered (the importer's reconnect, or the check below, started it).
    QVERIFY(AttachPrivateServer().ok());
    // A new process number shows that this is a newly started server and not the old one.
    QVERIFY(serverPid() != killed);
    const QList<QStringList> counts =
        privateRows("SELECT REPORT_NAME, COUNT(*) FROM itunesstorerevenues.revenues GROUP BY REPORT_NAME");
    // Without any rows the loop below would check nothing and pass.
    QVERIFY(!counts.isEmpty());
    const QList<QStringList> whole =
        privateRows("SELECT REPORT_NAME, ROWS_STORED FROM itunesstorerevenues.imported_reports");
    // Each report that has rows must be recorded with exactly that number of rows. If the second
    // had left, say, 7000 rows behind, there would be a count of 7000 with no matching record, and
    // the case would fail.
    for (const QStringList& count : counts) {
        bool found = false;
        for (const QStringList& report : whole)
            found = found || (report.at(0) == count.at(0) && report.at(1) == count.at(1));
        QVERIFY2(found, qPrintable(count.join(QLatin1Char(' '))));
    }
    // Gives back the attachment made above. Had it been kept, the server would still run after the
    // holder leaves and the last check would fail.
    ReleasePrivateServer();
    QVERIFY(serverRuns()); // the holder still uses it
    leave(*holder);
    QVERIFY(!serverRuns());
}

void TestPrivateServer::staleSocketAndPidFile_data()
{
    QTest::addColumn<bool>("liveStranger");
    QTest::newRow("the killed server's") << false;
    QTest::newRow("a live process that is not the server") << true;
}

void TestPrivateServer::staleSocketAndPidFile()
{
    QFETCH(bool, liveStranger);
    std::unique_ptr<QProcess> holder = hold();
    QVERIFY(holder);
    const qint64 pid = serverPid();
    // Killed outright, so the server cannot remove its socket and pid file.
    QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
    QTRY_VERIFY_WITH_TIMEOUT(!serverRuns(), 30000);
    // The holder goes only after the server is dead, so that no program is attached when the next
    // one starts.
    leave(*holder);
    // Makes sure that the leftovers are really there; without them the run below would be an
    // ordinary start.
    QVERIFY(QFileInfo::exists(socketPath()));
    QVERIFY(QFileInfo::exists(pidPath()));
    if (liveStranger) {
        QFile file(pidPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Writes the test program's own number: a process that lives but is no database server. If
        // the importer waited for it or ended it, this very program would be the one concerned.
        file.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n");
    }

    // Has to get past the leftovers, start a server of its own, finish the import and stop the
    // server again.
    const Run after = run({QStringLiteral("--skip-imported"), kExamples}, kKeptConf);
    QVERIFY2(after.status == 0, after.err.constData());
    QVERIFY(after.out.contains("TOT:"));
    QVERIFY(!serverRuns());
}

void TestPrivateServer::failureSaysWhatToDo_data()
{
    const QString file = m_base.filePath(QStringLiteral("a-file"));
    QFile plain(file);
    // Written once and used as a regular file in the place where a folder is wanted.
    if (!plain.exists() && plain.open(QIODevice::WriteOnly))
        plain.write("not a folder\n");
    // 110 letters alone are more than the 108 bytes a local socket's path may take, wherever the
    // temporary folder lies.
    const QString longRun = m_base.filePath(QString(110, QLatin1Char('r')));

    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("says");
    // Only the search for the server program is affected, because the importer itself is started
    // by its full path.
    QTest::newRow("no server program") << QStringLiteral("PATH") << QStringLiteral("/nonexistent/bin")
                                       << QStringLiteral("install the package mariadb-server-core");
    // A folder under a regular file cannot be made, also by root (who ignores modes).
    QTest::newRow("data folder not writable")
        << QStringLiteral("XDG_DATA_HOME") << file + QStringLiteral("/data")
        << QStringLiteral("the private database's data folder is not writable (Not a directory): "
                          "%1/data/revenue-importer").arg(file);
    QTest::newRow("socket path too long") << QStringLiteral("XDG_RUNTIME_DIR") << longRun
                                          << QStringLiteral("is too long for a local socket");
}

void TestPrivateServer::failureSaysWhatToDo()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, says);
    QProcessEnvironment extra;
    extra.insert(key, value);
    // Fresh settings and the --private option, so the replaced variable is the one thing that
    // differs from a run that works.
    const Run failed = run({QStringLiteral("--private"), kExamples}, kFreshConf, extra);
    // Exactly 1: the program noticed the trouble and ended by itself. A crash or a hang would give
    // -1.
    QCOMPARE(failed.status, 1);
    QVERIFY2(failed.err.contains(says.toUtf8()), failed.err.constData());
    QVERIFY(failed.out.isEmpty() || !failed.out.contains("TOT:"));
}

int main(int argc, char* argv[])
{
    // Looked at before QTest sees the arguments, since it would take this one for an option of its
    // own and refuse it.
    if (argc == 2 && std::strcmp(argv[1], kHoldArgument) == 0)
        return holdPrivateServer();
    // Needed by hold(), which asks it for the path of this program, and by QProcess.
    QCoreApplication application(argc, argv);
    TestPrivateServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPrivateServer.moc"
