/*
 * Checks the rate parsers and what is built on them against small sources held as text in memory,
 * plus one archive fixture on disk. The days of kCsv are the common known answer: read directly,
 * with columns reordered and out of zip archives, they have to give the same values, and the
 * monthly means are worked out from them by hand. The zip helpers write archives byte by byte so
 * that a row can declare a false checksum or size over sound data. Other rows pin the exact text
 * of each refusal, which stored or tabled rate is chosen, the newest day crossed to dollars, and
 * the summary sentence.
 */
#include "RateBook.h"
#include "RateSources.h"
#include "RatesSummary.h"

#include <QFile>
#include <QtTest>

#include <zlib.h>

// The ECB's files and payment rates read into values, month means crossed through the euro,
// and malformed sources refused whole with the line that is wrong.
class TestRateSources : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared here. A slot with a namesake ending in _data
    // runs once for each row the namesake adds, so the two names have to change together.
    void dailyXml();
    void historyCsvByHeaderName();
    void historyZip();
    void zipMembers_data();
    void zipMembers();
    void monthlyMeans_data();
    void monthlyMeans();
    void paymentRates();
    void refused_data();
    void refused();
    void rateChosen_data();
    void rateChosen();
    void latestInDollars_data();
    void latestInDollars();
    void summary_data();
    void summary();
};

