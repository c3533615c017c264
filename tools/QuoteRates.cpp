#include "QuoteRates.h"

#include "RateCheck.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A rates file is a few hundred bytes (the ECB's history file a few megabytes); anything far
// larger is not a rates file.
constexpr qint64 kMaxRatesFile = 64 * 1024 * 1024;
// Symbols are echoed back in the reply; longer ones are cut.
constexpr int kMaxSymbol = 24;

bool isCurrencyCode(const QByteArray& code)
{
    return IsCurrencyCodeText(std::string_view(code.constData(), std::size_t(code.size())));
}

std::optional<double> readRate(const QByteArray& text)
{
    bool ok = false;
    const double rate = text.toDouble(&ok);
    if (!ok || !std::isfinite(rate) || rate <= 0)
        return std::nullopt;
    return rate;
}

bool looksLikeXml(const QByteArray& content)
{
    for (qsizetype i = content.startsWith("\xEF\xBB\xBF") ? 3 : 0; i < content.size(); ++i) {
        const char c = content.at(i);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '<';
    }
    return false;
}

// The ECB file gives units per euro inside <Cube time='...'>; its history file holds many such
// days, newest first, and only the first is taken.
std::optional<RateTable> parseEcbXml(const QByteArray& content, QString* error)
{
    QXmlStreamReader xml(content);
    QMap<QByteArray, double> perEuro;
    RateTable table;
    int days = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Cube")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const auto attribute = [&attributes](const char* name) {
            return attributes.value(QLatin1String(name)).toLatin1();
        };
        if (attributes.hasAttribute(QLatin1String("time"))) {
            if (++days > 1)
                break;
            table.date = QDate::fromString(QString::fromLatin1(attribute("time")), Qt::ISODate);
        } else if (attributes.hasAttribute(QLatin1String("currency"))) {
            const QByteArray code = attribute("currency").toUpper();
            const auto rate = readRate(attribute("rate"));
            if (isCurrencyCode(code) && rate)
                perEuro.insert(code, *rate);
        }
    }
    if (xml.hasError() && days <= 1) {
        *error = QStringLiteral("not a readable XML file: %1 (line %2)")
                     .arg(xml.errorString())
                     .arg(xml.lineNumber());
        return std::nullopt;
    }
    const double usdPerEuro = perEuro.value("USD");
    if (usdPerEuro <= 0) {
        *error = QStringLiteral("the XML file has no USD rate");
        return std::nullopt;
    }
    for (auto it = perEuro.cbegin(); it != perEuro.cend(); ++it)
        table.usdPerUnit.insert(it.key(), usdPerEuro / it.value());
    table.usdPerUnit.insert("EUR", usdPerEuro);
    table.usdPerUnit.insert("USD", 1.0);
    return table;
}

std::optional<RateTable> parsePlain(const QByteArray& content, QString* error)
{
    RateTable table;
    const QList<QByteArray> lines = content.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines.at(n);
        const qsizetype comment = line.indexOf('#');
        if (comment >= 0)
            line.truncate(comment);
        for (char& c : line) {
            if (c == '=' || c == ',' || c == '\t' || c == '\r')
                c = ' ';
        }
        line = line.simplified();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        const QByteArray code = fields.value(0).toUpper();
        const auto rate = fields.size() == 2 ? readRate(fields.at(1)) : std::nullopt;
        if (!isCurrencyCode(code) || !rate) {
            *error = QStringLiteral("line %1: expected a currency code and a positive rate")
                         .arg(n + 1);
            return std::nullopt;
        }
        table.usdPerUnit.insert(code, *rate);
    }
    if (table.usdPerUnit.isEmpty()) {
        *error = QStringLiteral("no rates in the file");
        return std::nullopt;
    }
    if (!table.usdPerUnit.contains("USD"))
        table.usdPerUnit.insert("USD", 1.0);
    return table;
}

QByteArray printf1(const char* format, int decimals, double value)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, decimals, value);
    return QByteArray(buffer, n > 0 && n < int(sizeof buffer) ? n : 0);
}

// Mantissa with one decimal and a one-digit exponent: "6.2e-5", "1.2e+7".
QByteArray exponentForm(double rate)
{
    int exponent = int(std::floor(std::log10(rate)));
    double mantissa = std::round(rate / std::pow(10.0, exponent) * 10.0) / 10.0;
    if (mantissa >= 10.0) {
        mantissa /= 10.0;
        ++exponent;
    }
    if (exponent < -9 || exponent > 9)
        return {};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1fe%c%d", mantissa, exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return buffer;
}
} // namespace

