#pragma once

#include "Prefs.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <mysql.h>

#include <cstdio>

// Helpers for tests that run against the private server that scripts/test starts (reached
// through MYSQL_UNIX_PORT / MYSQL_TCP_PORT) and the private keyring.
namespace testsupport {

// Captures what the process writes to standard output (file descriptor 1).
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    QByteArray take(); // stops capturing and returns what was written
private:
    int m_saved = -1;
    FILE* m_file = nullptr;
};

// A connection of the test's own, as root, for setting up and checking the database.
MYSQL* admin();
bool adminExec(const QByteArray& sql);
QList<QStringList> adminRows(const QByteArray& sql); // NULL reads as "(null)"
void dropDatabase();

// Defaults for localhost/root with both table switches on (a fresh schema).
_TPrefs freshPrefs();
// Closes any earlier connection, then connects with prefs; the log is written to logFile.
int reconnect(const _TPrefs& prefs, FILE* logFile, char* errText = nullptr);
QByteArray readFile(const QString& path);

// A daily Sales and Trends summary of vendor 80012345 for day (YYYY-MM-DD), in the store's
// layout: an app downloaded twice, one of its in-app purchases, and an update.
QByteArray dailySalesReport(const QString& day);

// A loopback port on which something accepts connections and never says a word.
class SilentListener
{
public:
    SilentListener();
    ~SilentListener();
    int port() const { return m_port; }
    // Waits (up to timeoutMs) for a connection and takes it, still saying nothing.
    bool acceptOne(int timeoutMs);

private:
    int m_fd = -1;
    int m_accepted = -1;
    int m_port = 0;
};

// A MariaDB server of the test's own, for faults that would break the shared one: killing it
// mid-import, restarting it. Root has an empty password; it listens on its own socket and a
// free loopback port. Stopped when destroyed.
class PrivateServer
{
public:
    PrivateServer();
    ~PrivateServer();
    // Installs the data folder on the first start; later starts reuse it (crash recovery
    // included). True once the server answers.
    bool start();
    void kill(); // SIGKILL, as a crash would
    void stop();
    bool running() const { return m_server.state() != QProcess::NotRunning; }
    QString socket() const { return m_dir.filePath(QStringLiteral("mysqld.sock")); }
    int port() const { return m_port; }
    // Statements of the test's own on this server, as root over its socket.
    bool exec(const QByteArray& sql);
    QList<QStringList> rows(const QByteArray& sql);

private:
    MYSQL* adminHandle();
    void closeAdmin();

    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    MYSQL m_admin;
    bool m_adminOpen = false;
};

} // namespace testsupport