namespace {

// The two currency lines use different quote marks, and the elements around them carry a namespace
// and a prefix, so a reader that knows one spelling only would lose a rate.
const char* const kDailyXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
    "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
    "\t<gesmes:subject>Reference rates</gesmes:subject>\n"
    "\t<Cube>\n"
    "\t\t<Cube time='2024-01-31'>\n"
    "\t\t\t<Cube currency='USD' rate='1.0837'/>\n"
    "\t\t\t<Cube currency=\"JPY\" rate=\"160.20\"/>\n"
    "\t\t</Cube>\n"
    "\t</Cube>\n"
    "</gesmes:Envelope>\n";

// The same days twice, with the columns in two orders and the trailing comma.
const char* const kCsv = "Date,USD,JPY,GBP,\n"
                         "2024-02-01,1.0814,159.12,0.8524,\n"
                         "2024-01-31,1.0837,160.20,N/A,\n"
                         "2024-01-30,1.0846,160.10,0.8536,\n";
// These lines also end in CR LF. After the trailing comma that leaves a lone CR as the last cell,
// which must not be taken for a value or for a column name.
const char* const kCsvReordered = "Date,GBP,JPY,USD,\r\n"
                                  "2024-02-01,0.8524,159.12,1.0814,\r\n"
                                  "2024-01-31,N/A,160.20,1.0837,\r\n"
                                  "2024-01-30,0.8536,160.10,1.0846,\r\n";

using Days = std::vector<DailyRate>;

// Appends the low bytes of value, lowest first, the byte order zip uses. putLe(out, 0x04034b50, 4)
// gives 50 4b 03 04, and putLe(out, 20, 2) gives 14 00. Four is the most bytes that may be asked
// for: a fifth would shift a 32-bit value by 32, which is undefined.
void putLe(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// A zip archive of one member as zip(1) writes it, stored (method 0) or deflated (8), with the
// checksum and unpacked size it declares given apart from its data.
QByteArray zipOf(const QByteArray& name, const QByteArray& data, int method, quint32 crc, quint32 declaredSize)
{
    // For method 0 the member is the data itself. Only method 8 replaces it below, so
    // packed.size() is the right packed size in both cases.
    QByteArray packed = data;
    if (method == 8) {
        // compressBound gives the most that compress() may need for this input, and 64 bytes are
        // added. The room lets a single deflate call finish the stream, so no loop is needed.
        packed = QByteArray(int(compressBound(uLong(data.size()))) + 64, '\0');
        z_stream stream{};
        // Negative window bits make zlib write a raw deflate stream without its own header and
        // trailer. Zip members hold raw streams and keep their checksum in the zip headers
        // instead.
        if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            qFatal("deflateInit2");
        // zlib declares next_in without const, though deflate only reads from it, hence the
        // const_cast.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        stream.avail_in = uInt(data.size());
        stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_out = uInt(packed.size());
        // With Z_FINISH, Z_STREAM_END means that all input was taken and all output written. Any
        // other result would leave a cut stream, so the test program stops here rather than test
        // with it.
        if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
            qFatal("deflate");
        // Cut to the bytes really written before the headers are made, because they record
        // packed.size() and the central directory has to begin right after the data.
        packed.resize(int(stream.total_out));
        deflateEnd(&stream);
    }
    // The local header and the central directory entry share this run of 26 bytes. Writing both
    // from one place keeps the method, checksum and sizes alike in the two, so a false value given
    // by the caller is false in both and a reader cannot find the true one in the other.
    const auto common = [&](QByteArray& out) {
        putLe(out, 20, 2); // version needed
        putLe(out, 0, 2);  // flags
        putLe(out, quint32(method), 2);
        putLe(out, 0, 4); // time and date
        putLe(out, crc, 4);
        putLe(out, quint32(packed.size()), 4);
        // Taken from the caller as it is, not from data.size(), so an archive can claim any
        // unpacked size without holding that much.
        putLe(out, declaredSize, 4);
        putLe(out, quint32(name.size()), 2);
        putLe(out, 0, 2); // extra
    };
    QByteArray zip;
    // The local header: 4 bytes of signature and the 26 shared ones make 30, followed by the name
    // and the packed data.
    putLe(zip, 0x04034b50, 4);
    common(zip);
    zip += name + packed;
    QByteArray central;
    putLe(central, 0x02014b50, 4);
    // This field stands in the central entry alone, ahead of the shared run, and so is not part of
    // common.
    putLe(central, 20, 2); // made by
    common(central);
    putLe(central, 0, 2); // comment
    putLe(central, 0, 2); // disk
    putLe(central, 0, 2); // internal attributes
    putLe(central, 0, 4); // external attributes
    // The offset is 0 because the one member starts the archive.
    putLe(central, 0, 4); // the local header's offset
    central += name;
    // Has to be taken before the directory is appended: it is the offset at which the directory
    // begins, and the end record repeats it below.
    const quint32 centralAt = quint32(zip.size());
    zip += central;
    // The end record, by which a reader finds the directory: its size and its offset have to match
    // what was just appended.
    putLe(zip, 0x06054b50, 4);
    putLe(zip, 0, 4); // disks
    // The number of entries on this disk, then the number in the whole archive: one member, so 1
    // both times.
    putLe(zip, 1, 2);
    putLe(zip, 1, 2);
    putLe(zip, quint32(central.size()), 4);
    putLe(zip, centralAt, 4);
    putLe(zip, 0, 2); // comment
    return zip;
}

// A zip archive holding one file, stored as it is.
QByteArray storedZip(const QByteArray& name, const QByteArray& content)
{
    // 0 is the start value for a CRC taken in one go. The result is the checksum of the unpacked
    // content, as zip asks, whatever the method.
    const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    // The checksum and size are true, so a reader gets as far as the content, and a refusal then
    // speaks of the rates and not of the archive.
    return zipOf(name, content, 0, crc, quint32(content.size()));
}

// Compares two sets of rates whatever order they were read in. The arguments are copies, so
// sorting them leaves the caller's vectors alone. Rates are compared exactly, which holds because
// both sides come from the same decimal digits.
bool sameDays(Days a, Days b)
{
    const auto order = [](const DailyRate& x, const DailyRate& y) {
        // Date and currency alone decide the order. Two entries alike in both would stay in no
        // fixed order, so the comparison counts on one rate for each currency and day.
        return std::tie(x.date, x.currency) < std::tie(y.date, y.currency);
    };
    std::sort(a.begin(), a.end(), order);
    std::sort(b.begin(), b.end(), order);
    // Must come before the loop, which indexes b by the size of a.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].date != b[i].date || a[i].currency != b[i].currency || a[i].perEuro != b[i].perEuro)
            return false;
    }
    return true;
}

} // namespace

