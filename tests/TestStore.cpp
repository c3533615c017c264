#include "Days.h"
#include "FetchedReports.h"
#include "FiscalCalendar.h"
#include "Json.h"
#include "StoreFetch.h"
#include "StoreKeyFile.h"
#include "StoreToken.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/bn.h>
#include <openssl/ecdsa.h>

#include <sys/stat.h>

Q_DECLARE_METATYPE(std::string)

// The store's fiscal calendar, the signed token, the saved files and the key file: no network,
// no database. The signatures are checked by the openssl command line, not by our own code.
class TestStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fiscalPeriod_data();
    void fiscalPeriod();
    void fiscalMonthDays_data();
    void fiscalMonthDays();
    void longFiscalYears_data();
    void longFiscalYears();
    void missingMonths_data();
    void missingMonths();
    void monthRanges_data();
    void monthRanges();
    void reportNameMonths_data();
    void reportNameMonths();
    void days_data();
    void days();
    void pacificDays_data();
    void pacificDays();
    void signaturesVerifiedByOpenssl();
    void tokenHeaderAndPayload();
    void tokenReusedForFifteenMinutes();
    void otherKeysRefused_data();
    void otherKeysRefused();
    void json_data();
    void json();
    void rateLimitWaits_data();
    void rateLimitWaits();
    void requestUrl();
    void apiAddresses_data();
    void apiAddresses();
    void savedUnderTheStoresName();
    void neverOverwritten();
    void keyFilePermissions_data();
    void keyFilePermissions();

private:
    QByteArray openssl(const QStringList& arguments, const QByteArray& input = {});
    QTemporaryDir m_dir;
    QByteArray m_pem;
    QString m_publicKey;
};

namespace {

std::int64_t day(int y, int m, int d)
{
    return DaysFromCivil(y, m, d);
}

QByteArray fromBase64Url(const std::string& text)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(text),
                                  QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The DER form openssl's command line verifies, rebuilt from the raw r||s.
QByteArray derFromRaw(const std::string& raw)
{
    ECDSA_SIG* sig = ECDSA_SIG_new();
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
    ECDSA_SIG_set0(sig, BN_bin2bn(bytes, 32, nullptr), BN_bin2bn(bytes + 32, 32, nullptr));
    unsigned char* der = nullptr;
    const int length = i2d_ECDSA_SIG(sig, &der);
    QByteArray out(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    ECDSA_SIG_free(sig);
    return out;
}

} // namespace

QByteArray TestStore::openssl(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    const QByteArray out = process.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out; // empty, but not the null of a failure
}

void TestStore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A key as the store issues it: P-256, unencrypted PKCS#8 PEM.
    const QString sec1 = m_dir.filePath(QStringLiteral("k.pem"));
    const QString p8 = m_dir.filePath(QStringLiteral("k.p8"));
    m_publicKey = m_dir.filePath(QStringLiteral("pub.pem"));
    QVERIFY(!openssl({"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", sec1}).isNull());
    QVERIFY(!openssl({"pkcs8", "-topk8", "-nocrypt", "-in", sec1, "-out", p8}).isNull());
    QVERIFY(!openssl({"ec", "-in", p8, "-pubout", "-out", m_publicKey}).isNull());
    m_pem = readAll(p8);
    QVERIFY(m_pem.startsWith("-----BEGIN PRIVATE KEY-----"));
}

void TestStore::fiscalPeriod_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("period");
    QTest::newRow("September ends the fiscal year") << 2023 << 9 << "2023-12";
    QTest::newRow("October starts the next") << 2023 << 10 << "2024-01";
    QTest::newRow("December") << 2023 << 12 << "2024-03";
    QTest::newRow("January, not 2024-01") << 2024 << 1 << "2024-04";
    QTest::newRow("October 2025") << 2025 << 10 << "2026-01";
    QTest::newRow("September 2025") << 2025 << 9 << "2025-12";
    QTest::newRow("June") << 2024 << 6 << "2024-09";
}

void TestStore::fiscalPeriod()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, period);
    QCOMPARE(QString::fromStdString(FiscalPeriod({year, month})), period);
}

