/*
 * Tests the panel of exchange rates from the currency table through the view to Save and back,
 * along with the fetching of single quotes and of ECB rates. For each row init() rebuilds the
 * database and starts an ImporterController, which opens the connection; some tests drive the
 * application's panel, others a bare controller in a Panel that shares this connection. Quotes
 * come from a quote-server process or from small servers inside the test. Alert answerer, locale
 * and fetch timeout belong to the whole process, so a change to them has to be undone by the test
 * or by init().
 */
#include "DbTestSupport.h"

#include "Alerts.h"
#include "ExchangeController.h"
#include "ImporterController.h"
#include "Rates.h"
#include "SQLFunctions.h"
#include "SystemLog.h"
#include "UrlFetch.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A stand-in HTTP server with one fixed answer, or none at all (silent).
class FixedReplyServer : public QTcpServer
{
public:
    // Goes into the status line as it stands, so it needs both code and reason, as in "404 Not
    // Found".
    QByteArray status = "200 OK";
    QByteArray body;
    bool silent = false;

    // The server lives in the thread of the test, so it can answer only while that thread runs its
    // event loop. A fetch that returns with a reply has therefore run the loop while it waited.
    FixedReplyServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = nextPendingConnection()) {
                if (silent)
                    continue; // kept open, never answered
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in pieces; they are gathered until the blank line that
                    // ends the headers. The buffer belongs to the server and not to the socket, so
                    // requests have to come one after another.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    m_request.clear();
                    // Content-Length is taken from the body, so a client can tell a complete
                    // answer even when the body is empty.
                    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    // Closes only after the pending bytes are written, so the answer is not cut
                    // off.
                    socket->disconnectFromHost();
                });
            }
        });
    }

    // Call this after listen(): the port is not known before. The path has the shape of the
    // panel's own quote addresses, but the server gives the same answer whatever is asked.
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/d/quotes.csv?s=EURUSD=X&f=sl1d1t1ba&e=.csv").arg(serverPort());
    }

private:
    QByteArray m_request;
};

// A panel of its own, outside the application: the controller, its table and controls.
struct Panel
{
    // The order of the members matters. The window owns the widgets below, and the controller,
    // declared last, is destroyed first, while the widgets it was given still exist.
    QWidget window;
    QTableView* table = new QTableView(&window);
    QLabel* message = new QLabel(QStringLiteral("edited"), &window);
    QPushButton* save = new QPushButton(QStringLiteral("Save"), &window);
    QLabel* status = new QLabel(&window);
    ExchangeController controller;

    Panel() { controller.awakeFromNib(table, message, save, status); }
    // isHidden() and not isVisible(), because this window is never shown: a child of an unshown
    // window is not visible even when nobody has hidden it. A message without an enabled button,
    // or the reverse, is neither edited nor clean.
    bool edited() const { return !message->isHidden() && save->isEnabled(); }
    bool clean() const { return message->isHidden() && !save->isEnabled(); }
};

} // namespace

// The exchange-rate panel: rows from the currency table, edits, quote fetches and Save,
// against the private server and a quote-server started here.
class TestExchangePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void rowsComeFromTheCurrencyTable();
    void editStartShowsMessageEvenWhenAbandoned();
    void typedRatesAreSavedAsRead();
    void closingWithTypedRatesAsks_data();
    void closingWithTypedRatesAsks();
    void saveByKeyboard();
    void saveCleansAlsoWithoutDatabase();
    void saveRefusedByTheServerIsShown();
    void unstorableRateRefused_data();
    void unstorableRateRefused();
    void doubleClickFetchesQuote();
    void replies_data();
    void replies();
    void silentServiceTimesOut();
    void noSelectionFetchesNothing();
    void fetchShowsItsWorkAndWhyItBroughtNothing();
    void floatForCurrency_data();
    void floatForCurrency();
    void modelContract();
    void otherCurrenciesListedFetchedAndSaved();
    void saveInsertsWhatTheTableLacks();
    void ratesTypedInTheLocale_data();
    void ratesTypedInTheLocale();
    void ecbRatesStoredInDollars();
    void ecbRatesNotFetchedSaidUnderTheTable();

private:
    QTableView* table() const;
    QLabel* message() const;
    QPushButton* saveButton() const;
    void doubleClick(int row, int column);

    QTemporaryDir m_dir;
    // One process serves the whole run; initTestCase() starts it and cleanupTestCase() ends it.
    QProcess m_quoteServer;
    QString m_quoteHost;
    std::unique_ptr<ImporterController> m_controller;
    // Lines caught by the system log sink. A double-click leaves "doubleClick2 ROW COLUMN" here,
    // and a fetch that brings a rate adds the rate as a second line.
    QStringList m_log;
};

void TestExchangePanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A person waits 15 seconds for a quote, not a minute.
    QCOMPARE(platform::kDefaultFetchTimeoutMs, 15000);
    // Has to be checked here, because init() sets a timeout of its own before each test.
    QCOMPARE(platform::fetchTimeout(), platform::kDefaultFetchTimeoutMs);
    QVERIFY(testsupport::admin() != nullptr);
    // Rates are read and shown in the user's locale; these tests type C-locale numbers.
    QLocale::setDefault(QLocale::c());
    // Home and configuration folders are moved into the test's folder, so the settings of whoever
    // runs the tests are neither read nor changed. This has to precede the first controller, which
    // init() builds.
    qputenv("HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home/.config"))));
    const QString conf = m_dir.filePath(QStringLiteral("Corvane.conf"));
    qputenv("CORVANE_CONF", QFile::encodeName(conf));
    QFile settings(conf);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("bCreateRevenuesTable=0\nbCreateCurrencyTable=0\nserverName=localhost\nuserName=root\n");
    // A file address, so the ECB fetch needs no network: ecbRatesStoredInDollars() writes the file
    // it names.
    settings.write("ecbRatesUrl=" + QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("eurofxref-daily.xml"))).toEncoded()
                   + "\n");
    settings.close();

    // The sink holds a pointer to this object, so cleanupTestCase() has to take it away again.
    platform::setSystemLogSink([this](const QString& line) { m_log << line; });
    // Answers an alert that no test expects, so the run goes on, and puts its text in the test
    // output. Tests that expect alerts set an answerer of their own and then put this one back.
    platform::setAlertAnswerer([](const QString& title, const QString& message) {
        qWarning("unexpected alert %s: %s", qPrintable(title), qPrintable(message));
        return true;
    });

    // The quote service, on a free port, with rates of our own.
    const QString rates = m_dir.filePath(QStringLiteral("rates.txt"));
    QFile file(rates);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // These rates differ from those init() stores, for instance EUR 1.2345 here against 1.3133
    // there, so a fetched rate can be told from a stored one.
    file.write("AUD 0.7001\nCAD 0.7402\nEUR 1.2345\nJPY 0.0091\nGBP 1.2703\nCHF 1.1350\n");
    file.close();
    const QString program = QStringLiteral(CORVANE_BINARY_DIR "/tools/quote-server");
    QVERIFY2(QFile::exists(program), "quote-server is not built");
    // Port 0 lets the system choose a free port; the program prints the address it got in its
    // first line.
    m_quoteServer.start(program, {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                  QStringLiteral("--rates"), rates});
    QVERIFY(m_quoteServer.waitForStarted(10000));
    QByteArray banner;
    // The expression is evaluated again at each try and appends what has arrived since. Waiting
    // for the line end makes sure the address is complete.
    QTRY_VERIFY_WITH_TIMEOUT((banner += m_quoteServer.readAllStandardOutput()).contains('\n'), 10000);
    QVERIFY2(banner.startsWith("listening on "), banner.constData());
    m_quoteHost = QString::fromLatin1(banner.mid(13).trimmed());
    // Set before any controller exists, because the quote addresses in the rows are built with
    // this host.
    qputenv("CORVANE_QUOTE_HOST", m_quoteHost.toLatin1());
}