void TestRateSources::dailyXml()
{
    Days days;
    RateProblem problem;
    QVERIFY2(ParseEcbRates(kDailyXml, &days, &problem), DescribeProblem(problem).c_str());
    // Two entries are all there is: the euro, to which the rates refer, gets none of its own.
    QVERIFY(sameDays(days, {{"2024-01-31", "USD", 1.0837}, {"2024-01-31", "JPY", 160.20}}));

    // A day published twice alike counts once in the month's mean.
    const QByteArray twice = QByteArray(kDailyXml).replace("</gesmes:Envelope>",
        "<Cube><Cube time='2024-01-31'><Cube currency='USD' rate='1.0837'/></Cube></Cube></gesmes:Envelope>");
    // The same vector is passed again. Two entries expected after this call also mean that the
    // values of the first call are replaced and not added to.
    QVERIFY2(ParseEcbRates(twice.toStdString(), &days, &problem), DescribeProblem(problem).c_str());
    QVERIFY(sameDays(days, {{"2024-01-31", "USD", 1.0837}, {"2024-01-31", "JPY", 160.20}}));
}

void TestRateSources::historyCsvByHeaderName()
{
    Days days;
    Days reordered;
    RateProblem problem;
    QVERIFY(ParseEcbRates(kCsv, &days, &problem));
    QVERIFY(ParseEcbRates(kCsvReordered, &reordered, &problem));
    // The count settles that N/A leaves no entry behind, not even one with rate 0, and that the
    // empty cell after the trailing comma is no value either.
    QCOMPARE(days.size(), std::size_t(8)); // 9 cells, one N/A
    QVERIFY(sameDays(days, reordered));
    // Names the cell that has to be missing. The comparison above could not tell if both readings
    // had filled it in the same way.
    QVERIFY(std::none_of(days.begin(), days.end(), [](const DailyRate& d) {
        return d.date == "2024-01-31" && d.currency == "GBP";
    }));
}

void TestRateSources::historyZip()
{
    // CORVANE_TEST_DATA has to be defined by the build as a string literal: it is joined to the
    // path simply by standing next to it.
    QFile zip(QStringLiteral(CORVANE_TEST_DATA "/rates/eurofxref-hist.zip"));
    QVERIFY(zip.open(QIODevice::ReadOnly));
    const QByteArray bytes = zip.readAll();
    Days days;
    RateProblem problem;
    QVERIFY2(ParseEcbRates(std::string_view(bytes.constData(), bytes.size()), &days, &problem),
             DescribeProblem(problem).c_str());
    Days fromCsv;
    QVERIFY(ParseEcbRates(kCsv, &fromCsv, &problem));
    // The fixture holds the days of kCsv, so a change to that text needs a new archive as well.
    QVERIFY(sameDays(days, fromCsv));

    // A damaged archive is refused, never half read.
    QByteArray damaged = bytes;
    // An XOR with a value other than 0 is sure to change the byte, whatever it held. The offset
    // belongs to this fixture and has to be checked again when the archive is replaced.
    damaged[60] = char(damaged[60] ^ 0x55); // inside the packed data
    QVERIFY(!ParseEcbRates(std::string_view(damaged.constData(), damaged.size()), &days, &problem));
    // 30 bytes are no more than the fixed part of a local header: no name, no data and no
    // directory.
    QVERIFY(!ParseEcbRates(std::string_view(bytes.constData(), 30), &days, &problem));
}

void TestRateSources::zipMembers_data()
{
    // The columns are the parts of an archive that may be told falsely. Each refused row alters
    // one of them and leaves the rest true, so the problem named can come from that one alone.
    QTest::addColumn<int>("method");
    QTest::addColumn<quint32>("crcFlip");      // bits turned in the declared checksum
    QTest::addColumn<quint32>("declaredSize"); // 0: the member's own
    QTest::addColumn<QString>("problem");      // empty: read
    QTest::newRow("stored, as zip writes it") << 0 << 0u << 0u << "";
    QTest::newRow("deflated, as zip writes it") << 8 << 0u << 0u << "";
    // The data itself is whole: only the checksum can tell.
    QTest::newRow("stored, a wrong checksum") << 0 << 1u << 0u << "the archive is damaged (checksum)";
    // This turns the highest bit and the stored row the lowest, so a comparison that drops either
    // end of the checksum would be noticed.
    QTest::newRow("deflated, a wrong checksum") << 8 << 0x80000000u << 0u << "the archive is damaged (checksum)";
    // Refused before anything is made room for.
    QTest::newRow("deflated, unpacked beyond 256 MB")
        << 8 << 0u << 256u * 1024 * 1024 + 1 << "the archive is damaged or too large";
}

