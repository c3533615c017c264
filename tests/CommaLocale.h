#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <clocale>
#include <string>

// A locale whose decimal point is a comma, de_DE.UTF-8, for runs that must read and write
// numbers with a point all the same. Machines without it get it built with localedef into
// folder, which LOCPATH must then name. Returns the LOCPATH to set (empty when the system has
// the locale), or "!" with the reason when it cannot be had.
inline QString commaLocalePath(const QString& folder)
{
    const std::string kept = std::setlocale(LC_NUMERIC, nullptr);
    const bool installed = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, kept.c_str());
    if (installed)
        return {};
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), folder + QStringLiteral("/de_DE.UTF-8")});
    if (!localedef.waitForFinished(120000))
        return QStringLiteral("!localedef did not finish");
    // localedef warns about some sources and still writes the locale: its files tell.
    if (!QFileInfo::exists(folder + QStringLiteral("/de_DE.UTF-8/LC_NUMERIC")))
        return QStringLiteral("!localedef failed: ") + QString::fromLocal8Bit(localedef.readAllStandardError());
    return folder;
}