void TestStore::fiscalMonthDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::newRow("October 2023, 5 weeks") << 2023 << 10 << QDate(2023, 10, 1) << QDate(2023, 11, 4);
    QTest::newRow("December 2023, 4 weeks") << 2023 << 12 << QDate(2023, 12, 3) << QDate(2023, 12, 30);
    QTest::newRow("January 2024 starts in December") << 2024 << 1 << QDate(2023, 12, 31) << QDate(2024, 2, 3);
    QTest::newRow("February 2024") << 2024 << 2 << QDate(2024, 2, 4) << QDate(2024, 3, 2);
    QTest::newRow("April 2024") << 2024 << 4 << QDate(2024, 3, 31) << QDate(2024, 5, 4);
    QTest::newRow("September 2024 ends on its last Saturday") << 2024 << 9 << QDate(2024, 9, 1) << QDate(2024, 9, 28);
    QTest::newRow("September 2023, 4 weeks in a year of 53") << 2023 << 9 << QDate(2023, 9, 3) << QDate(2023, 9, 30);
    QTest::newRow("December 2022 takes the 53rd week") << 2022 << 12 << QDate(2022, 11, 27) << QDate(2022, 12, 31);
}

// Years of 53 weeks: December takes the extra week, every later month starts a week later than
// in a year of 52, and September keeps its 4 weeks up to the year's last Saturday.
void TestStore::longFiscalYears_data()
{
    QTest::addColumn<int>("fiscalYear");
    QTest::addColumn<QList<QDate>>("starts"); // October to September, then the next year's start
    const auto row = [](int year, QDate october, QList<int> weeks) {
        QList<QDate> starts{october};
        for (const int w : weeks)
            starts << starts.last().addDays(7 * w);
        QTest::addRow("fiscal %d", year) << year << starts;
    };
    // As the store counted them: fiscal 2023 ran 09/25/2022 - 09/30/2023, December 2022
    // 11/27/2022 - 12/31/2022, January 2023 01/01 - 02/04/2023, September 2023 09/03 - 09/30/2023.
    const QList<int> longYear{5, 4, 5, 5, 4, 4, 5, 4, 4, 5, 4, 4};
    const QList<int> shortYear{5, 4, 4, 5, 4, 4, 5, 4, 4, 5, 4, 4};
    row(2012, QDate(2011, 9, 25), longYear);
    row(2017, QDate(2016, 9, 25), longYear);
    row(2023, QDate(2022, 9, 25), longYear);
    row(2028, QDate(2027, 9, 26), longYear);
    row(2024, QDate(2023, 10, 1), shortYear);
    row(2027, QDate(2026, 9, 27), shortYear);
}

void TestStore::longFiscalYears()
{
    QFETCH(int, fiscalYear);
    QFETCH(QList<QDate>, starts);
    // The dates the store gave, spelled out, so that the table above cannot drift with the code.
    if (fiscalYear == 2023) {
        QCOMPARE(starts.value(2), QDate(2022, 11, 27));
        QCOMPARE(starts.value(3), QDate(2023, 1, 1));
        QCOMPARE(starts.value(4), QDate(2023, 2, 5));
        QCOMPARE(starts.value(11), QDate(2023, 9, 3));
        QCOMPARE(starts.value(12), QDate(2023, 10, 1));
    }
    // Each year ends on the last Saturday of September.
    const QDate yearEnd = starts.value(12).addDays(-1);
    QCOMPARE(yearEnd.dayOfWeek(), 6);
    QCOMPARE(yearEnd.month(), 9);
    QCOMPARE(yearEnd.addDays(7).month(), 10);
    for (int period = 0; period < 12; ++period) {
        const int month = (period + 9) % 12 + 1;
        const int year = month >= 10 ? fiscalYear - 1 : fiscalYear;
        const DaySpan span = FiscalMonthDays({year, month});
        const QDate first = QDate(1970, 1, 1).addDays(span.first);
        const QDate last = QDate(1970, 1, 1).addDays(span.last);
        QCOMPARE(first, starts[period]);
        QCOMPARE(last, starts[period + 1].addDays(-1));
    }
}

