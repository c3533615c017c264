/*
 * Puts a connection's security into translated words for two places: two full lines for a panel
 * and a short suffix for the status bar. Both take their encryption wording from encryptionText,
 * so the two places agree.
 */
#include "ConnectionSecurityText.h"

#include <QCoreApplication>

// The translation context of the texts below.
class ConnectionSecurityText
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionSecurityText)
};

namespace {

QString encryptionText(const ConnectionSecurity& security)
{
    if (!security.encrypted)
        return ConnectionSecurityText::tr("not encrypted");
    // Both values go into one arg() call, so a "%2" inside the protocol text would stay as it is.
    return ConnectionSecurityText::tr("encrypted (%1, %2)")
        .arg(QString::fromStdString(security.protocol), QString::fromStdString(security.cipher));
}

} // namespace

QString securityLinesText(const ConnectionSecurity& security)
{
    const QString server = security.remote ? ConnectionSecurityText::tr("remote")
                                           : ConnectionSecurityText::tr("this machine");
    //: Lines under the connection's description in About, in its "name:value" manner.
    return ConnectionSecurityText::tr("encryption:%1\nserver:%2\n").arg(encryptionText(security), server);
}

QString securitySuffixText(const ConnectionSecurity& security)
{
    if (!security.encrypted && !security.remote)
        return {};
    return QStringLiteral(" \u00b7 ") + encryptionText(security);
}