// The database is dropped at the start rather than in cleanup(), so whatever an earlier or
// broken-off test left behind cannot reach this one. The tables must stand before the controller
// starts, which reads its rows from them.
void TestExchangePanel::init()
{
    m_log.clear();
    // Set anew for each test, so the 300 ms of the timeout tests do not carry over.
    platform::setFetchTimeout(10000);
    testsupport::dropDatabase();
    // AUD at 0.7234, no CAD row.
    QVERIFY(testsupport::adminExec("CREATE DATABASE itunesstorerevenues"));
    QVERIFY(testsupport::adminExec(
        "CREATE TABLE itunesstorerevenues.currencies(ID int(10) unsigned NOT NULL AUTO_INCREMENT, "
        "CURRENCY CHAR(3), VALUE_IN_USD FLOAT DEFAULT 0, PRIMARY KEY (ID))"));
    // USD is stored but gets no row in the panel. The IDs follow this order, which the queries
    // with ORDER BY ID count on.
    QVERIFY(testsupport::adminExec(
        "INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) VALUES "
        "('AUD', 0.7234), ('EUR', 1.3133), ('JPY', 0.01082), ('GBP', 1.022), ('USD', 1.0)"));
    testsupport::StdoutCapture quiet;
    m_controller = std::make_unique<ImporterController>();
    m_controller->awakeFromNib();
    // Shows that the start ran through. The log is then emptied, because replies() counts its
    // lines and others look at the first.
    QVERIFY(m_log.contains(QStringLiteral("init ok")));
    m_log.clear();
}

void TestExchangePanel::cleanup()
{
    // The pointer is null if init() stopped before it made the controller.
    if (m_controller) {
        m_controller->applicationWillTerminate();
        m_controller.reset();
    }
    CloseConnection();
}

void TestExchangePanel::cleanupTestCase()
{
    // Sink and answerer are taken away first, since the sink would otherwise keep pointing at a
    // destroyed object.
    platform::setSystemLogSink(nullptr);
    platform::setAlertAnswerer(nullptr);
    platform::setFetchTimeout(platform::kDefaultFetchTimeoutMs);
    m_quoteServer.terminate();
    // Waiting lets the process end before its QProcess object is destroyed.
    m_quoteServer.waitForFinished(5000);
    testsupport::dropDatabase();
}

// Looked up by object name at every call and not kept, because
// otherCurrenciesListedFetchedAndSaved() replaces the controller and with it the panel.
QTableView* TestExchangePanel::table() const
{
    return m_controller->exchangePanelWindow()->findChild<QTableView*>(QStringLiteral("exchangeTableView"));
}

QLabel* TestExchangePanel::message() const
{
    return m_controller->exchangePanelWindow()->findChild<QLabel*>(QStringLiteral("messageLabel"));
}

QPushButton* TestExchangePanel::saveButton() const
{
    return m_controller->exchangePanelWindow()->findChild<QPushButton*>(QStringLiteral("saveButton"));
}

// Clicks the cell, then double-clicks it, as a user would on the shown panel.
void TestExchangePanel::doubleClick(int row, int column)
{
    // The panel has to be on screen first: the cell's place comes from the view's layout, and the
    // mouse events go to that place.
    m_controller->showMyWindows();
    QVERIFY(QTest::qWaitForWindowExposed(m_controller->exchangePanelWindow()));
    const QPoint centre = table()->visualRect(table()->model()->index(row, column)).center();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, centre);
    // What follows depends on the column: on the rate, column 1, an editor opens; on the code or
    // the address, columns 0 and 2, a quote is fetched.
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, centre);
}

// The panel has five fixed currencies in a fixed order, whatever the table holds: CAD is listed
// without a stored row, and the stored USD is not listed.
void TestExchangePanel::rowsComeFromTheCurrencyTable()
{
    ExchangeController* rates = m_controller->exchangeController();
    QCOMPARE(table()->model(), rates);
    QCOMPARE(rates->rowCount(), 5);
    QCOMPARE(rates->columnCount(), 3);
    const QStringList codes{"AUD", "CAD", "EUR", "JPY", "GBP"};
    // CAD has no row in the currency table: no rate, not a rate of 0.
    const QStringList texts{"0.723400", "", "1.313300", "0.010820", "1.022000"};
    // Rates are shown with six decimals, so 0.7234 becomes "0.723400" and 0.01082 becomes
    // "0.010820". A cell without a rate is empty and says so in its tooltip.
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(rates->cell(row, 0), codes[row]);
        QCOMPARE(rates->data(rates->index(row, 1)).toString(), texts[row]);
        QCOMPARE(rates->data(rates->index(row, 1), Qt::ToolTipRole).toString(),
                 texts[row].isEmpty() ? QStringLiteral("no rate") : QString());
        QCOMPARE(rates->cell(row, 2), QStringLiteral("http://%1/d/quotes.csv?s=%2USD=X&f=sl1d1t1ba&e=.csv")
                                          .arg(m_quoteHost, codes[row]));
        for (int column = 0; column < 3; ++column)
            QCOMPARE(rates->flags(rates->index(row, column)).testFlag(Qt::ItemIsEditable), column == 1);
    }
    QVERIFY(message()->isHidden());
    QVERIFY(!saveButton()->isEnabled());
}

// Starting an edit is enough to show the message and enable Save. Escape gives the old rate back
// but does not undo that state.
void TestExchangePanel::editStartShowsMessageEvenWhenAbandoned()
{
    const QModelIndex jpy = table()->model()->index(3, 1);
    doubleClick(3, 1);
    auto* editor = qobject_cast<QLineEdit*>(table()->indexWidget(jpy));
    QVERIFY(editor != nullptr);
    QVERIFY(!message()->isHidden());
    QVERIFY(saveButton()->isEnabled());

    QTest::keyClick(editor, Qt::Key_Escape);
    // The view removes the editor through the event loop, so its end is waited for.
    QTRY_VERIFY(table()->indexWidget(jpy) == nullptr);
    QCOMPARE(m_controller->exchangeController()->cell(3, 1), QStringLiteral("0.010820"));
    QVERIFY(!message()->isHidden());
    QVERIFY(saveButton()->isEnabled());
    // A double-click on the rate column opens the editor and must not fetch a quote as well.
    QVERIFY(!m_log.contains(QStringLiteral("doubleClick2 3 1")));
}

