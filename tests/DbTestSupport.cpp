#include "DbTestSupport.h"

#include "SQLFunctions.h"

#include <QFile>

#include <unistd.h>

namespace testsupport {

StdoutCapture::StdoutCapture()
{
    std::fflush(stdout);
    m_file = std::tmpfile();
    m_saved = dup(1);
    dup2(fileno(m_file), 1);
}

StdoutCapture::~StdoutCapture()
{
    take();
}

QByteArray StdoutCapture::take()
{
    if (m_file == nullptr)
        return {};
    std::fflush(stdout);
    dup2(m_saved, 1);
    close(m_saved);
    QByteArray out;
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
    if (MYSQL_RES* result = mysql_store_result(admin()))
        mysql_free_result(result);
    return true;
}

QList<QStringList> adminRows(const QByteArray& sql)
{
    QList<QStringList> rows;
    if (mysql_query(admin(), sql.constData()) != 0) {
        qWarning("admin query failed: %s", mysql_error(admin()));
        return rows;
    }
    MYSQL_RES* result = mysql_store_result(admin());
    if (result == nullptr)
        return rows;
    const unsigned int fields = mysql_num_fields(result);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        QStringList cells;
        for (unsigned int i = 0; i < fields; ++i)
            cells << (row[i] != nullptr ? QString::fromUtf8(row[i]) : QStringLiteral("(null)"));
        rows << cells;
    }
    mysql_free_result(result);
    return rows;
}

void dropDatabase()
{
    adminExec("DROP DATABASE IF EXISTS itunesstorerevenues");
}

_TPrefs freshPrefs()
{
    _TPrefs prefs{};
    Defaults(&prefs);
    prefs.bCreateRevenuesTable = 1;
    prefs.bCreateCurrencyTable = 1;
    return prefs;
}

int reconnect(const _TPrefs& prefs, FILE* logFile, char* errText)
{
    CloseConnection();
    return Connect(&prefs, logFile, errText);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace testsupport