void TestStore::fiscalMonthDays()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const DaySpan span = FiscalMonthDays({year, month});
    QCOMPARE(span.first, day(first.year(), first.month(), first.day()));
    QCOMPARE(span.last, day(last.year(), last.month(), last.day()));
    QCOMPARE(QDate(1970, 1, 1).addDays(span.first).dayOfWeek(), 7); // Sunday
    QCOMPARE(QDate(1970, 1, 1).addDays(span.last).dayOfWeek(), 6);  // Saturday
}

void TestStore::missingMonths_data()
{
    QTest::addColumn<QList<int>>("imported"); // yyyymm
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<int>>("missing");
    QTest::newRow("none imported: the last 12 ended")
        << QList<int>{} << QDate(2024, 3, 3)
        << QList<int>{202303, 202304, 202305, 202306, 202307, 202308, 202309, 202310, 202311,
                      202312, 202401, 202402};
    QTest::newRow("fiscal February still open on March 2nd")
        << QList<int>{202312} << QDate(2024, 3, 2) << QList<int>{202401};
    QTest::newRow("from the first imported, gaps filled")
        << QList<int>{202310, 202312, 202401} << QDate(2024, 3, 10) << QList<int>{202311, 202402};
    QTest::newRow("all there") << QList<int>{202402, 202312, 202401} << QDate(2024, 3, 10) << QList<int>{};
}

void TestStore::missingMonths()
{
    QFETCH(QList<int>, imported);
    QFETCH(QDate, today);
    QFETCH(QList<int>, missing);
    std::vector<CalendarMonth> months;
    for (int m : imported)
        months.push_back({m / 100, m % 100});
    QList<int> got;
    for (const CalendarMonth& m : MissingMonths(months, day(today.year(), today.month(), today.day())))
        got.append(m.year * 100 + m.month);
    QCOMPARE(got, missing);
}

void TestStore::monthRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("months");
    QTest::newRow("one month") << "2024-01" << QList<int>{202401};
    QTest::newRow("over the new year") << "2023-11..2024-02" << QList<int>{202311, 202312, 202401, 202402};
    QTest::newRow("backwards") << "2024-02..2023-11" << QList<int>{};
    QTest::newRow("month 13") << "2024-13" << QList<int>{};
    QTest::newRow("no dash") << "202401" << QList<int>{};
    QTest::newRow("trailing text") << "2024-01x" << QList<int>{};
    QTest::newRow("fifty years") << "2000-01..2050-01" << QList<int>{};
}

void TestStore::monthRanges()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, months);
    std::vector<CalendarMonth> got;
    QCOMPARE(ParseMonthRange(text.toStdString(), &got), !months.isEmpty());
    QList<int> list;
    for (const CalendarMonth& m : got)
        list.append(m.year * 100 + m.month);
    QCOMPARE(list, months);
}

void TestStore::reportNameMonths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("month");
    QTest::newRow("portal name") << "80012345_0124_GB.txt" << 202401;
    QTest::newRow("fetched") << "80012345_0224_ZZ.txt.gz" << 202402;
    QTest::newRow("fetched, second copy") << "80012345_0224-2_ZZ.txt.gz" << 202402;
    QTest::newRow("2009") << "/reports/80012345_0109_US.txt" << 200901;
    QTest::newRow("sales and trends") << "S_D_80012345_20240115.txt" << 0;
    QTest::newRow("no month") << "a_US.txt" << 0;
    QTest::newRow("month 13") << "80012345_1324_US.txt" << 0;
}

void TestStore::reportNameMonths()
{
    QFETCH(QString, name);
    QFETCH(int, month);
    CalendarMonth got;
    QCOMPARE(MonthOfReportName(name.toStdString(), &got), month != 0);
    if (month != 0)
        QCOMPARE(got.year * 100 + got.month, month);
}

void TestStore::days_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("isDay");
    QTest::addColumn<QString>("dayBefore");
    QTest::addColumn<QString>("weekLater");
    QTest::addColumn<int>("weekday"); // 0 Monday
    QTest::newRow("a leap day") << "2024-02-29" << true << "2024-02-28" << "2024-03-07" << 3;
    QTest::newRow("after a leap day") << "2024-03-01" << true << "2024-02-29" << "2024-03-08" << 4;
    QTest::newRow("after no leap day") << "2023-03-01" << true << "2023-02-28" << "2023-03-08" << 2;
    QTest::newRow("a century's leap day") << "2000-02-29" << true << "2000-02-28" << "2000-03-07" << 1;
    QTest::newRow("no leap day in 2100") << "2100-02-29" << false << "" << "" << -1;
    QTest::newRow("no leap day in 2023") << "2023-02-29" << false << "" << "" << -1;
    QTest::newRow("into a new year") << "2024-12-28" << true << "2024-12-27" << "2025-01-04" << 5;
    QTest::newRow("a Sunday") << "2024-03-10" << true << "2024-03-09" << "2024-03-17" << 6;
    QTest::newRow("one digit month") << "2024-3-10" << false << "" << "" << -1;
}