void TestRateSources::zipMembers()
{
    QFETCH(int, method);
    QFETCH(quint32, crcFlip);
    QFETCH(quint32, declaredSize);
    QFETCH(QString, problem);
    const QByteArray csv(kCsv);
    const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(csv.constData()), uInt(csv.size())));
    // With crcFlip 0 the XOR leaves the true checksum. A declaredSize of 0 is swapped for the real
    // size here, so a row cannot declare a size of 0 itself.
    const QByteArray zip = zipOf("eurofxref-hist.csv", csv, method, crc ^ crcFlip,
                                 declaredSize != 0 ? declaredSize : quint32(csv.size()));
    Days days;
    RateProblem found;
    const bool read = ParseEcbRates(std::string_view(zip.constData(), std::size_t(zip.size())), &days, &found);
    // A successful read is turned into an empty text, so one comparison covers both whether the
    // archive was read and which problem was named, and a failure prints that problem.
    QCOMPARE(QString::fromStdString(read ? std::string() : DescribeProblem(found)), problem);
    if (read) {
        Days fromCsv;
        QVERIFY(ParseEcbRates(kCsv, &fromCsv, &found));
        QVERIFY(sameDays(days, fromCsv));
    } else {
        // The vector was empty before the call, so this shows that no rates from a refused archive
        // reach the caller.
        QVERIFY(days.empty());
    }
}

void TestRateSources::monthlyMeans_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("currency");
    // The rate is the price of one unit of currency in the base: dollars per euro divided by yen
    // per euro gives dollars per yen. It is the mean of the daily quotients. The quotient of the
    // two means, 1.08415 / 160.15, would be off by about two parts in ten million, which the
    // tolerance of the test does not let pass.
    QTest::addColumn<double>("rate");
    // Worked by hand from the days of kCsv.
    // (1.0837 / 160.20 + 1.0846 / 160.10) / 2
    QTest::newRow("JPY in USD, January") << "USD" << "2024-01" << "JPY" << 0.0067695925455454;
    // 1.0814 / 159.12
    QTest::newRow("JPY in USD, February") << "USD" << "2024-02" << "JPY" << 0.0067961287078934;
    // (1.0837 + 1.0846) / 2: the euro is 1 per euro
    QTest::newRow("EUR in USD") << "USD" << "2024-01" << "EUR" << 1.08415;
    // 1.0846 / 0.8536: on the 31st GBP was not published
    QTest::newRow("a day without a rate") << "USD" << "2024-01" << "GBP" << 1.2706185567010309;
    // (1 / 1.0837 + 1 / 1.0846) / 2
    QTest::newRow("USD in EUR") << "EUR" << "2024-01" << "USD" << 0.922381748175583;
    // 0.8536 / 1.0846: on the 31st the base itself was not published, and that day is left out
    QTest::newRow("a day without the base's rate") << "GBP" << "2024-01" << "USD" << 0.8536 / 1.0846;
}

void TestRateSources::monthlyMeans()
{
    QFETCH(QString, base);
    QFETCH(QString, month);
    QFETCH(QString, currency);
    QFETCH(double, rate);
    Days days;
    RateProblem problem;
    QVERIFY(ParseEcbRates(kCsv, &days, &problem));
    const std::vector<MonthlyRate> means = MonthlyMeans(days, base.toStdString());
    const auto found = std::find_if(means.begin(), means.end(), [&](const MonthlyRate& m) {
        return m.month == month.toStdString() && m.currency == currency.toStdString();
    });
    // Has to come before found is used: QVERIFY leaves the function when it fails, so the end
    // iterator is not dereferenced below.
    QVERIFY(found != means.end());
    // The tolerance is relative, so yen rates near 0.007 are held to as many digits as rates near
    // 1. A failure prints 17 digits, enough to tell any two doubles apart.
    QVERIFY2(std::fabs(found->rate - rate) < 1e-12 * rate, QByteArray::number(found->rate, 'g', 17));
    // The base has no rate of its own.
    QVERIFY(std::none_of(means.begin(), means.end(), [&](const MonthlyRate& m) {
        return m.currency == base.toStdString();
    }));
}