void TestExchangePanel::typedRatesAreSavedAsRead()
{
    const QModelIndex jpy = table()->model()->index(3, 1);
    doubleClick(3, 1);
    auto* editor = qobject_cast<QLineEdit*>(table()->indexWidget(jpy));
    QVERIFY(editor != nullptr);
    // Selected first, so that the typed text replaces the old rate instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Text is no rate: refused, with the reason under the table, the rate kept.
    QTRY_VERIFY(table()->indexWidget(jpy) == nullptr);
    QCOMPARE(m_controller->exchangeController()->cell(3, 1), QStringLiteral("0.010820"));
    auto* status = m_controller->exchangePanelWindow()->findChild<QLabel*>(QStringLiteral("fetchStatusLabel"));
    QCOMPARE(status->text(), QStringLiteral("JPY not taken: \u201cabc\u201d is not a number"));
    QVERIFY(!m_log.contains(QStringLiteral("(JPY, abc, http://%1/d/quotes.csv?s=JPYUSD=X&f=sl1d1t1ba&e=.csv)")
                                .arg(m_quoteHost)));
    // Typed text stays as typed, blanks and all.
    QVERIFY(m_controller->exchangeController()->setData(table()->model()->index(4, 1), QStringLiteral(" 1.5")));
    QCOMPARE(m_controller->exchangeController()->cell(4, 1), QStringLiteral(" 1.5"));
    // A rate that is taken clears the reason left by the refused one.
    QCOMPARE(status->text(), QString());

    {
        testsupport::StdoutCapture quiet;
        saveButton()->click();
    }
    QVERIFY(message()->isHidden());
    QVERIFY(!saveButton()->isEnabled());
    // IDs show the order of insertion, so an update leaves each row in its place while a deleted
    // and newly inserted row would move to the end.
    const QList<QStringList> rows =
        testsupport::adminRows("SELECT CURRENCY, VALUE_IN_USD FROM itunesstorerevenues.currencies ORDER BY ID");
    QCOMPARE(rows.size(), 5); // still no CAD row: it has no rate, and is not priced at 0
    // Only GBP was changed, from 1.022 to 1.5. Values are compared as float, the precision of the
    // column.
    const QList<QPair<QString, float>> expected{
        {"AUD", 0.7234f}, {"EUR", 1.3133f}, {"JPY", 0.01082f}, {"GBP", 1.5f}, {"USD", 1.0f}};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(rows[i][0], expected[i].first);
        QCOMPARE(rows[i][1].toFloat(), expected[i].second);
    }
    // Save ends by naming the currencies that still have no rate, here CAD alone.
    QCOMPARE(status->text(), QStringLiteral("No rate for CAD: their revenue stays unpriced until one is saved."));
}

void TestExchangePanel::closingWithTypedRatesAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("gbpStored"); // GBP's rate in the currency table afterwards
    QTest::addColumn<QString>("gbpShown");
    QTest::newRow("Cancel keeps the panel and the typed rate") << "Cancel" << false << "1.022" << " 1.5";
    // The stored rate is read back and formatted, "1.022000", whereas a kept or saved edit stays
    // as typed, with its leading blank.
    QTest::newRow("Discard shows the stored rate again") << "Discard" << true << "1.022" << "1.022000";
    QTest::newRow("Save stores it, then closes") << "Save" << true << "1.5" << " 1.5";
}

void TestExchangePanel::closingWithTypedRatesAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    QFETCH(QString, gbpStored);
    QFETCH(QString, gbpShown);
    QStringList asked;
    // Records the title and the buttons, and answers with the label of the button to press. It
    // refers to local variables, so it is removed before the test ends.
    platform::setChoiceAnswerer([&](const QString& title, const QString&, const QStringList& buttons) {
        asked << title + QLatin1Char(' ') + buttons.join(QLatin1Char('/'));
        return answer;
    });
    QWidget* panel = m_controller->exchangePanelWindow();
    panel->show();
    // Nothing typed: Escape closes without a question.
    QVERIFY(panel->close());
    QVERIFY(asked.isEmpty());
    panel->show();
    // Opening the editor and leaving it with Escape marks the panel as edited; setData() alone
    // does not.
    doubleClick(4, 1);
    QTest::keyClick(table()->indexWidget(table()->model()->index(4, 1)), Qt::Key_Escape);
    QVERIFY(m_controller->exchangeController()->setData(table()->model()->index(4, 1), QStringLiteral(" 1.5")));
    QVERIFY(saveButton()->isEnabled());
    {
        testsupport::StdoutCapture quiet;
        // close() returns false when the panel turns the closing down, which is what Cancel has to
        // bring about.
        QCOMPARE(panel->close(), closed);
    }
    platform::setChoiceAnswerer(nullptr);
    QCOMPARE(asked, QStringList({QStringLiteral("Save the rates you typed? Save/Discard/Cancel")}));
    QCOMPARE(panel->isVisible(), !closed);
    QCOMPARE(saveButton()->isEnabled(), !closed);
    QCOMPARE(m_controller->exchangeController()->cell(4, 1), gbpShown);
    const QList<QStringList> rows = testsupport::adminRows(
        "SELECT VALUE_IN_USD FROM itunesstorerevenues.currencies WHERE CURRENCY='GBP'");
    // Cancel and Discard leave 1.022 in the table; only Save writes 1.5.
    QCOMPARE(rows.value(0).value(0).toFloat(), gbpStored.toFloat());
}

void TestExchangePanel::saveByKeyboard()
{
    QWidget* panel = m_controller->exchangePanelWindow();
    panel->show();
    // Keyboard focus and shortcuts need an active window, not just a visible one.
    QVERIFY(QTest::qWaitForWindowActive(panel));
    doubleClick(4, 1);
    QTest::keyClick(table()->indexWidget(table()->model()->index(4, 1)), Qt::Key_Escape);
    QVERIFY(m_controller->exchangeController()->setData(table()->model()->index(4, 1), QStringLiteral("1.25")));
    QVERIFY(saveButton()->isEnabled());
    // Tab leaves the table for the panel's buttons instead of walking its cells.
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_Tab);
    QVERIFY(!table()->hasFocus());
    {
        testsupport::StdoutCapture quiet;
        // Ctrl+S goes to the panel and not to the button, so the shortcut has to work wherever the
        // focus is after Tab.
        QTest::keyClick(panel, Qt::Key_S, Qt::ControlModifier);
    }
    QVERIFY(!saveButton()->isEnabled());
    const QList<QStringList> rows = testsupport::adminRows(
        "SELECT VALUE_IN_USD FROM itunesstorerevenues.currencies WHERE CURRENCY='GBP'");
    // 1.25 is exact in binary, so the FLOAT column gives back the same number.
    QCOMPARE(rows.value(0).value(0).toFloat(), 1.25f);
    panel->close();
}