void TestStore::days()
{
    QFETCH(QString, day);
    QFETCH(bool, isDay);
    QFETCH(QString, dayBefore);
    QFETCH(QString, weekLater);
    QFETCH(int, weekday);
    const std::string text = day.toStdString();
    QCOMPARE(IsDay(text), isDay);
    QCOMPARE(QString::fromStdString(AddDays(text, -1)), dayBefore);
    QCOMPARE(QString::fromStdString(AddDays(text, 7)), weekLater);
    QCOMPARE(Weekday(text), weekday);
    if (isDay) {
        QCOMPARE(DaysBetween(text, AddDays(text, 7)), 7);
        QCOMPARE(DaysBetween(AddDays(text, 366), text), -366);
    }
}

void TestStore::pacificDays_data()
{
    QTest::addColumn<qint64>("unixSeconds");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("yesterday");
    // Daylight time begins at 2:00 on 10 March 2024 (10:00 UTC) and ends at 2:00 on 3 November
    // (9:00 UTC): the store's day ends at 8:00 UTC in winter, 7:00 in summer.
    QTest::newRow("winter, a second before midnight") << qint64(1710057599) << "2024-03-09" << "2024-03-08";
    QTest::newRow("the last minute of standard time") << qint64(1710064799) << "2024-03-10" << "2024-03-09";
    QTest::newRow("summer, a second before midnight") << qint64(1710140399) << "2024-03-10" << "2024-03-09";
    QTest::newRow("summer, midnight") << qint64(1710140400) << "2024-03-11" << "2024-03-10";
    QTest::newRow("the last summer night") << qint64(1730617199) << "2024-11-02" << "2024-11-01";
    QTest::newRow("the day daylight time ends") << qint64(1730617200) << "2024-11-03" << "2024-11-02";
    QTest::newRow("winter again") << qint64(1730705400) << "2024-11-03" << "2024-11-02";
    QTest::newRow("yesterday a leap day") << qint64(1709280000) << "2024-03-01" << "2024-02-29";
}

void TestStore::pacificDays()
{
    QFETCH(qint64, unixSeconds);
    QFETCH(QString, day);
    QFETCH(QString, yesterday);
    QCOMPARE(QString::fromStdString(PacificDay(unixSeconds)), day);
    QCOMPARE(QString::fromStdString(PacificYesterday(unixSeconds)), yesterday);
}

void TestStore::signaturesVerifiedByOpenssl()
{
    Es256Signer signer;
    std::string error;
    QVERIFY(signer.setKey(m_pem.toStdString(), &error));
    // About one signature in 128 has an r or s shorter than 32 bytes; sign until a few of them
    // turned up, and have openssl check those and a few hundred others.
    const QString data = m_dir.filePath(QStringLiteral("data"));
    const QString der = m_dir.filePath(QStringLiteral("sig.der"));
    int shortOnes = 0;
    int checked = 0;
    for (int i = 0; i < 20000 && (shortOnes < 3 || checked < 300); ++i) {
        const std::string input = "payload " + std::to_string(i);
        const std::string raw = signer.sign(input);
        QCOMPARE(raw.size(), std::size_t(64));
        const bool isShort = raw[0] == '\0' || raw[32] == '\0';
        if (!isShort && checked >= 300)
            continue;
        shortOnes += isShort ? 1 : 0;
        ++checked;
        QVERIFY(writeFile(data, QByteArray::fromStdString(input)));
        QVERIFY(writeFile(der, derFromRaw(raw)));
        const QByteArray verdict =
            openssl({"dgst", "-sha256", "-verify", m_publicKey, "-signature", der, data});
        QVERIFY2(verdict.contains("Verified OK"), qPrintable(QStringLiteral("signature %1").arg(i)));
    }
    QVERIFY2(shortOnes >= 3, "too few short r or s values turned up");
}

