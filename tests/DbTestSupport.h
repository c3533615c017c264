#pragma once

#include "Prefs.h"

#include <QByteArray>
#include <QList>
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

} // namespace testsupport
