#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// tools/store-server under a crowd: more clients than its connection cap connect before any of
// them sends. Those past the cap wait in the listen queue and are answered in turn.
class TestStoreServerCrowd : public QObject
{
    Q_OBJECT

private slots:
    void crowdIsAnsweredInTurn();
};

namespace {
const QString kServer = QStringLiteral(CORVANE_BINARY_DIR "/tools/store-server");
// A P-256 public key made for this test; no token is signed with it (the crowd is answered 401).
constexpr char kPublicKey[] = "-----BEGIN PUBLIC KEY-----\n"
                              "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEoFPGBVQDc2XlWe+ACYnq9teWgwSG\n"
                              "t8tY6cpWdB6mZ/K1T4xzRgvjKRfKVBu2vqwpF9CcP4qd62qptYxMYGOyBw==\n"
                              "-----END PUBLIC KEY-----\n";
} // namespace

void TestStoreServerCrowd::crowdIsAnsweredInTurn()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile key(dir.filePath(QStringLiteral("key.pem")));
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write(kPublicKey);
    key.close();

    QProcess server;
    server.setStandardErrorFile(QProcess::nullDevice()); // a line per request
    server.start(kServer, {"--listen", "127.0.0.1:0", "--public-key", key.fileName()});
    QVERIFY(server.waitForReadyRead(10000));
    const QByteArray line = server.readLine().trimmed();
    QVERIFY2(line.startsWith("listening on 127.0.0.1:"), line.constData());
    const quint16 port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());

    constexpr int kClients = 200;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost(QHostAddress::LocalHost, port);
        QVERIFY2(clients.back()->waitForConnected(5000), qPrintable(QString::number(i)));
    }
    for (auto& client : clients) {
        client->write("GET /v1/financeReports HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QVERIFY2(client->waitForBytesWritten(5000), qPrintable(client->errorString()));
    }
    for (int i = 0; i < kClients; ++i) {
        QTcpSocket& client = *clients.at(i);
        QByteArray response;
        while (client.state() == QAbstractSocket::ConnectedState && client.waitForReadyRead(15000))
            response += client.readAll();
        response += client.readAll();
        QVERIFY2(response.startsWith("HTTP/1.1 401 Unauthorized\r\n"),
                 qPrintable(QStringLiteral("client %1: %2").arg(i).arg(QString::fromLatin1(response))));
    }
    server.terminate();
    QVERIFY(server.waitForFinished(10000));
    QCOMPARE(server.exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestStoreServerCrowd)
#include "TestStoreServerCrowd.moc"