void TestStore::tokenHeaderAndPayload()
{
    StoreToken token;
    std::string error;
    QVERIFY(token.setKey(m_pem.toStdString(), &error));
    token.setIds("69a6de70-03db-47e3-e053-5b8c7c11a4d1", "2X9R4HXF34");
    const std::string jwt = token.token(1700000000);
    const QList<QByteArray> parts = QByteArray::fromStdString(jwt).split('.');
    QCOMPARE(parts.size(), 3);
    QVERIFY(!jwt.empty() && jwt.find('=') == std::string::npos);
    QCOMPARE(fromBase64Url(parts[0].toStdString()),
             QByteArray(R"({"alg":"ES256","kid":"2X9R4HXF34","typ":"JWT"})"));
    const QJsonObject payload = QJsonDocument::fromJson(fromBase64Url(parts[1].toStdString())).object();
    QCOMPARE(payload[u"iss"].toString(), QStringLiteral("69a6de70-03db-47e3-e053-5b8c7c11a4d1"));
    QCOMPARE(payload[u"aud"].toString(), QStringLiteral("appstoreconnect-v1"));
    QCOMPARE(payload[u"iat"].toInteger(), 1700000000);
    QCOMPARE(payload[u"exp"].toInteger(), 1700000000 + 1200);
    const QByteArray raw = fromBase64Url(parts[2].toStdString());
    QCOMPARE(raw.size(), 64);
    // The signature covers "header.payload", as sent.
    const QString data = m_dir.filePath(QStringLiteral("jwt-data"));
    const QString der = m_dir.filePath(QStringLiteral("jwt.der"));
    QVERIFY(writeFile(data, parts[0] + '.' + parts[1]));
    QVERIFY(writeFile(der, derFromRaw(raw.toStdString())));
    QVERIFY(openssl({"dgst", "-sha256", "-verify", m_publicKey, "-signature", der, data})
                .contains("Verified OK"));
}

void TestStore::tokenReusedForFifteenMinutes()
{
    StoreToken token;
    std::string error;
    QVERIFY(token.setKey(m_pem.toStdString(), &error));
    token.setIds("issuer", "KEY");
    const std::string first = token.token(1000000);
    QCOMPARE(token.token(1000000 + 15 * 60 - 1), first);
    const std::string second = token.token(1000000 + 15 * 60);
    QVERIFY(second != first);
    // A clock set back does not keep a token from the future.
    const std::string third = token.token(1000000);
    QVERIFY(third != second);
    // Other IDs, another token.
    token.setIds("issuer", "OTHER");
    QVERIFY(token.token(1000000) != third);
}

void TestStore::otherKeysRefused_data()
{
    QTest::addColumn<QStringList>("make");
    QTest::newRow("RSA") << QStringList{"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024"};
    QTest::newRow("P-384") << QStringList{"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-384"};
    QTest::newRow("not PEM") << QStringList{};
}

void TestStore::otherKeysRefused()
{
    QFETCH(QStringList, make);
    const QByteArray pem = make.isEmpty() ? QByteArray("not a key\n") : openssl(make);
    QVERIFY(!pem.isEmpty());
    Es256Signer signer;
    std::string error;
    QVERIFY(!signer.setKey(pem.toStdString(), &error));
    QVERIFY(!error.empty());
    QVERIFY(error.find("BEGIN") == std::string::npos);
    QVERIFY(signer.sign("x").empty());
}

