/*
 * Words the translated notes about rows missing from a sum, using counts the caller has already
 * gathered. Both public functions collect their pieces in a QStringList and join them at the end,
 * so nothing to report gives an empty string. They keep no state, and every number passes through
 * the same locale formatting.
 */
#include "LeftOutText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace {

QString currencyName(const std::string& code)
{
    return code.empty() ? QCoreApplication::translate("LeftOutText", "no currency") : QString::fromStdString(code);
}

// Groups digits as the default locale does: 1234 reads "1,234" in US English.
QString count(long long rows)
{
    return QLocale().toString(rows);
}

} // namespace

QString unpricedNoteText(const std::vector<UnpricedRows>& unpriced)
{
    QStringList parts;
    for (const UnpricedRows& entry : unpriced) {
        // Only the first entry carries the noun, so only it needs a singular form; later entries
        // are a bare number and currency.
        if (parts.isEmpty()) {
            parts << (entry.rows == 1
                          ? QCoreApplication::translate("LeftOutText", "1 row in %1").arg(currencyName(entry.currency))
                          : QCoreApplication::translate("LeftOutText", "%1 rows in %2")
                                .arg(count(entry.rows), currencyName(entry.currency)));
        } else {
            parts << QCoreApplication::translate("LeftOutText", "%1 in %2")
                         .arg(count(entry.rows), currencyName(entry.currency));
        }
    }
    if (parts.isEmpty())
        return {};
    return QCoreApplication::translate("LeftOutText", "Not in the totals: %1 (no exchange rate)")
        .arg(parts.join(QStringLiteral(", ")));
}

QString leftOutText(const LeftOutRows& leftOut)
{
    QStringList sentences;
    // The total decides whether the sentence appears and which form it takes. It is not checked
    // against the list, so the caller must keep unpricedRows equal to the sum of the rows in
    // unpriced.
    if (leftOut.unpricedRows > 0) {
        QStringList currencies;
        for (const LeftOutRows::Currency& currency : leftOut.unpriced)
            currencies << QStringLiteral("%1 %2").arg(currency.code.empty()
                                                          ? QCoreApplication::translate("LeftOutText", "(no currency)")
                                                          : QString::fromStdString(currency.code),
                                                      count(currency.rows));
        sentences << (leftOut.unpricedRows == 1
                          ? QCoreApplication::translate("LeftOutText",
                                                        "1 row without an exchange rate is not included: %1.")
                                .arg(currencies.join(QStringLiteral(", ")))
                          : QCoreApplication::translate("LeftOutText",
                                                        "%1 rows without an exchange rate are not included: %2.")
                                .arg(count(leftOut.unpricedRows), currencies.join(QStringLiteral(", "))));
    }
    // Independent of the sentence above: both can appear, and the join then puts one space between
    // them.
    if (leftOut.undatedRows > 0) {
        sentences << (leftOut.undatedRows == 1
                          ? QCoreApplication::translate("LeftOutText", "1 row without a start date is not included.")
                          : QCoreApplication::translate("LeftOutText", "%1 rows without a start date are not included.")
                                .arg(count(leftOut.undatedRows)));
    }
    return sentences.join(QLatin1Char(' '));
}