// One text holds what a payment file may contain besides plain rows: a header, an empty line,
// blanks around a field and a CR LF. The header and the empty line must not count as rates, hence
// two entries and JPY at index 1.
void TestRateSources::paymentRates()
{
    std::vector<MonthlyRate> rates;
    RateProblem problem;
    QVERIFY(ParsePaymentRates("month,currency,rate\n2024-01,EUR,1.0905\n\n2024-01, JPY ,0.00677\r\n",
                              &rates, &problem));
    QCOMPARE(rates.size(), std::size_t(2));
    QCOMPARE(rates[1].month, std::string("2024-01"));
    QCOMPARE(rates[1].currency, std::string("JPY"));
    QCOMPARE(rates[1].rate, 0.00677);
}

void TestRateSources::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("payment");
    // The whole message is compared, with its line number. Lines count from 1 and include the
    // header and empty lines, so adding a line to a text below shifts the number expected.
    QTest::addColumn<QString>("problem");
    QTest::newRow("ECB rate below 0")
        << QByteArray("<Cube>\n<Cube time='2024-01-31'>\n<Cube currency='USD' rate='-1'/>\n</Cube></Cube>")
        << false << "line 3: the rate is not a positive number: -1";
    QTest::newRow("ECB code")
        << QByteArray("<Cube>\n<Cube time='2024-01-31'>\n<Cube currency='usd' rate='1'/>\n</Cube></Cube>")
        << false << "line 3: not a currency code: usd";
    // The form is right and the day does not exist, so checking the digits alone would let it
    // through.
    QTest::newRow("ECB date")
        << QByteArray("<Cube>\n<Cube time='2024-02-30'>\n</Cube></Cube>") << false
        << "line 2: not a date: 2024-02-30";
    QTest::newRow("ECB without rates") << QByteArray("<Cube></Cube>") << false << "no rates in the file";
    // The sound rate further down does not rescue the file: a rate with no day to belong to
    // refuses it whole.
    QTest::newRow("ECB rate before a dated Cube")
        << QByteArray("<Cube>\n<Cube currency='USD' rate='1.08'/>\n<Cube time='2024-01-31'>\n"
                      "<Cube currency='USD' rate='1.0837'/>\n</Cube></Cube>")
        << false << "line 2: a rate outside a dated Cube";
    QTest::newRow("CSV value")
        << QByteArray("Date,USD,\n2024-01-31,1.08,\n2024-01-30,1.08x,\n") << false
        << "line 3: the rate is not a number: 1.08x (USD)";
    // 1e999 does not fit a double and is reported as no number. The 1e308 rows below do fit and
    // are stopped by the limit of 1e30 instead, hence the other message.
    QTest::newRow("CSV infinity") << QByteArray("Date,USD,\n2024-01-31,1e999,\n") << false
                                  << "line 2: the rate is not a number: 1e999 (USD)";
    QTest::newRow("CSV no header") << QByteArray("USD,JPY\n1,2\n") << false
                                   << "line 1: not the ECB's history file: its header does not start with Date";
    QTest::newRow("payment month") << QByteArray("2024-01,EUR,1.09\n2024-13,EUR,1.1\n") << true
                                   << "line 2: not a month (YYYY-MM): 2024-13";
    QTest::newRow("payment zero") << QByteArray("2024-01,EUR,0\n") << true
                                  << "line 1: the rate is not a positive number: 0";
    QTest::newRow("payment NaN") << QByteArray("2024-01,EUR,nan\n") << true
                                 << "line 1: the rate is not a number: nan";
    QTest::newRow("payment code") << QByteArray("2024-01,EURO,1\n") << true
                                  << "line 1: not a currency code: EURO";
    // Someone writing a decimal comma gets a fourth field: 1,5 must not be read as a rate of 1.
    QTest::newRow("payment fields") << QByteArray("2024-01,EUR,1,5\n") << true
                                    << "line 1: a line holds month,currency,rate";
    // Every source refuses what a typed rate is refused for, with its line.
    const QByteArray xmlDay = "<Cube>\n<Cube time='2024-01-31'>\n<Cube currency='USD' rate='1.0837'/>\n"
                              "<Cube currency='JPY' rate='%1'/>\n</Cube>\n";
    QTest::newRow("daily XML 1e308") << QByteArray(xmlDay).replace("%1", "1e308") + "</Cube>" << false
                                     << "line 4: the rate is above 1e30: 1e308";
    QTest::newRow("history XML 1e308")
        << QByteArray(xmlDay).replace("%1", "160.2") + QByteArray(xmlDay).mid(7).replace("2024-01-31", "2024-01-30").replace("%1", "1e308") + "</Cube>"
        << false << "line 8: the rate is above 1e30: 1e308";
    QTest::newRow("CSV 1e308") << QByteArray("Date,USD,JPY,\n2024-01-31,1.08,1e308,\n") << false
                               << "line 2: the rate is above 1e30: 1e308 (JPY)";
    // The line is counted within the unpacked member, so the message reads as it would for the
    // plain CSV.
    QTest::newRow("zip 1e308") << storedZip("eurofxref-hist.csv", "Date,USD,JPY,\n2024-01-31,1e308,160,\n") << false
                               << "line 2: the rate is above 1e30: 1e308 (USD)";
    QTest::newRow("payment 1e308") << QByteArray("month,currency,rate\n2024-01,EUR,1e308\n") << true
                                   << "line 2: the rate is above 1e30: 1e308";
    // The limits apply to the rate as published, per euro, before anything is crossed.
    QTest::newRow("CSV rate per euro below 1e-30") << QByteArray("Date,USD,JPY,\n2024-01-31,1.08,1e-31,\n") << false
                                                   << "line 2: the rate is below 1e-30: 1e-31 (JPY)";
    // The USD rate is given twice as well, but with the same value, and passes. JPY with 160.2 and
    // then 160.3 is what refuses the file, at the second of the two.
    QTest::newRow("history XML, a day twice")
        << QByteArray(xmlDay).replace("%1", "160.2") + QByteArray(xmlDay).mid(7).replace("%1", "160.3") + "</Cube>"
        << false << "line 8: the rate of JPY for 2024-01-31 is given twice, with different values";
    // The repeated day is not next to the first one, so comparing neighbouring rows would miss it.
    QTest::newRow("CSV, a day twice") << QByteArray("Date,USD,\n2024-01-31,1.08,\n2024-01-30,1.07,\n2024-01-31,1.09,\n")
                                      << false << "line 4: the rate of USD for 2024-01-31 is given twice, with different values";
    QTest::newRow("payment, a month twice") << QByteArray("2024-01,EUR,1.09\n2024-02,EUR,1.08\n2024-01,EUR,1.1\n") << true
                                            << "line 3: the rate of EUR for 2024-01 is given twice, with different values";
    QTest::newRow("CSV short row") << QByteArray("Date,USD,JPY,GBP,\n2024-01-31,1.08,160,0.85,\n2024-01-30,1.07,\n")
                                   << false << "line 3: fewer values than the header names";
    // The row lacks JPY altogether. An empty cell or N/A would be another matter; here the values
    // can no longer be matched to the header.
    QTest::newRow("CSV short row, no trailing comma") << QByteArray("Date,USD,JPY,\n2024-01-31,1.08\n")
                                                      << false << "line 2: fewer values than the header names";
    QTest::newRow("payment short row") << QByteArray("2024-01,EUR\n") << true
                                       << "line 1: a line holds month,currency,rate";
}

