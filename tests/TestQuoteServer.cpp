/*
 * Runs the quote server as a child process and judges it from outside: by the bytes it sends over
 * loopback TCP, its exit code, its error output and its peak memory. A test starts its own server,
 * learns the port from the server's first output line, sends a request and takes the reply apart
 * into status line and body. No server outlives its test row, so rows cannot influence each other
 * through server state. Tests that mistreat a server with bad requests, dropped connections or
 * crowds finish with an ordinary quote request, to show that it still works.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>

// The quote-server program, started as the user starts it, on a free loopback port.
namespace {
// The directory macro must expand to a string literal, because it is joined to the rest of the
// path at compile time.
const QString kProgram = QStringLiteral(CORVANE_BINARY_DIR "/tools/quote-server");
const QString kData = QStringLiteral(CORVANE_TEST_DATA "/quotes");

// Owns one server process for the length of a scope. QVERIFY and QCOMPARE return from the test at
// the first failure, so the cleanup has to sit in the destructor.
class QuoteServerProcess
{
public:
    ~QuoteServerProcess()
    {
        // A server that has already exited, as in the bad rates tests, is left alone. Otherwise it
        // is killed, and the wait lets QProcess see the end before it is destroyed itself.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Starts the server and reads the port it prints; false when it did not come up.
    bool start(const QStringList& extraArguments = {})
    {
        // Port 0 makes the system choose a free port, so test runs do not collide. The real number
        // is known only from what the server prints.
        m_process.start(kProgram, QStringList{QStringLiteral("--listen"),
                                              QStringLiteral("127.0.0.1:0")}
                                      + extraArguments);
        if (!m_process.waitForStarted(5000))
            return false;
        // The line may arrive in pieces, so output is gathered until a line break shows up. If the
        // server exits or stays silent for 5 seconds, the wait returns false and the loop ends
        // with what there is.
        QByteArray out;
        while (!out.contains('\n') && m_process.waitForReadyRead(5000))
            out += m_process.readAllStandardOutput();
        // The line break is part of the pattern, so a port number that was cut off halfway, such
        // as 543 of 54321, is not taken for the whole.
        static const QRegularExpression listening(
            QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)\n"));
        const auto match = listening.match(QString::fromLatin1(out));
        // No server can be reached on port 0, so it doubles as the mark for a failed start.
        m_port = match.hasMatch() ? quint16(match.captured(1).toUInt()) : 0;
        return m_port != 0;
    }

    bool running() const { return m_process.state() == QProcess::Running; }
    quint16 port() const { return m_port; }
    // Gives tests the process itself for signals, exit codes and error output. start() reads
    // standard output only, so the error output is still there to be read.
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// Sends raw bytes and reads until the server closes the connection.
QByteArray exchange(quint16 port, const QByteArray& request)
{
    // Works with blocking waits and needs no event loop. It depends on the server closing the
    // connection: if that does not happen, the loop ends after 5 seconds without new data.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return "no connection";
    socket.write(request);
    // The result is not checked, because the server may answer and close before it has taken the
    // whole request, as with an oversized head. The reply still has to be read then.
    socket.waitForBytesWritten(5000);
    QByteArray response;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        response += socket.readAll();
    // The last bytes can arrive together with the close. The state is then no longer connected and
    // the loop stops, but the data still waits in the socket's buffer.
    return response + socket.readAll();
}

QByteArray get(quint16 port, const QByteArray& target)
{
    return exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

// The symbol goes into the target unchanged, so a caller who wants special characters must
// percent-encode them first.
QByteArray quoteTarget(const QByteArray& symbol)
{
    return "/d/quotes.csv?s=" + symbol + "&f=sl1d1t1ba&e=.csv";
}

// Without a line break indexOf() gives -1 and left() returns an empty array, so the comparison in
// the test fails instead of matching by accident.
QByteArray statusLine(const QByteArray& response)
{
    return response.left(response.indexOf("\r\n"));
}

// The head ends at the first blank line, and the 4 skips its CR LF CR LF. A reply without one
// counts as having no body.
QByteArray body(const QByteArray& response)
{
    const qsizetype start = response.indexOf("\r\n\r\n");
    return start < 0 ? QByteArray() : response.mid(start + 4);
}
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test: it fills the
// table for the slot of the same name, which then runs once per row and picks up the values with
// QFETCH.
class TestQuoteServer : public QObject
{
    Q_OBJECT

private slots:
    void defaultRates_data();
    void defaultRates();
    void fetchLikeTheApplication();
    void unknownSymbol_data();
    void unknownSymbol();
    void otherPaths_data();
    void otherPaths();
    void badRequests_data();
    void badRequests();
    void earlyDisconnects();
    void idleClientsDoNotLockOthersOut();
    void crowdIsAnsweredInTurn_data();
    void crowdIsAnsweredInTurn();
    void waitingClientsAreNotReadIntoMemory();
    void ratesFile_data();
    void ratesFile();
    void ecbDateIsQuoted();
    void badRatesFile_data();
    void badRatesFile();
    void ratesFromWhatIsNoRatesFile_data();
    void ratesFromWhatIsNoRatesFile();
    void halfClosedClientGetsItsReply();
    void rateBeyondEveryFormIsNA_data();
    void rateBeyondEveryFormIsNA();
    void stopsCleanlyOnSignal_data();
    void stopsCleanlyOnSignal();

private:
    // These helpers are not slots, so they are not run as tests. A failed check inside them marks
    // the test as failed but returns only from the helper, and the calling test goes on.
    void checkQuote(quint16 port, const QByteArray& symbol, const QByteArray& rateText);
    void checkStillServes(QuoteServerProcess& server);
};

// Expects a symbol of exactly 8 characters, such as EURUSD=X. Opening quote, symbol, closing quote
// and comma then fill positions 0 to 10, and the rate starts at 11. A symbol of another length
// would shift the rate out of the slice.
void TestQuoteServer::checkQuote(quint16 port, const QByteArray& symbol, const QByteArray& rateText)
{
    const QByteArray response = get(port, quoteTarget(symbol));
    QCOMPARE(statusLine(response), QByteArray("HTTP/1.1 200 OK"));
    QVERIFY(response.contains("\r\nContent-Type: text/csv\r\n"));
    QVERIFY(response.contains("\r\nConnection: close\r\n"));
    const QByteArray line = body(response);
    // Describes a complete line such as "EURUSD=X",1.3133,"1/5/2024","4:00pm",1.3132,1.3134 with
    // its CR LF. The three number fields must be exactly six characters wide, and N/A cannot
    // match, so this form holds only for symbols that have a rate.
    static const QRegularExpression form(QStringLiteral(R"(^"[A-Z=]+",[ 0-9.e+-]{6},)"
                                                        R"("\d{1,2}/\d{1,2}/\d{4}","\d{1,2}:\d\d[ap]m",)"
                                                        R"([ 0-9.e+-]{6},[ 0-9.e+-]{6}\r\n$)"));
    QVERIFY2(form.match(QString::fromLatin1(line)).hasMatch(), line.constData());
    QVERIFY(line.startsWith('"' + symbol + "\","));
    // The panel takes the rate from characters 11 to 16 and reads it as a number.
    const QByteArray rate = line.mid(11, 6);
    // The expected text includes padding: a rate of 16207 has to be given with a leading blank to
    // make six characters.
    QCOMPARE(rate, rateText);
    bool ok = false;
    // The left side runs first and sets ok before it is read. Trimming removes the padding blank.
    QVERIFY(rate.trimmed().toDouble(&ok) > 0 && ok);
}

// Asks for a real quote as well, since a process can be running and yet no longer answer. The
// expected 1.3133 is the built-in rate, so the server must have been started without a rates file.
void TestQuoteServer::checkStillServes(QuoteServerProcess& server)
{
    QVERIFY(server.running());
    checkQuote(server.port(), "EURUSD=X", "1.3133");
}

void TestQuoteServer::defaultRates_data()
{
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<QByteArray>("rate");
    QTest::newRow("AUD") << QByteArray("AUDUSD=X") << QByteArray("0.6622");
    QTest::newRow("CAD") << QByteArray("CADUSD=X") << QByteArray("0.7993");
    QTest::newRow("EUR") << QByteArray("EURUSD=X") << QByteArray("1.3133");
    QTest::newRow("JPY") << QByteArray("JPYUSD=X") << QByteArray("0.0108");
    QTest::newRow("GBP") << QByteArray("GBPUSD=X") << QByteArray("1.0220");
    QTest::newRow("USD") << QByteArray("USDUSD=X") << QByteArray("1.0000");
    // The quote is worked out from the stored rates, not from the rounded text: 1 / 92.421 is
    // 0.01082, shown above as 0.0108, whereas 1 / 0.0108 would give 92.593.
    QTest::newRow("cross rate") << QByteArray("USDJPY=X") << QByteArray("92.421");
}

void TestQuoteServer::defaultRates()
{
    QFETCH(QByteArray, symbol);
    QFETCH(QByteArray, rate);
    QuoteServerProcess server;
    QVERIFY(server.start());
    checkQuote(server.port(), symbol, rate);
}

// Uses Qt's HTTP client in place of a raw socket, so the reply must also satisfy a real HTTP
// parser.
void TestQuoteServer::fetchLikeTheApplication()
{
    QuoteServerProcess server;
    QVERIFY(server.start());
    QNetworkAccessManager manager;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/d/quotes.csv?s=EURUSD=X&f=sl1d1t1ba&e=.csv")
                       .arg(server.port()));
    // The manager is the parent of the reply. Declared after it, the reply is destroyed first; the
    // other way round it would be deleted twice.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    // The spy is connected before wait() runs the event loop, so the signal cannot slip by unseen.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QByteArray text = reply->readAll();
    QVERIFY(text.startsWith("\"EURUSD=X\",1.3133,\""));
    QCOMPARE(text.mid(11, 6), QByteArray("1.3133"));
    // The last two fields lie 0.0001 below and above the rate.
    QVERIFY(text.endsWith(",1.3132,1.3134\r\n"));
}

void TestQuoteServer::unknownSymbol_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("line");
    // Everything after the symbol. The date and time keep their quotes while the number fields
    // have none, just as in a line with a rate.
    const QByteArray notAvailable = ",N/A,\"N/A\",\"N/A\",N/A,N/A\r\n";
    QTest::newRow("unknown currency") << quoteTarget("XYZUSD=X") << "\"XYZUSD=X\"" + notAvailable;
    QTest::newRow("not a currency pair") << quoteTarget("AAPL") << "\"AAPL\"" + notAvailable;
    QTest::newRow("no symbol") << QByteArray("/d/quotes.csv?f=sl1d1t1ba") << "\"\"" + notAvailable;
    // Quotes, commas and line breaks in a symbol never reach the reply.
    QTest::newRow("symbol with CSV syntax")
        << quoteTarget("%22EUR%2C%0D%0AUSD=X") << "\"EURUSD=X\"" + notAvailable;
}

void TestQuoteServer::unknownSymbol()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, line);
    QuoteServerProcess server;
    QVERIFY(server.start());
    const QByteArray response = get(server.port(), target);
    QCOMPARE(statusLine(response), QByteArray("HTTP/1.1 200 OK"));
    QCOMPARE(body(response), line);
}

// The path has to match as a whole. Two rows carry a valid query, so only the path can be the
// reason for the 404.
void TestQuoteServer::otherPaths_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("root") << QByteArray("/");
    QTest::newRow("longer name") << QByteArray("/d/quotes.csvx?s=EURUSD=X");
    QTest::newRow("other folder") << QByteArray("/quotes.csv?s=EURUSD=X");
    QTest::newRow("favicon") << QByteArray("/favicon.ico");
}

void TestQuoteServer::otherPaths()
{
    QFETCH(QByteArray, target);
    QuoteServerProcess server;
    QVERIFY(server.start());
    QCOMPARE(statusLine(get(server.port(), target)), QByteArray("HTTP/1.1 404 Not Found"));
}

void TestQuoteServer::badRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end at once. It is 4 raw bytes, 8 of text and 4 of line breaks.
    QTest::newRow("binary garbage") << QByteArray("\x00\x01\xff\xfe garbage\r\n\r\n", 16)
                                    << QByteArray("HTTP/1.1 400 Bad Request");
    QTest::newRow("no version") << QByteArray("GET /d/quotes.csv\r\n\r\n")
                                << QByteArray("HTTP/1.1 400 Bad Request");
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n")
                                 << QByteArray("HTTP/1.1 400 Bad Request");
    QTest::newRow("post")
        << QByteArray("POST /d/quotes.csv HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc")
        << QByteArray("HTTP/1.1 405 Method Not Allowed");
    // This head is complete and merely too long. The next one never ends its first line, so the
    // server has to refuse it by size without waiting for the end.
    QTest::newRow("huge header")
        << QByteArray("GET / HTTP/1.1\r\nX-Filler: " + QByteArray(9000, 'a') + "\r\n\r\n")
        << QByteArray("HTTP/1.1 431 Request Header Fields Too Large");
    QTest::newRow("endless request line")
        << QByteArray("GET /" + QByteArray(100000, 'a'))
        << QByteArray("HTTP/1.1 431 Request Header Fields Too Large");
    // Line feeds without carriage returns, HTTP/1.0 and a missing Host header are all accepted.
    QTest::newRow("bare line feeds")
        << QByteArray("GET " + quoteTarget("EURUSD=X") + " HTTP/1.0\n\n")
        << QByteArray("HTTP/1.1 200 OK");
}

void TestQuoteServer::badRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    QuoteServerProcess server;
    QVERIFY(server.start());
    QCOMPARE(statusLine(exchange(server.port(), request)), status);
    checkStillServes(server);
}

void TestQuoteServer::earlyDisconnects()
{
    QuoteServerProcess server;
    QVERIFY(server.start());
    // Three moments to leave: before sending anything, in the middle of the request line, and
    // after a full request whose reply is never read.
    const QList<QByteArray> starts = {QByteArray(), QByteArray("GET /d/quo"),
                                      "GET " + quoteTarget("EURUSD=X") + " HTTP/1.1\r\n\r\n"};
    for (int round = 0; round < 20; ++round) {
        for (const QByteArray& start : starts) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, server.port());
            QVERIFY(socket.waitForConnected(5000));
            socket.write(start);
            // Not checked, because for the empty start there is nothing to write and the wait
            // returns false.
            socket.waitForBytesWritten(1000);
            // abort() drops the connection at once, where a normal disconnect would first finish
            // pending writes.
            socket.abort();
        }
    }
    checkStillServes(server);
}

void TestQuoteServer::idleClientsDoNotLockOthersOut()
{
    QuoteServerProcess server;
    QVERIFY(server.start());
    // Sockets cannot be copied or moved, hence the pointers. The vector keeps all connections open
    // until the test ends.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(idle.back()->waitForConnected(5000));
        // An unfinished request line, so the server has nothing to answer and can only go on
        // waiting.
        idle.back()->write("GET /d/quo");
        idle.back()->waitForBytesWritten(1000);
    }
    // The open connections are capped and the rest wait: a client asking now is answered once
    // the idle ones' deadline (10 s) has closed them, the first of them by the server.
    QTcpSocket asking;
    asking.connectToHost(QHostAddress::LocalHost, server.port());
    QVERIFY(asking.waitForConnected(5000));
    asking.write("GET " + quoteTarget("EURUSD=X") + " HTTP/1.1\r\n\r\n");
    QVERIFY(asking.waitForBytesWritten(5000));
    QByteArray response;
    // The wait must be longer than the 10 second deadline, since nothing arrives before an idle
    // connection has been closed.
    while (asking.state() == QAbstractSocket::ConnectedState && asking.waitForReadyRead(30000))
        response += asking.readAll();
    response += asking.readAll();
    QCOMPARE(statusLine(response), QByteArray("HTTP/1.1 200 OK"));
    // The socket notices the close only while it is being waited on. The state is tested first
    // because waiting on an already closed socket returns false.
    QVERIFY(idle.front()->state() == QAbstractSocket::UnconnectedState
            || idle.front()->waitForDisconnected(5000));
    checkStillServes(server);
}

void TestQuoteServer::crowdIsAnsweredInTurn_data()
{
    QTest::addColumn<bool>("shutSending");
    QTest::newRow("requests sent") << false;
    QTest::newRow("requests sent, sending sides shut") << true;
}

void TestQuoteServer::crowdIsAnsweredInTurn()
{
    QFETCH(bool, shutSending);
    QuoteServerProcess server;
    QVERIFY(server.start());
    // Far more clients than the connection cap connect before any of them sends: those past the
    // cap wait in the listen queue, and every one is answered, none closed to make room.
    constexpr int kClients = 200;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost(QHostAddress::LocalHost, server.port());
        // Connecting succeeds even past the cap, because the system completes the handshake for
        // connections in the listen queue before the server accepts them.
        QVERIFY2(clients.back()->waitForConnected(5000), qPrintable(QString::number(i)));
    }
    const QByteArray request = "GET " + quoteTarget("EURUSD=X") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (auto& client : clients) {
        client->write(request);
        QVERIFY2(client->waitForBytesWritten(5000), qPrintable(client->errorString()));
        // Closes only the sending direction, which needs the system call because closing the Qt
        // socket would end both. It must come after the bytes are written, or the rest of the
        // request could not be sent.
        if (shutSending)
            QCOMPARE(::shutdown(int(client->socketDescriptor()), SHUT_WR), 0);
    }
    for (int i = 0; i < kClients; ++i) {
        QTcpSocket& client = *clients.at(i);
        QByteArray response;
        // Clients are read in the order they connected, and a late one may have to wait for
        // earlier ones to be finished.
        while (client.state() == QAbstractSocket::ConnectedState && client.waitForReadyRead(15000))
            response += client.readAll();
        response += client.readAll();
        QVERIFY2(body(response).startsWith("\"EURUSD=X\",1.3133,"),
                 qPrintable(QStringLiteral("client %1: %2").arg(i).arg(QString::fromLatin1(response))));
    }
    checkStillServes(server);
}

void TestQuoteServer::waitingClientsAreNotReadIntoMemory()
{
    QuoteServerProcess server;
    QVERIFY(server.start());
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    // These 63 send nothing and just hold connections, so that one flooding client makes 64 and
    // the other two are left over.
    for (int i = 0; i < 63; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(clients.back()->waitForConnected(5000));
    }
    // Three more connect at once: one takes the last connection, the others wait for theirs,
    // one of them already accepted by the server. Each sends 256 MB of request head: the server
    // holds no more of it than its cap on a head, whether served or waiting.
    std::vector<std::unique_ptr<QTcpSocket>> flooding;
    // connectToHost() returns without waiting, so all three attempts are under way before the
    // first is waited for.
    for (int i = 0; i < 3; ++i) {
        flooding.push_back(std::make_unique<QTcpSocket>());
        flooding.back()->connectToHost(QHostAddress::LocalHost, server.port());
    }
    // There is no line break in the data, so the request head never comes to an end.
    const QByteArray chunk(1024 * 1024, 'a');
    for (auto& client : flooding) {
        QVERIFY(client->waitForConnected(5000));
        client->write("GET /");
        // Stops early when the server closes the connection or takes nothing more for 2 seconds.
        // Both are expected: a server that stops reading lets the system's buffers fill up, and
        // the write then stalls.
        for (int sent = 0; sent < 256 && client->state() == QAbstractSocket::ConnectedState;
             ++sent) {
            client->write(chunk);
            if (!client->waitForBytesWritten(2000))
                break;
        }
    }
    // Linux reports the peak resident memory here as VmHWM. The peak also shows memory that was
    // freed again, but it can be read only while the server is running.
    QFile status(QStringLiteral("/proc/%1/status").arg(server.process().processId()));
    QVERIFY(status.open(QIODevice::ReadOnly));
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const auto match = peak.match(QString::fromLatin1(status.readAll()));
    QVERIFY(match.hasMatch());
    // Both sides are in kB, so the limit is 128 MB, half of what a single flooding client tries to
    // send.
    QVERIFY2(match.captured(1).toLongLong() < 128 * 1024, qPrintable(match.captured(0)));
    QVERIFY(server.running());
}

void TestQuoteServer::ratesFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<QByteArray>("rate");
    const QString ecb = QStringLiteral("eurofxref-daily.xml");
    const QString plain = QStringLiteral("rates.txt");
    // Rates per euro become US dollars per unit: USD-rate / currency-rate.
    QTest::newRow("ECB EUR") << ecb << QByteArray("EURUSD=X") << QByteArray("1.0850");
    // With 1.0850 dollars and, for example, 158.08 yen to the euro, a yen is 1.0850 / 158.08 =
    // 0.00686 dollars, shown as 0.0069.
    QTest::newRow("ECB JPY") << ecb << QByteArray("JPYUSD=X") << QByteArray("0.0069");
    QTest::newRow("ECB GBP") << ecb << QByteArray("GBPUSD=X") << QByteArray("1.2653");
    QTest::newRow("ECB AUD") << ecb << QByteArray("AUDUSD=X") << QByteArray("0.6646");
    QTest::newRow("ECB CAD") << ecb << QByteArray("CADUSD=X") << QByteArray("0.7478");
    QTest::newRow("ECB CHF") << ecb << QByteArray("CHFUSD=X") << QByteArray("1.1660");
    QTest::newRow("ECB USD") << ecb << QByteArray("USDUSD=X") << QByteArray("1.0000");
    QTest::newRow("plain AUD") << plain << QByteArray("AUDUSD=X") << QByteArray("0.7234");
    QTest::newRow("plain '='") << plain << QByteArray("CADUSD=X") << QByteArray("0.7500");
    QTest::newRow("plain ',', small letters")
        << plain << QByteArray("JPYUSD=X") << QByteArray("0.0091");
    QTest::newRow("plain tabs") << plain << QByteArray("GBPUSD=X") << QByteArray("1.2500");
    QTest::newRow("plain USD implied") << plain << QByteArray("USDUSD=X") << QByteArray("1.0000");
    // Six characters that read as a number, however small or large the rate.
    QTest::newRow("tiny rate") << plain << QByteArray("IDRUSD=X") << QByteArray("6.2e-5");
    // Again taken from the stored rate: the rounded 6.2e-5 of the row above would give 16129.
    QTest::newRow("large rate") << plain << QByteArray("USDIDR=X") << QByteArray(" 16207");
    QTest::newRow("three digits") << plain << QByteArray("USDJPY=X") << QByteArray("109.89");
    // The table scripts/run starts the service with: every currency of the example reports.
    const QString examples = QStringLiteral("../../../tools/example-rates.txt");
    QTest::newRow("examples CHF") << examples << QByteArray("CHFUSD=X") << QByteArray("1.1350");
    QTest::newRow("examples SEK") << examples << QByteArray("SEKUSD=X") << QByteArray("0.0962");
    QTest::newRow("examples NOK") << examples << QByteArray("NOKUSD=X") << QByteArray("0.0948");
}

void TestQuoteServer::ratesFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, symbol);
    QFETCH(QByteArray, rate);
    QuoteServerProcess server;
    // The path is relative to the test data folder, which the example table's row leaves again
    // with its leading dots.
    QVERIFY(server.start({QStringLiteral("--rates"), kData + u'/' + file}));
    checkQuote(server.port(), symbol, rate);
    // The file replaces the built-in table: the plain file names no EUR rate.
    if (file == u"rates.txt")
        QVERIFY(body(get(server.port(), quoteTarget("EURUSD=X"))).contains(",N/A,"));
}

void TestQuoteServer::ecbDateIsQuoted()
{
    QuoteServerProcess server;
    QVERIFY(server.start(
        {QStringLiteral("--rates"), kData + QStringLiteral("/eurofxref-daily.xml")}));
    // The whole line can be compared because the date comes from the file and not from the clock.
    // Day and month have no leading zeros.
    QCOMPARE(body(get(server.port(), quoteTarget("GBPUSD=X"))),
             QByteArray("\"GBPUSD=X\",1.2653,\"1/5/2024\",\"4:00pm\",1.2652,1.2654\r\n"));
}

void TestQuoteServer::badRatesFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("message");
    // One bad line rejects the whole file, even after a good one. Lines are counted from 1.
    QTest::newRow("not a number") << QByteArray("AUD 0.66\nCAD abc\n") << QByteArray("line 2");
    QTest::newRow("negative") << QByteArray("AUD -0.66\n") << QByteArray("line 1");
    QTest::newRow("three fields") << QByteArray("AUD 0.66 0.67\n") << QByteArray("line 1");
    QTest::newRow("not a code") << QByteArray("AUSTRALIA 0.66\n") << QByteArray("line 1");
    QTest::newRow("comments only") << QByteArray("# nothing\n\n") << QByteArray("no rates");
    // The rates are per euro, so without the dollar's own rate none of them can be converted.
    QTest::newRow("XML without USD")
        << QByteArray("<Cube><Cube time='2024-01-05'><Cube currency='JPY' rate='158.08'/>"
                      "</Cube></Cube>")
        << QByteArray("no USD rate");
    // The outer element is never closed. The dollar rate is present, so the broken structure is
    // the only thing left to complain about.
    QTest::newRow("broken XML") << QByteArray("<Cube><Cube currency='USD' rate='1.08'/>")
                                << QByteArray("not a readable XML file");
}

void TestQuoteServer::badRatesFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, message);
    // Declared before the server, so the folder is removed only after the process is gone.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("rates")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the content to disk before the server opens the file.
    file.close();
    QuoteServerProcess server;
    QVERIFY(!server.start({QStringLiteral("--rates"), file.fileName()}));
    // start() may already have noticed the exit while waiting for output. waitForFinished() would
    // then return false, so the state is looked at first.
    QVERIFY(server.process().state() == QProcess::NotRunning
            || server.process().waitForFinished(5000));
    // The exit code means something only after a normal exit, so a crash is ruled out before it is
    // compared.
    QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.process().exitCode(), 2);
    QVERIFY(server.process().readAllStandardError().contains(message));
}

void TestQuoteServer::ratesFromWhatIsNoRatesFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("message");
    // Here the kind is itself the path. Reading this device never reaches an end, and opening a
    // FIFO that has no writer would normally block, so the server must look at the type of file
    // first.
    QTest::newRow("endless device") << QStringLiteral("/dev/zero") << QByteArray("not a regular file");
    QTest::newRow("FIFO without a writer") << QStringLiteral("fifo") << QByteArray("not a regular file");
    QTest::newRow("folder") << QStringLiteral("folder") << QByteArray("not a regular file");
    QTest::newRow("file over 64 MB")
        << QStringLiteral("large") << QByteArray("too large for a rates file");
}

void TestQuoteServer::ratesFromWhatIsNoRatesFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    QString path = kind;
    if (kind == u"fifo") {
        path = dir.filePath(QStringLiteral("rates.fifo"));
        // The C call needs the path in the file system's encoding, which encodeName() provides.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"folder") {
        path = dir.path();
    } else if (kind == u"large") {
        // Sparse: a megabyte past the cap, without writing it.
        QFile file(dir.filePath(QStringLiteral("rates.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(65 * 1024 * 1024));
        path = file.fileName();
    }
    QuoteServerProcess server;
    QVERIFY(!server.start({QStringLiteral("--rates"), path}));
    QVERIFY(server.process().state() == QProcess::NotRunning
            || server.process().waitForFinished(10000));
    QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.process().exitCode(), 2);
    const QByteArray errors = server.process().readAllStandardError();
    QVERIFY2(errors.contains(message), errors.constData());
    // However large the source, the server never held much more than the 64 MB cap.
    struct rusage usage = {};
    // Counts only child processes that have ended and been waited for, so it has to follow the
    // wait above. The value is the largest of all children so far, which includes servers from
    // earlier tests.
    QCOMPARE(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    // Linux gives ru_maxrss in kB, so the limit is 256 MB.
    QVERIFY2(usage.ru_maxrss < 256 * 1024, qPrintable(QString::number(usage.ru_maxrss)));
}

void TestQuoteServer::halfClosedClientGetsItsReply()
{
    QuoteServerProcess server;
    QVERIFY(server.start());
    // Some clients shut their sending side as soon as the request is out; the reply must come.
    for (int round = 0; round < 20; ++round) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("GET " + quoteTarget("EURUSD=X") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QVERIFY(socket.waitForBytesWritten(5000));
        // The end of the stream may reach the server together with the request or shortly after
        // it. Repeating the exchange gives both timings a chance to occur.
        QCOMPARE(::shutdown(int(socket.socketDescriptor()), SHUT_WR), 0);
        QByteArray response;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
            response += socket.readAll();
        response += socket.readAll();
        QCOMPARE(statusLine(response), QByteArray("HTTP/1.1 200 OK"));
        QVERIFY2(body(response).startsWith("\"EURUSD=X\",1.3133,"), response.constData());
    }
}

void TestQuoteServer::rateBeyondEveryFormIsNA_data()
{
    QTest::addColumn<QByteArray>("symbol");
    QTest::newRow("exponent too large") << QByteArray("BIGUSD=X");
    // 1e100 / 1e-100 is 1e200, which has 201 digits when written out. The next row is the reverse,
    // 1e-200.
    QTest::newRow("whole part beyond any buffer") << QByteArray("BIGSML=X");
    QTest::newRow("inverse too small") << QByteArray("SMLBIG=X");
}

void TestQuoteServer::rateBeyondEveryFormIsNA()
{
    QFETCH(QByteArray, symbol);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("rates")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file names no dollar rate, so the dollar counts as 1 and BIGUSD=X comes to 1e100.
    file.write("BIG 1e100\nSML 1e-100\n");
    file.close();
    QuoteServerProcess server;
    QVERIFY(server.start({QStringLiteral("--rates"), file.fileName()}));
    const QByteArray line = body(get(server.port(), quoteTarget(symbol)));
    const QList<QByteArray> fields = line.trimmed().split(',');
    QCOMPARE(fields.size(), 6);
    // A tiny rate can be rounded to zero and still fill six characters. A huge one cannot be
    // shortened without becoming wrong, so it is not quoted.
    if (symbol == "SMLBIG=X")
        QCOMPARE(fields.at(1), QByteArray("0.0000"));
    else
        QCOMPARE(fields.at(1), QByteArray("N/A"));
    // Two blanks in a row would mean that a field had been padded out around a value that did not
    // fit.
    QVERIFY2(!line.contains("  "), line.constData());
}

void TestQuoteServer::stopsCleanlyOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

void TestQuoteServer::stopsCleanlyOnSignal()
{
    QFETCH(int, signal);
    QuoteServerProcess server;
    QVERIFY(server.start());
    // The signal follows directly after start(), so the server must be handling signals by the
    // time it prints its port.
    QCOMPARE(::kill(pid_t(server.process().processId()), signal), 0);
    QVERIFY(server.process().waitForFinished(5000));
    // A process ended by the signal's default action would be reported as a crash, so this shows
    // that the server caught it and left by itself.
    QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.process().exitCode(), 0);
    QVERIFY(server.process().readAllStandardError().contains("quote-server: stopping"));
}

// Creates an application object without a display, which the network classes need for their event
// loop. The moc output is included below because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_GUILESS_MAIN(TestQuoteServer)
#include "TestQuoteServer.moc"