RateTable defaultRates()
{
    RateTable table;
    table.usdPerUnit = {{"AUD", 0.6622}, {"CAD", 0.7993}, {"EUR", 1.3133},
                        {"JPY", 0.01082}, {"GBP", 1.022},  {"USD", 1.0}};
    return table;
}

std::optional<RateTable> parseRates(const QByteArray& content, QString* error)
{
    return looksLikeXml(content) ? parseEcbXml(content, error) : parsePlain(content, error);
}

std::optional<RateTable> loadRates(const QString& path, QString* error)
{
    // Only a regular file is read: a device or a FIFO may never end, and a FIFO without a writer
    // would hold the start-up at its open, so it is opened without waiting.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        *error = file.errorString();
        return std::nullopt;
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        *error = QStringLiteral("not a regular file");
        return std::nullopt;
    }
    // The size is checked again as it is read: the file may grow meanwhile.
    QByteArray content;
    char chunk[64 * 1024];
    while (content.size() <= kMaxRatesFile && status.st_size <= kMaxRatesFile) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0) {
            *error = file.errorString();
            return std::nullopt;
        }
        if (got == 0)
            break;
        content.append(chunk, got);
    }
    if (content.size() > kMaxRatesFile || status.st_size > kMaxRatesFile) {
        *error = QStringLiteral("the file is too large for a rates file");
        return std::nullopt;
    }
    return parseRates(content, error);
}

QByteArray formatRate(double rate)
{
    if (!std::isfinite(rate) || rate < 0)
        return "N/A";
    if (rate < 1e-9)
        return "0.0000";
    if (rate < 0.001)
        return exponentForm(rate); // four fixed decimals would leave one digit or none
    // Four decimals below 10, fewer as the whole part grows; rounding may add a digit.
    for (int decimals = 4; decimals >= 1; --decimals) {
        const QByteArray text = printf1("%.*f", decimals, rate);
        if (text.size() == 6)
            return text;
    }
    // A rate too large for printf1's buffer comes back empty: it is not a six-blank rate.
    QByteArray whole = printf1("%.*f", 0, rate);
    if (!whole.isEmpty() && whole.size() <= 6)
        return whole.rightJustified(6, ' ');
    const QByteArray large = exponentForm(rate);
    return large.isEmpty() ? QByteArray("N/A") : large;
}

QByteArray quoteLine(const RateTable& rates, const QByteArray& symbol, const QDateTime& now)
{
    // Only the characters of a symbol go back out: no quotes, separators or control bytes.
    const QByteArray upper = symbol.toUpper();
    QByteArray shown;
    for (char c : upper.left(kMaxSymbol)) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '=' || c == '.'
            || c == '-' || c == '^')
            shown.append(c);
    }
    QByteArray line = '"' + shown + "\",";

    // "EURUSD=X": US dollars per euro; any pair of known codes gives their cross rate.
    double rate = 0;
    if (upper.size() == 8 && upper == shown && upper.endsWith("=X")) {
        const double base = rates.usdPerUnit.value(shown.left(3));
        const double quote = rates.usdPerUnit.value(shown.mid(3, 3));
        if (base > 0 && quote > 0)
            rate = base / quote;
    }
    if (rate <= 0)
        return line + "N/A,\"N/A\",\"N/A\",N/A,N/A";

    // The ECB publishes its reference rates in the afternoon; other sources are quoted now.
    const QDate date = rates.date.isValid() ? rates.date : now.date();
    const QTime time = rates.date.isValid() ? QTime(16, 0) : now.time();
    char when[48];
    std::snprintf(when, sizeof when, "\"%d/%d/%d\",\"%d:%02d%s\"", date.month(), date.day(),
                  date.year(), time.hour() % 12 == 0 ? 12 : time.hour() % 12, time.minute(),
                  time.hour() < 12 ? "am" : "pm");
    // A spread of a basis point each side: 1.3133 is bid at 1.3132 and asked at 1.3134.
    return line + formatRate(rate) + ',' + when + ',' + formatRate(rate * 0.9999) + ','
        + formatRate(rate * 1.0001);
}