// Runs one text through the parser its row names, then checks the message and that the caller's
// vectors still hold what they held.
void TestRateSources::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, payment);
    QFETCH(QString, problem);
    // Both vectors start with one entry, so it would show if a refused source cleared them as well
    // as if it added to them.
    std::vector<DailyRate> days{{"2000-01-03", "USD", 1.0}};
    std::vector<MonthlyRate> months{{"2000-01", "USD", 1.0}};
    RateProblem found;
    const std::string_view bytes(text.constData(), std::size_t(text.size()));
    // Just one of the two parsers runs; the other vector is there so that both cases can share the
    // checks below.
    QVERIFY(payment ? !ParsePaymentRates(bytes, &months, &found) : !ParseEcbRates(bytes, &days, &found));
    QCOMPARE(QString::fromStdString(DescribeProblem(found)), problem);
    // Nothing of a refused source is handed out.
    QCOMPARE(days.size(), std::size_t(1));
    QCOMPARE(months.size(), std::size_t(1));
}

void TestRateSources::rateChosen_data()
{
    // The rate is in units of the base for one unit of currency. The source names where it was
    // found, and rateMonth is empty when no monthly rate was used.
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("month");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("rateMonth");
    QTest::newRow("the month's own") << "USD" << "EUR" << "2024-03" << 1.087 << "payment" << "2024-03";
    QTest::newRow("nearest earlier") << "USD" << "EUR" << "2024-06" << 1.087 << "payment" << "2024-03";
    // December 2023 lies between the two stored months. It takes November's 1.09 although a
    // payment rate for March exists, because a later month must not decide an earlier one.
    QTest::newRow("not a later one") << "USD" << "EUR" << "2023-12" << 1.09 << "ecb" << "2023-11";
    QTest::newRow("none earlier: the currency table") << "USD" << "EUR" << "2023-01" << 1.10 << "currencies" << "";
    // No rate was added for the dollar: the base is worth 1 of itself.
    QTest::newRow("the dollar in dollars") << "USD" << "USD" << "2024-01" << 1.0 << "base" << "";
    // In euros, the currency table's dollar rates are divided by the euro's own: 1.27 / 1.10.
    QTest::newRow("base EUR from dollars") << "EUR" << "GBP" << "2024-01" << 1.27 / 1.10 << "currencies" << "";
    QTest::newRow("the dollar in euros") << "EUR" << "USD" << "2024-01" << 1 / 1.10 << "currencies" << "";
    // Nothing was added for CHF: a rate of 0 with an empty source is how the book says that it has
    // none.
    QTest::newRow("no rate at all") << "USD" << "CHF" << "2024-01" << 0.0 << "" << "";
}