void TestStore::json_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("detail"); // errors[0].detail
    QTest::newRow("store error") << QByteArray(R"({"errors":[{"id":"x","status":"404","code":"NOT_FOUND","title":"t","detail":"There were no sales for the date specified."}]})")
                                 << true << "There were no sales for the date specified.";
    QTest::newRow("escapes") << QByteArray(R"({ "errors" : [ { "detail" : "a\"b\\c\/d\n\u00e9\ud83d\ude00" } ] })")
                             << true << QString::fromUtf8("a\"b\\c/d\n\xc3\xa9\xf0\x9f\x98\x80");
    QTest::newRow("numbers and literals") << QByteArray(R"({"n":[-1.5e3,0,true,false,null],"errors":[{"detail":"d"}]})")
                                          << true << "d";
    QTest::newRow("cut short") << QByteArray(R"({"errors":[{"detail":"x")") << false << "";
    QTest::newRow("trailing garbage") << QByteArray(R"({"errors":[]} x)") << false << "";
    QTest::newRow("lone surrogate") << QByteArray(R"({"errors":[{"detail":"\udc00"}]})") << false << "";
    QTest::newRow("control character") << QByteArray("{\"a\":\"\x01\"}") << false << "";
    QTest::newRow("leading zero") << QByteArray(R"({"a":01})") << false << "";
    QTest::newRow("too deep") << QByteArray(100, '[') + QByteArray(100, ']') << false << "";
    QTest::newRow("HTML") << QByteArray("<html>502 Bad Gateway</html>") << false << "";
}

void TestStore::json()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(QString, detail);
    JsonValue value;
    QCOMPARE(ParseJson(text.toStdString(), &value), valid);
    if (!detail.isEmpty()) {
        const JsonValue* errors = value.member("errors");
        QVERIFY(errors != nullptr && !errors->items.empty());
        QCOMPARE(QString::fromStdString(errors->items[0].memberText("detail")), detail);
    }
}

void TestStore::rateLimitWaits_data()
{
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QString>("retryAfter");
    QTest::addColumn<int>("wait");
    QTest::newRow("first, no Retry-After") << 1 << "" << 5;
    QTest::newRow("second") << 2 << "" << 10;
    QTest::newRow("third") << 3 << "" << 20;
    QTest::newRow("fourth") << 4 << "" << 40;
    QTest::newRow("Retry-After given") << 1 << "7" << 7;
    QTest::newRow("Retry-After 0") << 3 << "0" << 0;
    QTest::newRow("Retry-After as a date: doubling") << 2 << "Wed, 21 Oct 2015 07:28:00 GMT" << 10;
    QTest::newRow("Retry-After of a day: an hour") << 1 << "86400" << 3600;
}

void TestStore::rateLimitWaits()
{
    QFETCH(int, attempt);
    QFETCH(QString, retryAfter);
    QFETCH(int, wait);
    QCOMPARE(RateLimitWait(attempt, retryAfter.toStdString()), wait);
}

void TestStore::requestUrl()
{
    QCOMPARE(QString::fromStdString(FinanceReportUrl("https://api.appstoreconnect.apple.com/",
                                                     "80012345", {2024, 1})),
             QStringLiteral("https://api.appstoreconnect.apple.com/v1/financeReports"
                            "?filter%5BvendorNumber%5D=80012345&filter%5BreportType%5D=FINANCIAL"
                            "&filter%5BregionCode%5D=ZZ&filter%5BreportDate%5D=2024-04"));
    // A vendor number from the settings cannot add filters of its own.
    QVERIFY(FinanceReportUrl("https://h", "1&filter[x]=y", {2024, 1}).find("1%26filter%5Bx%5D%3Dy")
            != std::string::npos);
}

void TestStore::apiAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the store") << "https://api.appstoreconnect.apple.com" << true;
    QTest::newRow("loopback, plain") << "http://127.0.0.1:8766" << true;
    QTest::newRow("localhost, plain") << "http://localhost:8766/" << true;
    QTest::newRow("IPv6 loopback, plain") << "http://[::1]:8766" << true;
    QTest::newRow("plain to another host") << "http://api.appstoreconnect.apple.com" << false;
    QTest::newRow("plain, loopback as a user name") << "http://127.0.0.1@evil.example" << false;
    QTest::newRow("plain, loopback-looking host") << "http://localhost.evil.example" << false;
    QTest::newRow("no scheme") << "api.appstoreconnect.apple.com" << false;
    QTest::newRow("ftp") << "ftp://127.0.0.1" << false;
}

void TestStore::apiAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    std::string problem;
    QCOMPARE(CheckStoreApiUrl(url.toStdString(), &problem), accepted);
    QCOMPARE(problem.empty(), accepted);
}