void TestExchangePanel::unstorableRateRefused_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("alert");
    QTest::newRow("too small") << QStringLiteral("1e-300")
                               << QStringLiteral("EUR 1e-300: the currency table cannot hold a rate below 0.000001");
    QTest::newRow("too large") << QStringLiteral("1e300")
                               << QStringLiteral("EUR 1e300: the currency table cannot hold a rate above 1e30");
    // This rate is below 0.000001 too, but at six decimals it rounds up to 0.000001 instead of
    // vanishing. It would be 0.0000001 too high, and that is 11 % of 0.0000009.
    QTest::newRow("too fine") << QStringLiteral("0.0000009")
                              << QStringLiteral("EUR 0.0000009: the currency table keeps six decimals and "
                                                "would store 0.000001, 11 % off");
}

// A rate the FLOAT column would keep as 0 (every row priced at nothing) or refuse is not saved.
void TestExchangePanel::unstorableRateRefused()
{
    QFETCH(QString, rate);
    QStringList alerts;
    platform::setAlertAnswerer([&alerts](const QString&, const QString& message) {
        alerts << message;
        return true;
    });
    // The cell takes the rate, since it is a positive number; only Save compares it with what the
    // column can hold.
    QVERIFY(m_controller->exchangeController()->setData(table()->model()->index(2, 1), rate));
    // A second, good edit shows that Save is all or nothing: GBP keeps 1.022 because EUR was
    // turned down.
    QVERIFY(m_controller->exchangeController()->setData(table()->model()->index(4, 1), QStringLiteral("1.5")));
    // Does what the start of an edit does. Without it Save would be disabled, and click() on a
    // disabled button has no effect.
    m_controller->exchangeController()->setVisibleBtnsAndMsg(true);
    {
        testsupport::StdoutCapture quiet;
        saveButton()->click();
    }
    // Put back before the results are compared, because a failed comparison returns at once and
    // the other answerer refers to a local list.
    platform::setAlertAnswerer([](const QString& title, const QString& message) {
        qWarning("unexpected alert %s: %s", qPrintable(title), qPrintable(message));
        return true;
    });
    QCOMPARE(alerts.size(), 1);
    QTEST(alerts.value(0), "alert");
    // Nothing was saved; the edits stay for the user to mend.
    QCOMPARE(testsupport::adminRows("SELECT VALUE_IN_USD FROM itunesstorerevenues.currencies WHERE "
                                    "CURRENCY IN ('EUR', 'GBP') ORDER BY CURRENCY"),
             (QList<QStringList>{{"1.3133"}, {"1.022"}}));
    // Unlike a Save the server refuses, this one leaves the panel edited, so the rate can be
    // corrected and saved again.
    QVERIFY(saveButton()->isEnabled());
}

// With the connection closed nothing can be stored, but Save still has to end by hiding the
// message and disabling the button.
void TestExchangePanel::saveCleansAlsoWithoutDatabase()
{
    m_controller->exchangeController()->setVisibleBtnsAndMsg(true);
    CloseConnection();
    {
        testsupport::StdoutCapture quiet;
        m_controller->saveCurrencyInDB();
    }
    QVERIFY(message()->isHidden());
    QVERIFY(!saveButton()->isEnabled());
}

void TestExchangePanel::saveRefusedByTheServerIsShown()
{
    QStringList alerts;
    platform::setAlertAnswerer([&alerts](const QString& title, const QString& message) {
        alerts << title + QStringLiteral(": ") + message;
        return true;
    });
    QVERIFY(m_controller->exchangeController()->setData(table()->model()->index(2, 1), QStringLiteral("1.5")));
    m_controller->exchangeController()->setVisibleBtnsAndMsg(true);
    // Dropped behind the controller's back, so the connection is good but every statement on the
    // table fails. The alert then names USD and the four listed currencies that have a rate; CAD
    // has none, so nothing was tried for it.
    QVERIFY(testsupport::adminExec("DROP TABLE itunesstorerevenues.currencies"));
    {
        testsupport::StdoutCapture quiet;
        saveButton()->click();
    }
    platform::setAlertAnswerer([](const QString& title, const QString& message) {
        qWarning("unexpected alert %s: %s", qPrintable(title), qPrintable(message));
        return true;
    });
    // Every rate the server did not take is named, once.
    QCOMPARE(alerts, QStringList{QStringLiteral("Rates not stored: The rates of %1 could not be stored: the "
                                                "server refused them.")
                                     .arg(QLocale().createSeparatedList({"USD", "AUD", "EUR", "JPY", "GBP"}))});
    // Save ends as always: message hidden, button off.
    QVERIFY(message()->isHidden());
    QVERIFY(!saveButton()->isEnabled());
}

void TestExchangePanel::doubleClickFetchesQuote()
{
    doubleClick(2, 0);
    ExchangeController* rates = m_controller->exchangeController();
    // The rate is shown as the service sent it, six characters, and not formatted to six decimals.
    QCOMPARE(rates->cell(2, 1), QStringLiteral("1.2345"));
    QVERIFY2(m_log.contains(QStringLiteral("doubleClick2 2 0")), qPrintable(m_log.join(QLatin1Char('|'))));
    QVERIFY(m_log.contains(QStringLiteral("1.2345")));
    // What the service answered, characters 11 to 16.
    const std::optional<QByteArray> reply = platform::fetchUrl(QUrl(rates->cell(2, 2)));
    QVERIFY(reply.has_value());
    // In "EURUSD=X",1.2345 the quoted name takes characters 0 to 9 and the comma character 10, so
    // the rate starts at 11.
    QCOMPARE(reply->mid(11, 6), QByteArray("1.2345"));
    // A fetch is not an edit: Save stays as it was.
    QVERIFY(message()->isHidden());
    QVERIFY(!saveButton()->isEnabled());
    // No editor may open on the rate cell, or it would cover the rate just fetched.
    QCOMPARE(table()->indexWidget(rates->index(2, 1)), nullptr);

    // The URL cell fetches too.
    doubleClick(0, 2);
    QCOMPARE(rates->cell(0, 1), QStringLiteral("0.7001"));
    // A fetch that brought its rate leaves nothing to say.
    auto* status = m_controller->exchangePanelWindow()->findChild<QLabel*>(QStringLiteral("fetchStatusLabel"));
    QVERIFY(status != nullptr);
    QCOMPARE(status->text(), QString());
}

void TestExchangePanel::replies_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("rate");
    // The rate ends at character 16, counted from 0, so a reply needs at least 17 characters. The
    // rows below cut the line at 17 and at 16 to test both sides of that limit.
    const QByteArray line = "\"EURUSD=X\",1.2345,\"12/17/2026\",\"1:39pm\",1.2344,1.2346";
    QTest::newRow("a quote line") << QByteArray("200 OK") << line << QStringLiteral("1.2345");
    QTest::newRow("17 characters") << QByteArray("200 OK") << line.left(17) << QStringLiteral("1.2345");
    QTest::newRow("16 characters") << QByteArray("200 OK") << line.left(16) << QStringLiteral("9.000000");
    QTest::newRow("empty") << QByteArray("200 OK") << QByteArray() << QStringLiteral("9.000000");
    // The bytes that are not ASCII come after the rate, yet the whole reply is refused.
    QTest::newRow("not ASCII") << QByteArray("200 OK") << line + "\xc3\xa9" << QStringLiteral("9.000000");
    // Characters 11 to 16 of this line are "N/A,N/", and they go into the cell as they are.
    QTest::newRow("not a number") << QByteArray("200 OK") << QByteArray("\"EURUSD=X\",N/A,N/A,N/A")
                                  << QStringLiteral("N/A,N/");
    // The body holds a good quote, so it is the status alone that makes the fetch fail.
    QTest::newRow("not found") << QByteArray("404 Not Found") << line << QStringLiteral("9.000000");
}

