#pragma once

// The settings record's texts as the dialogs write them: ASCII only, at most 127 characters and
// a terminator.

#include "Limits.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdio>

inline bool IsSettingsText(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() != 0 && c.unicode() <= 127; });
}

inline void CopySettingsText(char* field, const QByteArray& text)
{
    std::snprintf(field, kPrefsText, "%s", text.constData());
}