void TestRateSources::rateChosen()
{
    QFETCH(QString, base);
    QFETCH(QString, currency);
    QFETCH(QString, month);
    QFETCH(double, rate);
    QFETCH(QString, source);
    QFETCH(QString, rateMonth);
    RateBook book(base.toStdString());
    // Monthly rates are in the book's base, and these two are dollars per euro. In a book kept in
    // euros they would be wrong, so that book gets the dollar table alone.
    if (base == QLatin1String("USD")) {
        book.addMonthly({"2023-11", "EUR", 1.09}, "ecb");
        book.addMonthly({"2024-03", "EUR", 1.087}, "payment");
    }
    book.addDollarRate("EUR", 1.10);
    book.addDollarRate("GBP", 1.27);
    const RateBook::Choice choice = book.find(currency.toStdString(), month.toStdString());
    // QCOMPARE takes two doubles as equal when they differ by about one part in 10^12, which
    // leaves room for rounding in 1.27 / 1.10. An expected 0 is matched by 0 alone.
    QCOMPARE(choice.rate, rate);
    QCOMPARE(QString::fromStdString(choice.source), source);
    QCOMPARE(QString::fromStdString(choice.month), rateMonth);
}

void TestRateSources::latestInDollars_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("date");
    // The euro is in each list that is not empty, though no file has a column for it: its value is
    // that day's USD rate itself. The dollar is not listed.
    QTest::addColumn<QStringList>("rates"); // CODE=US dollars per unit, in code order
    QTest::addColumn<QString>("problem");
    // 1.0837 / 160.20 = 0.0067646691…; the euro is worth the dollars per euro.
    QTest::newRow("daily XML") << QByteArray(kDailyXml) << "2024-01-31"
                               << QStringList{"EUR=1.0837", "JPY=0.00676466916354557"} << QString();
    // The newest day only: 1.0814 / 159.12 and 1.0814 / 0.8524.
    QTest::newRow("history CSV, newest first")
        << QByteArray(kCsv) << "2024-02-01"
        << QStringList{"EUR=1.0814", "GBP=1.26865321445331", "JPY=0.00679612870789341"} << QString();
    // Days in any order; a currency without a rate that day ("N/A") gets none.
    QTest::newRow("oldest first, N/A on the newest day")
        << QByteArray("Date,USD,CHF,NOK,\n2026-12-15,1.2,0.9,12,\n2026-12-16,1.1,0.95,N/A,\n") << "2026-12-16"
        << QStringList{"CHF=1.15789473684211", "EUR=1.1"} << QString();
    // The dollar is what every rate is crossed through: the newest day that has it.
    QTest::newRow("no dollar on the newest day")
        << QByteArray("Date,USD,CHF,\n2026-12-16,N/A,0.95,\n2026-12-15,1.2,0.96,\n") << "2026-12-15"
        << QStringList{"CHF=1.25", "EUR=1.2"} << QString();
    // A file that parses well can still be refused at this later step. The message has no line
    // number, since no single line is at fault.
    QTest::newRow("no dollar at all") << QByteArray("Date,CHF,\n2026-12-16,0.95,\n") << QString() << QStringList()
                                      << "no day in the file has a rate for the US dollar";
    QTest::newRow("malformed") << QByteArray("Date,USD,\n2026-12-16,one,\n") << QString() << QStringList()
                               << "line 2: the rate is not a number: one (USD)";
}