void TestExchangePanel::replies()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, rate);
    FixedReplyServer server;
    server.status = status;
    server.body = body;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    Panel panel;
    // The row starts at 9.0, shown as "9.000000"; finding this text afterwards means that the
    // fetch brought nothing.
    panel.controller.AddRow("EUR", 9.0, server.url().toLatin1().constData());
    // doubleClick2() takes no row: it works on the one that is current in the table.
    panel.table->selectRow(0);

    panel.controller.doubleClick2();
    QCOMPARE(panel.controller.cell(0, 1), rate);
    QVERIFY(panel.clean());
    QCOMPARE(m_log.first(), QStringLiteral("doubleClick2 0 0"));
    // One line for the double-click, and a second one with the rate only if a rate came.
    QCOMPARE(m_log.size(), rate == QLatin1String("9.000000") ? 1 : 2);
}

void TestExchangePanel::silentServiceTimesOut()
{
    // Keeps the wait short, as the silent server never answers and only the timeout ends that
    // fetch.
    platform::setFetchTimeout(300);
    Panel panel;
    FixedReplyServer silent;
    silent.silent = true;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    panel.controller.AddRow("EUR", 9.0, silent.url().toLatin1().constData());
    // Nothing listens on a port that was just given back.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    // A connection to this port is refused at once, so the two rows cover two kinds of failure: no
    // answer and no connection. Both have to leave the old rate.
    closed.close();
    panel.controller.AddRow(
        "GBP", 8.0,
        QStringLiteral("http://127.0.0.1:%1/d/quotes.csv?s=GBPUSD=X&f=sl1d1t1ba&e=.csv").arg(port).toLatin1().constData());

    for (int row = 0; row < 2; ++row) {
        panel.table->selectRow(row);
        panel.controller.doubleClick2();
    }
    QCOMPARE(panel.controller.cell(0, 1), QStringLiteral("9.000000"));
    QCOMPARE(panel.controller.cell(1, 1), QStringLiteral("8.000000"));
}

// Without a current cell, row and column are -1. The double-click is logged with these numbers,
// but no quote is fetched and the rate stays.
void TestExchangePanel::noSelectionFetchesNothing()
{
    Panel panel;
    panel.controller.AddRow("EUR", 9.0, "http://127.0.0.1:1/d/quotes.csv");
    panel.controller.doubleClick2();
    QCOMPARE(m_log, QStringList(QStringLiteral("doubleClick2 -1 -1")));
    QCOMPARE(panel.controller.cell(0, 1), QStringLiteral("9.000000"));
}

void TestExchangePanel::fetchShowsItsWorkAndWhyItBroughtNothing()
{
    platform::setFetchTimeout(300);
    Panel panel;
    FixedReplyServer silent;
    silent.silent = true;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    FixedReplyServer shortReply;
    // Only 14 characters, so the reply arrives in full but is too short to hold a rate.
    shortReply.body = "\"EURUSD=X\",1.2";
    QVERIFY(shortReply.listen(QHostAddress::LocalHost));
    panel.controller.AddRow("EUR", 9.0, silent.url().toLatin1().constData());
    panel.controller.AddRow("GBP", 8.0, shortReply.url().toLatin1().constData());

    // While the fetch runs: the busy cursor and what is being fetched.
    QString during;
    bool busy = false;
    // A timer of 0 ms fires as soon as the event loop runs, which happens inside doubleClick2()
    // while it waits for the silent server. That is the only moment to see the busy state, since
    // the call returns when the fetch is over.
    QTimer::singleShot(0, this, [&] {
        during = panel.status->text();
        busy = QApplication::overrideCursor() != nullptr
            && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    panel.table->selectRow(0);
    panel.controller.doubleClick2();
    QCOMPARE(during, QStringLiteral("Fetching EUR\u2026"));
    QVERIFY(busy);
    // The override cursor has to be gone after a failed fetch too, or the application would keep
    // looking busy.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(panel.status->text(), QStringLiteral("The quote service at 127.0.0.1:%1 does not answer. Use Fetch "
                                                  "ECB Rates\u2026 or type the rate.")
                                       .arg(silent.serverPort()));
    QCOMPARE(panel.controller.cell(0, 1), QStringLiteral("9.000000"));
    QVERIFY(panel.clean());

    panel.table->selectRow(1);
    panel.controller.doubleClick2();
    // An answer without a rate gets a text other than no answer. The currency comes from the row's
    // code: the address of this row asks for EUR.
    QCOMPARE(panel.status->text(), QStringLiteral("No quote for GBP: the service's answer holds no rate"));
    QCOMPARE(panel.controller.cell(1, 1), QStringLiteral("8.000000"));
}

void TestExchangePanel::floatForCurrency_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("value");
    QTest::newRow("formatted") << QStringLiteral("0.723400") << true << 0.7234;
    QTest::newRow("six characters") << QStringLiteral("1.2345") << true << 1.2345;
    // Beyond single precision either way: a float would hold 0 and infinity.
    QTest::newRow("tiny") << QStringLiteral("1e-300") << true << 1e-300;
    QTest::newRow("huge") << QStringLiteral("1e300") << true << 1e300;
    QTest::newRow("more digits than a float holds") << QStringLiteral("1234.567891") << true << 1234.567891;
    QTest::newRow("leading blanks") << QStringLiteral(" \t1.5") << true << 1.5;
    QTest::newRow("exponent") << QStringLiteral("6.2e-5") << true << 6.2e-5;
    // An empty text is taken and clears the rate, whereas a typed 0 is refused: no rate and a rate
    // of zero are not the same input.
    QTest::newRow("empty: no rate") << QString() << true << 0.0;
    QTest::newRow("trailing junk") << QStringLiteral("1.5x") << false << 0.0;
    QTest::newRow("negative") << QStringLiteral("-2") << false << 0.0;
    QTest::newRow("zero") << QStringLiteral("0") << false << 0.0;
    // The default locale is C here, where the comma is no decimal sign; ratesTypedInTheLocale()
    // covers locales where it is.
    QTest::newRow("comma") << QStringLiteral("1,25") << false << 0.0;
    QTest::newRow("letters") << QStringLiteral("abc") << false << 0.0;
    QTest::newRow("two signs") << QStringLiteral("--1") << false << 0.0;
    QTest::newRow("not ASCII") << QStringLiteral("\u00bd") << false << 0.0;
    QTest::newRow("infinity") << QStringLiteral("inf") << false << 0.0;
    QTest::newRow("not a number") << QStringLiteral("nan") << false << 0.0;
}

