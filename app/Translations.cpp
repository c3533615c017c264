#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> g_application;
std::unique_ptr<QTranslator> g_qt;

// An installed package keeps the .qm files in share/ beside bin/; a build that runs where
// it was built uses the copies built into it.
QStringList folders()
{
    return {QDir::cleanPath(QCoreApplication::applicationDirPath()
                            + QStringLiteral("/../share/revenue-importer/translations")),
            QStringLiteral(":/translations")};
}

void uninstall(std::unique_ptr<QTranslator>& translator)
{
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

} // namespace

QString installTranslations(const QLocale& locale)
{
    uninstall(g_application);
    uninstall(g_qt);
    for (QString tag : locale.uiLanguages()) {
        tag.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString language = tag.section(QLatin1Char('_'), 0, 0);
        // The source texts are English.
        if (language == QLatin1String("en") || language == QLatin1String("C"))
            return {};
        // load() falls back from "de_Latn_CH" to "de_Latn" and "de" by itself.
        auto translator = std::make_unique<QTranslator>();
        bool loaded = false;
        for (const QString& folder : folders()) {
            if (!loaded)
                loaded = translator->load(QStringLiteral("revenue-importer_") + tag, folder);
        }
        if (!loaded)
            continue;
        g_application = std::move(translator);
        QCoreApplication::installTranslator(g_application.get());
        // Qt's own texts: standard buttons, file dialogs, the command line's usage.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + tag, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            g_qt = std::move(qt);
            QCoreApplication::installTranslator(g_qt.get());
        }
        return language;
    }
    return {};
}