// The newest day's reference rates crossed to US dollars, for the currency table.
void TestRateSources::latestInDollars()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, date);
    QFETCH(QStringList, rates);
    QFETCH(QString, problem);
    const Result<DollarRates> latest = LoadLatestEcbRates(std::string_view(file.constData(), std::size_t(file.size())));
    // Compares success itself first, so a row that should fail and does not is caught before
    // either branch is taken.
    QCOMPARE(latest.ok(), problem.isEmpty());
    // The error is read and the function left here, because the lines below reach into a value
    // that a failed result does not have.
    if (!latest) {
        QCOMPARE(QString::fromStdString(latest.error().text), problem);
        return;
    }
    QCOMPARE(QString::fromStdString(latest->date), date);
    // Settles the length before the loop indexes both lists together.
    QCOMPARE(int(latest->rates.size()), rates.size());
    for (int i = 0; i < rates.size(); ++i) {
        // "JPY=0.00676466916354557" is split into the code and the value. Comparing the code at
        // each index also checks that the rates come sorted by code.
        const QStringList expected = rates[i].split(QLatin1Char('='));
        QCOMPARE(QString::fromStdString(latest->rates[i].currency), expected[0]);
        const double value = expected[1].toDouble();
        // The expected values are written with up to 15 digits, so the comparison allows a
        // relative difference, here 1e-13, instead of asking for equality.
        QVERIFY2(std::fabs(latest->rates[i].dollarsPerUnit - value) < 1e-13 * value,
                 QByteArray::number(latest->rates[i].dollarsPerUnit, 'g', 17));
    }
}

// Defines main() with a QCoreApplication, so the tests run without a display. An executable can
// have one main() only, so this file has to be built apart from the other test programs.
QTEST_GUILESS_MAIN(TestRateSources)
void TestRateSources::summary_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");

    // The latest month is in the first row and the earliest in the second, so the range has to
    // come from comparing months and not from the ends of the file. CHF and SEK occur twice and
    // count once each: 5 rates, 3 currencies.
    QTest::newRow("months and currencies out of order")
        << QByteArray("month,currency,rate\n2024-12,CHF,1.05\n2023-01,SEK,0.088\n2023-06,CHF,1.01\n"
                      "2024-02,SEK,0.087\n2023-01,GBP,1.14\n")
        << QStringLiteral("5 rates for 2023-01 \u2026 2024-12, 3 currencies");
    // With a count of 1 the words are singular, and a range whose two ends are the same month is
    // written as that one month.
    QTest::newRow("one rate") << QByteArray("2024-01,CHF,1.05\n") << QStringLiteral("1 rate for 2024-01, 1 currency");
    QTest::newRow("one month") << QByteArray("2024-01,CHF,1.05\n2024-01,SEK,0.088\n")
                               << QStringLiteral("2 rates for 2024-01, 2 currencies");
}

// What was stored, told: "900 rates for 2023-01 … 2024-12, 7 currencies".
void TestRateSources::summary()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    std::vector<MonthlyRate> rates;
    RateProblem problem;
    QVERIFY2(ParsePaymentRates(std::string_view(file.constData(), std::size_t(file.size())), &rates, &problem),
             problem.text.c_str());
    // Goes through both steps, counting and wording, so the sentence is checked against what was
    // parsed and not against counts made up for the test.
    QCOMPARE(QString::fromStdString(RatesSummaryText(SummarizeRates(rates))), text);
}

#include "TestRateSources.moc"