void TestExchangePanel::floatForCurrency()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(double, value);
    Panel panel;
    // CAD is there twice, and the lookup has to stop at the first: the 7.0 of the second row must
    // never come back.
    panel.controller.AddRow("AUD", 0.0, "u");
    panel.controller.AddRow("CAD", 0.0, "u");
    panel.controller.AddRow("CAD", 7.0, "u");
    QSignalSpy refused(&panel.controller, &ExchangeController::rateRefused);
    // On refused text setData() returns false, sends rateRefused once and gives the reason in the
    // status label; the cell keeps its 0, so the lookup gives 0.
    QCOMPARE(panel.controller.setData(panel.controller.index(1, 1), text), taken);
    QCOMPARE(refused.size(), taken ? 0 : 1);
    QCOMPARE(panel.status->text().isEmpty(), taken);
    QCOMPARE(panel.controller.floatForCurrency("CAD"), value); // the first CAD row
    // A currency without a row gives 0, the same as one without a rate. Codes are compared with
    // their case, so "cad" is not found.
    QCOMPARE(panel.controller.floatForCurrency("USD"), 0.0);
    QCOMPARE(panel.controller.floatForCurrency("cad"), 0.0);
}

void TestExchangePanel::modelContract()
{
    Panel panel;
    // Made before the first row is added, so it watches each insertion and change and fails the
    // test when the model breaks the rules of Qt's item models.
    QAbstractItemModelTester tester(&panel.controller, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(panel.clean());
    panel.controller.AddRow("AUD", 0.6622, "http://q/AUD");
    // A null code or address is taken and shown as "(null)".
    panel.controller.AddRow(nullptr, 1.5, nullptr);
    QCOMPARE(panel.controller.rowCount(), 2);
    QCOMPARE(panel.controller.cell(1, 0), QStringLiteral("(null)"));
    QCOMPARE(panel.controller.cell(1, 1), QStringLiteral("1.500000"));
    QCOMPARE(panel.controller.cell(1, 2), QStringLiteral("(null)"));
    // A rate too small for six decimals keeps its digits; no rate, or 0, leaves the cell empty.
    panel.controller.AddRow("EUR", 1e-300, "http://q/EUR");
    // A missing rate and a rate of 0 are two different arguments, but both leave the cell empty
    // with the tooltip "no rate".
    panel.controller.AddRow("CHF", std::nullopt, "http://q/CHF");
    panel.controller.AddRow("SEK", 0.0, "http://q/SEK");
    QCOMPARE(panel.controller.cell(2, 1), QStringLiteral("1e-300"));
    QCOMPARE(panel.controller.floatForCurrency("EUR"), 1e-300);
    // Row 2 is EUR with its tiny rate; rows 3 and 4, CHF and SEK, have none.
    for (int row = 2; row < 5; ++row) {
        const QModelIndex rate = panel.controller.index(row, 1);
        QCOMPARE(rate.data().toString().isEmpty(), row > 2);
        QCOMPARE(rate.data(Qt::ToolTipRole).toString(), row > 2 ? QStringLiteral("no rate") : QString());
    }
    // A typed rate is a rate; a cell typed empty is none.
    QVERIFY(panel.controller.setData(panel.controller.index(3, 1), QStringLiteral("1.1")));
    QCOMPARE(panel.controller.index(3, 1).data(Qt::ToolTipRole).toString(), QString());
    QCOMPARE(panel.controller.floatForCurrency("CHF"), 1.1);
    // A blank counts as empty: it takes away the rate typed before.
    QVERIFY(panel.controller.setData(panel.controller.index(3, 1), QStringLiteral(" ")));
    QCOMPARE(panel.controller.index(3, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("no rate"));
    QCOMPARE(panel.controller.floatForCurrency("CHF"), 0.0);
    // Only the rate can be changed; code and address are turned down with false, as their flags
    // say.
    QVERIFY(!panel.controller.setData(panel.controller.index(0, 0), QStringLiteral("EUR")));
    QVERIFY(!panel.controller.setData(panel.controller.index(0, 2), QStringLiteral("x")));
    QVERIFY(panel.controller.setData(panel.controller.index(0, 1), QStringLiteral("0.7")));
    QCOMPARE(panel.controller.cell(0, 0), QStringLiteral("AUD"));
    QCOMPARE(panel.controller.cell(0, 1), QStringLiteral("0.7"));
    QCOMPARE(panel.controller.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Rate (USD)"));
    // Nothing can be edited in an empty panel's view, and a programmatic edit does not make it edited.
    QVERIFY(panel.clean());
}

void TestExchangePanel::otherCurrenciesListedFetchedAndSaved()
{
    // CHF has a rate; SEK and NOK come only with revenue rows; a stray code is no currency.
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) "
                                   "VALUES ('CHF', 1.1)"));
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.revenues (PARTNER_SHARE_CURRENCY) "
                                   "VALUES ('SEK'), ('NOK'), ('SEK'), ('EUR'), ('x1'), (NULL)"));
    // Currencies are gathered when the controller starts, so the rows inserted above need a second
    // start. The old controller is ended first, because the assignment below builds the new one
    // before it destroys the old.
    m_controller->applicationWillTerminate();
    CloseConnection();
    {
        testsupport::StdoutCapture quiet;
        m_controller = std::make_unique<ImporterController>();
        m_controller->awakeFromNib();
    }
    // Fetched only now: a pointer taken before the restart would belong to the destroyed
    // controller.
    ExchangeController* rates = m_controller->exchangeController();
    // Five fixed rows, then CHF, NOK and SEK in alphabetical order. SEK is listed once despite its
    // two revenue rows, EUR is not repeated, and x1 and NULL are left out.
    QCOMPARE(rates->rowCount(), 8);
    const QStringList codes{"AUD", "CAD", "EUR", "JPY", "GBP", "CHF", "NOK", "SEK"};
    const QStringList texts{"0.723400", "", "1.313300", "0.010820",
                            "1.022000", "1.100000", "", ""};
    for (int row = 0; row < 8; ++row) {
        QCOMPARE(rates->cell(row, 0), codes[row]);
        QCOMPARE(rates->cell(row, 1), texts[row]);
        QCOMPARE(rates->cell(row, 2), ExchangeController::quoteUrl(codes[row]));
    }

    // The same double-click fetch: quote-server answers for CHF.
    doubleClick(5, 0);
    // Four decimals, as in the rates file, which shows that the rate was fetched and not read from
    // the table.
    QCOMPARE(rates->cell(5, 1), QStringLiteral("1.1350"));

    QVERIFY(rates->setData(rates->index(7, 1), QStringLiteral("0.0962")));
    // setData() alone leaves Save disabled, and the click in the helper below would then do
    // nothing.
    rates->setVisibleBtnsAndMsg(true);
    const auto save = [this] {
        testsupport::StdoutCapture quiet;
        saveButton()->click();
    };
    const QByteArray query = "SELECT CURRENCY, CAST(VALUE_IN_USD AS DOUBLE) FROM itunesstorerevenues.currencies "
                             "WHERE CURRENCY IN ('CHF', 'NOK', 'SEK') ORDER BY CURRENCY";
    save();
    QVERIFY(message()->isHidden());
    // NOK has no rate: it is not stored as 0 (that would price its rows at nothing).
    QCOMPARE(testsupport::adminRows(query), (QList<QStringList>{{"CHF", "1.135"}, {"SEK", "0.0962"}}));

    // A second Save adds NOK and updates the row the first one inserted.
    QVERIFY(rates->setData(rates->index(6, 1), QStringLiteral("0.0948")));
    QVERIFY(rates->setData(rates->index(7, 1), QStringLiteral("0.097")));
    rates->setVisibleBtnsAndMsg(true); // as the start of an edit does
    // The table then has 8 rows: the five of init(), CHF from the start of this test, SEK from the
    // first Save and NOK from this one. A ninth would mean that SEK was inserted twice.
    save();
    QCOMPARE(testsupport::adminRows(query),
             (QList<QStringList>{{"CHF", "1.135"}, {"NOK", "0.0948"}, {"SEK", "0.097"}}));
    // The five behave as before: AUD, EUR, JPY, GBP and USD updated, CAD (no rate) without a row.
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.currencies"),
             (QList<QStringList>{{"8"}}));
}

