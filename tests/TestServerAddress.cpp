/*
 * Feeds ParseServerAddress() and IsLocalServer() tables of server field texts and checks the
 * answers. Each slot whose name ends in _data fills a table, and Qt Test then runs the slot of the
 * same name without that ending once for every row. Good fields must give host and port, bad ones
 * must be refused with an exact problem text, and the last table tells this machine's addresses
 * from others. The slots share no state, so they can run in any order.
 */
#include "ServerAddress.h"

#include <QtTest>

// The server field: host, host:port or [IPv6 address]:port.
class TestServerAddress : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void refuses_data();
    void refuses();
    void local_data();
    void local();
};

void TestServerAddress::parses_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("host");
    // Port 0 in this column means that the field named no port; a written port 0 is refused in
    // refuses_data().
    QTest::addColumn<uint>("port");
    QTest::newRow("localhost: the socket") << QByteArray("localhost") << QByteArray("localhost") << 0u;
    QTest::newRow("empty: the library's default") << QByteArray() << QByteArray() << 0u;
    QTest::newRow("name") << QByteArray("db.example.com") << QByteArray("db.example.com") << 0u;
    QTest::newRow("name and port") << QByteArray("db.example.com:3307")
                                   << QByteArray("db.example.com") << 3307u;
    QTest::newRow("IPv4 and port") << QByteArray("127.0.0.1:3306") << QByteArray("127.0.0.1") << 3306u;
    QTest::newRow("localhost and port") << QByteArray("localhost:1") << QByteArray("localhost") << 1u;
    QTest::newRow("highest port") << QByteArray("h:65535") << QByteArray("h") << 65535u;
    // Read as decimal despite the leading zero: 03306 gives 3306, where an octal reading would
    // give 1734.
    QTest::newRow("leading zeros") << QByteArray("h:03306") << QByteArray("h") << 3306u;
    QTest::newRow("IPv6 in brackets with port") << QByteArray("[2001:db8::7]:3306")
                                                << QByteArray("2001:db8::7") << 3306u;
    QTest::newRow("IPv6 in brackets") << QByteArray("[::1]") << QByteArray("::1") << 0u;
    // Without brackets the last colon must not start a port, or this address would become host
    // "2001:db8:" with port 7.
    QTest::newRow("bare IPv6 takes no port") << QByteArray("2001:db8::7")
                                             << QByteArray("2001:db8::7") << 0u;
}

void TestServerAddress::parses()
{
    QFETCH(QByteArray, field);
    ServerAddress address;
    std::string problem;
    QVERIFY(ParseServerAddress(field.toStdString(), address, &problem));
    // A field that parses must leave no problem text behind.
    QCOMPARE(problem, std::string());
    QTEST(QByteArray::fromStdString(address.host), "host");
    QTEST(address.port, "port");
}

void TestServerAddress::refuses_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("why");
    const QByteArray badPort = "has a port that is not a number from 1 to 65535";
    QTest::newRow("port 0") << QByteArray("db:0") << badPort;
    QTest::newRow("port 65536") << QByteArray("db:65536") << badPort;
    // Too large for 32 bits, so the range check has to hold even where the number would overflow.
    QTest::newRow("port 99999999999") << QByteArray("db:99999999999") << badPort;
    QTest::newRow("empty port") << QByteArray("db:") << badPort;
    QTest::newRow("word") << QByteArray("db:mysql") << badPort;
    // A sign or a blank is refused, though common number readers such as strtoul accept both.
    QTest::newRow("sign") << QByteArray("db:+3306") << badPort;
    QTest::newRow("negative") << QByteArray("db:-1") << badPort;
    QTest::newRow("blank") << QByteArray("db: 3306") << badPort;
    QTest::newRow("IPv6 port 0") << QByteArray("[::1]:0") << badPort;
    QTest::newRow("IPv6 empty port") << QByteArray("[::1]:") << badPort;
    QTest::newRow("bracket not closed") << QByteArray("[::1:3306") << QByteArray("has a '[' without a ']'");
    QTest::newRow("text after bracket") << QByteArray("[::1]3306")
                                        << QByteArray("has text after ']' that is not \":port\"");
}

void TestServerAddress::refuses()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, why);
    ServerAddress address;
    std::string problem;
    QVERIFY(!ParseServerAddress(field.toStdString(), address, &problem));
    // The whole message counts, for instance: the server "db:0" has a port that is not a number
    // from 1 to 65535.
    QCOMPARE(QByteArray::fromStdString(problem), "the server \"" + field + "\" " + why);
    QVERIFY(!ParseServerAddress(field.toStdString(), address)); // without a problem text
}

void TestServerAddress::local_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("local");
    QTest::newRow("socket") << QByteArray("localhost") << true;
    QTest::newRow("empty") << QByteArray() << true;
    // Local means on this machine, not over the socket, so a port does not change the answer.
    QTest::newRow("localhost over TCP") << QByteArray("localhost:3306") << true;
    QTest::newRow("LOCALHOST") << QByteArray("LOCALHOST") << true;
    QTest::newRow("127.0.0.1") << QByteArray("127.0.0.1:3306") << true;
    QTest::newRow("::1") << QByteArray("[::1]:3306") << true;
    QTest::newRow("name") << QByteArray("db.example.com") << false;
    QTest::newRow("LAN address") << QByteArray("192.168.1.20:3306") << false;
    QTest::newRow("IPv6") << QByteArray("[2001:db8::7]:3306") << false;
}

void TestServerAddress::local()
{
    QFETCH(QByteArray, field);
    ServerAddress address;
    QVERIFY(ParseServerAddress(field.toStdString(), address));
    QTEST(IsLocalServer(address), "local");
}

// No window is made here, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestServerAddress)
#include "TestServerAddress.moc"
