#pragma once

#include <QLocale>
#include <QString>

// The application's translation and Qt's own for the first of the locale's languages that
// has one, installed on the running application in place of any installed before. English
// comes first, so an English locale (and C) loads none. Returns the language loaded ("de"),
// empty when none.
QString installTranslations(const QLocale& locale);