// A fresh currency table: Save stores every shown rate, adding the rows the table lacks, and
// a currency without a rate is left unpriced rather than priced at 0.
void TestExchangePanel::saveInsertsWhatTheTableLacks()
{
    QVERIFY(testsupport::adminExec("DELETE FROM itunesstorerevenues.currencies"));
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) "
                                   "VALUES ('JPY', 0)"));
    // A bare panel, but FillExchangeTableview() and Save use the connection that the controller of
    // init() has opened.
    Panel panel;
    panel.controller.FillExchangeTableview();
    QCOMPARE(panel.controller.rowCount(), 5);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(panel.controller.cell(row, 1), QString()); // a stored 0 is no rate either
    QVERIFY(panel.controller.setData(panel.controller.index(0, 1), QStringLiteral("0.6622")));
    QVERIFY(panel.controller.setData(panel.controller.index(2, 1), QStringLiteral("1.3133")));
    // Two things in the result are easy to miss: USD is added with 1 although the panel does not
    // list it, and the JPY row that held 0 is gone after Save, since JPY has no rate.
    const QByteArray query = "SELECT CURRENCY, VALUE_IN_USD FROM itunesstorerevenues.currencies ORDER BY CURRENCY";
    // The second pass finds the rows the first one inserted and has to update them instead of
    // adding them again.
    for (int save = 0; save < 2; ++save) {
        {
            testsupport::StdoutCapture quiet;
            panel.controller.saveCurrencyInDB();
        }
        // Saved twice, stored once.
        QCOMPARE(testsupport::adminRows(query),
                 (QList<QStringList>{{"AUD", "0.6622"}, {"EUR", "1.3133"}, {"USD", "1"}}));
        QCOMPARE(panel.status->text(),
                 QStringLiteral("No rate for %1: their revenue stays unpriced until one is saved.")
                     .arg(QLocale().createSeparatedList({"CAD", "JPY", "GBP"})));
    }
    // Priced: the rows of a saved currency have a value, the others none (not 0).
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.revenues (PARTNER_SHARE_CURRENCY) "
                                   "VALUES ('EUR'), ('JPY')"));
    // EUR has a rate, so its revenue row gets a value. JPY has none, so its value stays NULL and
    // can be priced later.
    QVERIFY(UpdateExchangeRates());
    QCOMPARE(testsupport::adminRows("SELECT PARTNER_SHARE_CURRENCY, VALUE_IN_USD_WHEN_INSERTED IS NULL FROM "
                                    "itunesstorerevenues.revenues ORDER BY PARTNER_SHARE_CURRENCY"),
             (QList<QStringList>{{"EUR", "0"}, {"JPY", "1"}}));
}

void TestExchangePanel::ratesTypedInTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::addColumn<QString>("shownAfterSave");
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fr(QLocale::French, QLocale::France);
    // In German the comma is the decimal sign: "1,135" is 1.135 and not 1135.
    QTest::newRow("de comma") << de << QStringLiteral("1,135") << QStringLiteral("1.135") << QStringLiteral("1,135000");
    // In French the blank groups thousands. The text is read as 1135.5 and comes back ungrouped,
    // with six decimals.
    QTest::newRow("fr grouped") << fr << QStringLiteral("1 135,5") << QStringLiteral("1135.5") << QStringLiteral("1135,500000");
    QTest::newRow("C point") << QLocale::c() << QStringLiteral("1.135") << QStringLiteral("1.135") << QStringLiteral("1.135000");
    // An empty "stored" stands for a refusal: the zero and negative rates and the text are turned
    // down in this locale as they are in C.
    QTest::newRow("de zero") << de << QStringLiteral("0") << QString() << QString();
    QTest::newRow("de negative") << de << QStringLiteral("-1,5") << QString() << QString();
    QTest::newRow("de text") << de << QStringLiteral("abc") << QString() << QString();
}

// Typed and shown in the user's locale; the database gets the number.
void TestExchangePanel::ratesTypedInTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shownAfterSave);
    // Set before the panel is filled, because the cells are formatted with the default locale.
    QLocale::setDefault(locale);
    // Runs on every way out, also when a failed check returns early, so the next test has the C
    // locale again.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    Panel panel;
    panel.controller.FillExchangeTableview();
    QCOMPARE(panel.controller.cell(0, 1), QLocale().toString(0.7234, 'f', 6));
    QCOMPARE(panel.controller.setData(panel.controller.index(2, 1), typed), !stored.isEmpty());
    // The cell shows the typed text unchanged, or after a refusal the stored rate in the locale's
    // format, for German "1,313300".
    QCOMPARE(panel.controller.cell(2, 1), stored.isEmpty() ? QLocale().toString(1.3133, 'f', 6) : typed);
    {
        testsupport::StdoutCapture quiet;
        panel.controller.saveCurrencyInDB();
    }
    QCOMPARE(testsupport::adminRows("SELECT VALUE_IN_USD FROM itunesstorerevenues.currencies WHERE CURRENCY = 'EUR'"),
             (QList<QStringList>{{stored.isEmpty() ? QStringLiteral("1.3133") : stored}}));
    if (!shownAfterSave.isEmpty()) {
        // The first panel goes on showing what was typed. A second one reads the table again and
        // so shows the stored number as the locale writes it.
        Panel again;
        again.controller.FillExchangeTableview();
        QCOMPARE(again.controller.cell(2, 1), shownAfterSave);
    }
}