void TestStore::savedUnderTheStoresName()
{
    QCOMPARE(QString::fromStdString(FetchedReportName("80012345", {2024, 1})),
             QStringLiteral("80012345_0124_ZZ.txt.gz"));
    QCOMPARE(QString::fromStdString(FetchedReportName("80012345", {2009, 12}, 3)),
             QStringLiteral("80012345_1209-3_ZZ.txt.gz"));
    const QString folder = m_dir.filePath(QStringLiteral("made/on/demand"));
    const SavedReport saved = SaveFetchedReport(folder.toStdString(), "80012345", {2024, 2}, "report");
    QVERIFY(saved.saved && !saved.existed);
    QCOMPARE(QString::fromStdString(saved.path), folder + QStringLiteral("/80012345_0224_ZZ.txt.gz"));
    QCOMPARE(readAll(folder + QStringLiteral("/80012345_0224_ZZ.txt.gz")), QByteArray("report"));
    // No temporary file is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestStore::neverOverwritten()
{
    const QString folder = m_dir.filePath(QStringLiteral("again"));
    QVERIFY(QDir().mkpath(folder));
    const QString first = folder + QStringLiteral("/80012345_0124_ZZ.txt.gz");
    QVERIFY(writeFile(first, "from the portal"));

    // Other bytes: a second file beside the first, which stays as it was.
    SavedReport saved = SaveFetchedReport(folder.toStdString(), "80012345", {2024, 1}, "fetched");
    QVERIFY(saved.saved && !saved.existed);
    QCOMPARE(QString::fromStdString(saved.path), folder + QStringLiteral("/80012345_0124-2_ZZ.txt.gz"));
    QCOMPARE(readAll(first), QByteArray("from the portal"));

    // The same bytes as either: that file, and no new one.
    saved = SaveFetchedReport(folder.toStdString(), "80012345", {2024, 1}, "fetched");
    QVERIFY(saved.saved && saved.existed);
    QCOMPARE(QString::fromStdString(saved.path), folder + QStringLiteral("/80012345_0124-2_ZZ.txt.gz"));
    saved = SaveFetchedReport(folder.toStdString(), "80012345", {2024, 1}, "from the portal");
    QVERIFY(saved.existed);
    QCOMPARE(QString::fromStdString(saved.path), first);

    // A third version, and a longer one that starts like the first.
    saved = SaveFetchedReport(folder.toStdString(), "80012345", {2024, 1}, "from the portal, corrected");
    QCOMPARE(QString::fromStdString(saved.path), folder + QStringLiteral("/80012345_0124-3_ZZ.txt.gz"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // A folder that cannot be written: an error, nothing else.
    const QString locked = m_dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0500) == 0);
    if (::access(QFile::encodeName(locked).constData(), W_OK) != 0) { // root may write anyway
        saved = SaveFetchedReport(locked.toStdString(), "80012345", {2024, 1}, "x");
        QVERIFY(!saved.saved);
        QVERIFY(!saved.error.empty());
    }
    ::chmod(QFile::encodeName(locked).constData(), 0700);
}

void TestStore::keyFilePermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0600") << 0600 << true;
    QTest::newRow("0400") << 0400 << true;
    QTest::newRow("group-readable 0640") << 0640 << false;
    QTest::newRow("world-readable 0604") << 0604 << false;
    QTest::newRow("0644") << 0644 << false;
    QTest::newRow("group-writable 0620") << 0620 << false;
}

void TestStore::keyFilePermissions()
{
    QFETCH(int, mode);
    QFETCH(bool, accepted);
    const QString path = m_dir.filePath(QStringLiteral("AuthKey_2X9R4HXF34.p8"));
    QFile::remove(path);
    QVERIFY(writeFile(path, m_pem));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
    std::string pem;
    std::string error;
    QCOMPARE(ReadStoreKeyFile(path.toStdString(), &pem, &error), accepted);
    if (accepted) {
        QCOMPARE(QByteArray::fromStdString(pem), m_pem);
    } else {
        QVERIFY(pem.empty());
        QVERIFY2(error.find("chmod 600") != std::string::npos, error.c_str());
        // The refusal names the file, never its contents.
        QVERIFY(error.find("PRIVATE KEY") == std::string::npos);
    }
}

QTEST_GUILESS_MAIN(TestStore)
#include "TestStore.moc"