// Without pricing by month, Fetch ECB Rates stores the newest day's rates crossed to US dollars
// in the currency table, and the panel shows them.
void TestExchangePanel::ecbRatesStoredInDollars()
{
    // This is the file that ecbRatesUrl names in the settings written by initTestCase().
    QFile daily(m_dir.filePath(QStringLiteral("eurofxref-daily.xml")));
    QVERIFY(daily.open(QIODevice::WriteOnly));
    // The rates are units of a currency for one euro, so the euro itself has no entry and the
    // dollar's 1.1000 is what the others are crossed with.
    daily.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gesmes:Envelope><Cube>\n"
                "<Cube time='2026-12-16'>\n<Cube currency='USD' rate='1.1000'/>\n<Cube currency='JPY' rate='170.00'/>\n"
                "<Cube currency='GBP' rate='0.85000'/>\n<Cube currency='CHF' rate='0.9500'/>\n"
                "<Cube currency='NOK' rate='11.000'/>\n<Cube currency='SEK' rate='11.500'/>\n"
                "<Cube currency='AUD' rate='1.6500'/>\n</Cube></Cube></gesmes:Envelope>\n");
    daily.close();
    QStringList alerts;
    platform::setAlertAnswerer([&alerts](const QString& title, const QString& message) {
        alerts << title + QStringLiteral(": ") + message;
        return true;
    });
    // Declared after the list, so it runs before the list is destroyed, and no answerer is left
    // that refers to it.
    const auto restore = qScopeGuard([] {
        platform::setAlertAnswerer([](const QString& title, const QString& message) {
            qWarning("unexpected alert %s: %s", qPrintable(title), qPrintable(message));
            return true;
        });
    });
    ExchangeController* rates = m_controller->exchangeController();
    // Decides which way the fetch goes: with pricing by month off, the rates go into the currency
    // table.
    QVERIFY(!rates->monthlyPricing());
    // Shown first, because the button is checked for visibility and clicked with the mouse.
    m_controller->showMyWindows();
    auto* button = m_controller->exchangePanelWindow()->findChild<QPushButton*>(QStringLiteral("fetchEcbButton"));
    QVERIFY(button != nullptr);
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QSignalSpy saved(rates, &ExchangeController::ratesSaved);
    {
        testsupport::StdoutCapture quiet;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY2(alerts.isEmpty(), qPrintable(alerts.join(QLatin1Char('|'))));
    // Checked right after the click: the fetch and the storing are finished when the click
    // returns, and they send one signal for all rates together.
    QCOMPARE(saved.count(), 1);
    QVERIFY(rates->ecbFetchProblem().isEmpty());
    auto* status = m_controller->exchangePanelWindow()->findChild<QLabel*>(QStringLiteral("fetchStatusLabel"));
    // The file has seven entries. USD is the unit and is not counted, while EUR, which has no
    // entry, is: AUD, CHF, EUR, GBP, JPY, NOK and SEK.
    QCOMPARE(status->text(), QStringLiteral("ECB reference rates of 2026-12-16 stored for 7 currencies."));

    // US dollars per unit: AUD 1.1 / 1.65 = 0.6666667, GBP 1.1 / 0.85 = 1.2941176, JPY 1.1 / 170
    // = 0.0064706, CHF 1.1 / 0.95 = 1.1578947, NOK 1.1 / 11, SEK 1.1 / 11.5 = 0.0956522; the
    // euro 1.1. CAD, which the ECB did not send, keeps having no rate; USD stays 1.
    // This table keeps FLOAT rates, as tables of old: they are compared at the six decimals written.
    QCOMPARE(testsupport::adminRows("SELECT CURRENCY, ROUND(VALUE_IN_USD, 6) FROM "
                                    "itunesstorerevenues.currencies ORDER BY CURRENCY"),
             (QList<QStringList>{{"AUD", "0.666667"}, {"CHF", "1.157895"}, {"EUR", "1.100000"}, {"GBP", "1.294118"},
                                 {"JPY", "0.006471"}, {"NOK", "0.100000"}, {"SEK", "0.095652"}, {"USD", "1.000000"}}));
    // The five as before, then the currencies the table lacked, each with its quote URL.
    const QStringList codes{"AUD", "CAD", "EUR", "JPY", "GBP", "CHF", "NOK", "SEK"};
    // The rows were rebuilt from the stored rates: CHF, NOK and SEK have joined the panel without
    // a restart, and CAD is still empty.
    const QStringList texts{"0.666667", "", "1.100000", "0.006471", "1.294118", "1.157895", "0.100000", "0.095652"};
    QCOMPARE(rates->rowCount(), codes.size());
    for (int row = 0; row < codes.size(); ++row) {
        QCOMPARE(rates->cell(row, 0), codes[row]);
        QCOMPARE(rates->cell(row, 1), texts[row]);
        QCOMPARE(rates->cell(row, 2), ExchangeController::quoteUrl(codes[row]));
    }
    // Not an edit: nothing waits for Save.
    QVERIFY(message()->isHidden());
    QVERIFY(!saveButton()->isEnabled());
    // The next pricing prices a new user's CHF rows.
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.revenues (PARTNER_SHARE_CURRENCY) VALUES ('CHF')"));
    {
        testsupport::StdoutCapture quiet;
        // The CHF revenue row came in after the fetch, so its 1.157895 can only come from the
        // stored rate.
        QVERIFY(UpdateExchangeRates());
    }
    QCOMPARE(testsupport::adminRows("SELECT ROUND(VALUE_IN_USD_WHEN_INSERTED, 6) FROM itunesstorerevenues.revenues"),
             (QList<QStringList>{{"1.157895"}}));
}

// A download that fails is a state, said under the table, not an error: no alert, no rate changed.
void TestExchangePanel::ecbRatesNotFetchedSaidUnderTheTable()
{
    testsupport::SilentListener silent;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/eurofxref-daily.xml").arg(silent.port()));
    ExchangeController* rates = m_controller->exchangeController();
    // Replaces the file address of the settings by that of the silent listener.
    rates->setMonthlyPricing(QString(), url);
    // Keeps the wait for the silent listener short.
    rates->setDownloadSilence(300);
    QSignalSpy saved(rates, &ExchangeController::ratesSaved);
    QVERIFY(!rates->fetchEcbRates()); // an alert would be an unexpected one
    QCOMPARE(saved.count(), 0);
    const QString said = rates->ecbFetchProblem();
    // Only the start of the text is compared, since the reason after it is that of the failed
    // download.
    QVERIFY2(said.startsWith(QStringLiteral("The rates could not be fetched from %1: ").arg(url.toDisplayString())),
             qPrintable(said));
    auto* status = m_controller->exchangePanelWindow()->findChild<QLabel*>(QStringLiteral("fetchStatusLabel"));
    QCOMPARE(status->text(), said);
    // Panel and table are both checked: EUR still shows the rate of init(), and the table still
    // has its five rows.
    QCOMPARE(rates->cell(2, 1), QStringLiteral("1.313300"));
    QCOMPARE(testsupport::adminRows("SELECT COUNT(*) FROM itunesstorerevenues.currencies"), (QList<QStringList>{{"5"}}));
}

// The tests use widgets and so need a full QApplication, which this macro makes.
QTEST_MAIN(TestExchangePanel)
#include "TestExchangePanel.moc"
