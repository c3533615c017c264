/*
 * Runs the real application object against a real database and checks what it shows and stores
 * when revenue is priced by month in euros. A case first calls start(), which writes the settings
 * and only then builds ImporterController, because the settings have to be in place before it
 * loads. Most cases then import the January 2024 example reports and work through the exchange,
 * results or revenue controller. Alerts are collected in m_alerts, so a case can tell a refusal
 * from a silent stop. Stored rates are read back from the database, apart from what the panel
 * shows. The database is dropped before each case, and the controller is torn down after it.
 */
#include "Alerts.h"
#include "AppTestSupport.h"
#include "CurrencyTableModel.h"
#include "DbTestSupport.h"
#include "ExchangeController.h"
#include "ImporterController.h"
#include "MonthlyRatesModel.h"
#include "ResultsController.h"
#include "RevenueController.h"
#include "SQLFunctions.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHostAddress>
#include <QLabel>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The application priced by month in euros: the month rate table of the exchange panel, the
// ECB's rates fetched over HTTP, payment rates from a file, the By Currency tab and the
// results' header.
class TestPricingByMonth : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void resultsAreInTheBase();
    void monthTableEditedAndSaved();
    void fetchEcbRates_data();
    void fetchEcbRates();
    void silentServerIsGivenUp();
    void stopEndsTheFetch();
    void paymentRates_data();
    void paymentRates();
    void byCurrencyTab();

private:
    // The default address stays on loopback, so a case that brings no server of its own still has
    // its settings pointing at this machine.
    void start(const QString& ecbUrl = QStringLiteral("http://127.0.0.1:9/eurofxref-hist.zip"));
    void calculateCurrentMonth();
    ExchangeController* exchange() const { return m_app->exchangeController(); }
    // Reads the table itself and not the panel's model, so a case sees what was really stored. The
    // order by month, then currency, lets cases compare by position: with GBP, JPY and USD stored
    // for two months, row 0 is January's GBP and row 2 its USD.
    QList<QStringList> storedRates() const
    {
        return testsupport::adminRows("SELECT MONTH, CURRENCY, RATE, SOURCE FROM "
                                      "itunesstorerevenues.monthly_rates ORDER BY MONTH, CURRENCY");
    }

    // One folder for the whole run: the home folder, payments.csv and the exported table lie in
    // it, and it is removed with the test object.
    QTemporaryDir m_dir;
    // Null until start() has built it and again after cleanup(), so exchange() must not be called
    // before start().
    std::unique_ptr<ImporterController> m_app;
    // Each entry is "title: message". Cases that count alerts rely on it being empty before the
    // step under test: init() clears it, and start() checks that startup added nothing.
    QStringList m_alerts;
};

namespace {

// cleanPath folds the ".." parts away by text alone, without looking at the disk.
const QString kExamples = QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples"));

// Answers every request on a loopback port with 200 and the same body.
class OneBodyServer : public QTcpServer
{
public:
    explicit OneBodyServer(QByteArray body)
        : m_body(std::move(body))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                // The socket is the context object of the connection, so the handler goes away
                // with the socket it captured.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in several pieces, so the bytes are gathered until the
                    // blank line that ends an HTTP header has come.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    // Content-Length is taken from the body itself, so the client knows when it
                    // has the whole body, also a binary one such as the zip.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                  "Connection: close\r\nContent-Length: "
                                  + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    // Closes only after the bytes still waiting have been written, so the answer
                    // is not cut off.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // No port is given, so the system picks a free one. The result shows in isListening(),
        // which the case checks before it uses url().
        listen(QHostAddress::LocalHost);
    }
    // Valid only once the constructor has got its port. The path is decoration: the answer is the
    // same whatever is asked for.
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
    }

private:
    QByteArray m_body;
    QByteArray m_request;
};

// Finds a row by the month key in the header's UserRole, such as "2024-01", because the displayed
// text ("Jan 2024") changes with the locale. Gives -1 when there is none, and model->index() then
// returns an invalid index, which a caller can check.
int row(const QAbstractItemModel* model, const QString& month)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->headerData(r, Qt::Vertical, Qt::UserRole).toString() == month)
            return r;
    }
    return -1;
}

// Finds a column by its currency code; -1 means the currency has no column, which is what the base
// currency is expected to give.
int column(const QAbstractItemModel* model, const QString& currency)
{
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == currency)
            return c;
    }
    return -1;
}

} // namespace

void TestPricingByMonth::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set once for the whole run. The handler captures this, so it may be called only while the
    // test object lives; each alert is recorded and answered with true.
    platform::setAlertAnswerer([this](const QString& title, const QString& message) {
        m_alerts << title + QStringLiteral(": ") + message;
        return true;
    });
}

void TestPricingByMonth::init()
{
    // Expected texts such as "Jan 2024" and "1.05" are those of the C locale, so the machine's own
    // locale must not reach the cases.
    QLocale::setDefault(QLocale::c());
    m_alerts.clear();
    // Dropped before a case and not after it, so a case also starts empty when an earlier one
    // broke off halfway.
    testsupport::dropDatabase();
}

void TestPricingByMonth::cleanup()
{
    // A case may have failed before start() built the controller, so there may be nothing to end.
    if (m_app) {
        m_app->applicationWillTerminate();
        m_app.reset();
    }
    // Comes after the controller is gone, so nothing of the application still works on the
    // connection when it closes.
    CloseConnection();
    // monthTableEditedAndSaved() switches to German, and a failed check there returns before any
    // line that could switch back.
    QLocale::setDefault(QLocale::c());
}

void TestPricingByMonth::start(const QString& ecbUrl)
{
    apptest::useHome(m_dir.path() + QStringLiteral("/home"));
    QVERIFY(apptest::writeSettings(false));
    QFile settings(qEnvironmentVariable("CORVANE_CONF"));
    // Append keeps what writeSettings() has just put in the file; the lines added here come on top
    // of it.
    QVERIFY(settings.open(QIODevice::Append));
    settings.write("bStoreIdentifiersAsWritten=1\nbPriceByMonth=1\nbaseCurrency=EUR\necbRatesUrl=" + ecbUrl.toLatin1() + "\n");
    // Closing flushes the buffered lines. Without it the controller built next could read a file
    // that lacks them.
    settings.close();
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    // Startup must raise no alert. Cases that later expect exactly one alert, without clearing the
    // list first, build on this.
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
    QVERIFY(exchange()->monthlyPricing());
}

void TestPricingByMonth::calculateCurrentMonth()
{
    // Empties the list first, so the totals come from these four files and from nothing the
    // application may have listed at startup.
    m_app->clearFileList();
    for (const char* name : {"EU.txt", "GB.txt.gz", "JP.txt", "US.txt"})
        m_app->AddRow(kExamples + QStringLiteral("/80012345_0124_") + QLatin1String(name));
    // The rows are added first and the list is reloaded after them, before Calculate() works
    // through it.
    m_app->reloadMyData();
    m_app->Calculate();
    // Calculate() can leave the results window open; it is hidden so that it does not stand in
    // front of the windows a case looks at.
    m_app->resultsController()->window()->hide();
}

void TestPricingByMonth::resultsAreInTheBase()
{
    start();
    calculateCurrentMonth();
    ResultsController* results = m_app->resultsController();
    // The total is the last column, so its place is worked out from the column count and not
    // written as a number.
    QCOMPARE(results->headerData(results->columnCount() - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("TOT (EUR)"));
    QCOMPARE(results->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("TITLE"));
    // The priced sums, not the rows: the pricing statement over every row is not run.
    const QByteArray log = testsupport::readFile(m_dir.path() + QStringLiteral("/home/Documents/itunes.sql"));
    // An empty or missing log would pass the next check without proving anything.
    QVERIFY(!log.isEmpty());
    // On failure the last 400 bytes of the log are printed, enough to see the statements run last.
    QVERIFY2(!log.contains("UPDATE itunesstorerevenues.revenues"), log.right(400).constData());
}

void TestPricingByMonth::monthTableEditedAndSaved()
{
    start();
    calculateCurrentMonth();
    MonthlyRatesModel* model = exchange()->monthlyRates();
    // Stays attached for the rest of the case and checks the model's signals and indexes at each
    // change, so an edit or a save that breaks the model's rules fails here too.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A row per month that holds revenue, a column per currency but the base.
    QCOMPARE(model->rowCount(), 1);
    // The month as the locale writes it.
    QCOMPARE(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Jan 2024"));
    // Euros need no rate against themselves, so a column for the base would be wrong.
    QCOMPARE(column(model, QStringLiteral("EUR")), -1);
    const int chf = column(model, QStringLiteral("CHF"));
    QVERIFY(chf >= 0);
    const QModelIndex cell = model->index(0, chf);
    QCOMPARE(cell.data().toString(), QString());
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("no rate for this month"));

    // Refused with the reason under the table, not with an alert.
    auto* status = exchange()->window()->findChild<QLabel*>(QStringLiteral("fetchStatusLabel"));
    QVERIFY(status != nullptr);
    // No number, a negative one, zero, an infinite one, and a number with letters after it: a rate
    // has to be finite, above zero and the whole of the text.
    for (const char* bad : {"abc", "-1", "0", "inf", "12abc"}) {
        m_alerts.clear();
        // Made anew for each text, so the count of 1 belongs to this refusal alone.
        QSignalSpy refused(exchange(), &ExchangeController::rateRefused);
        QVERIFY2(!model->setData(cell, QString::fromLatin1(bad)), bad);
        QVERIFY(m_alerts.isEmpty());
        QCOMPARE(refused.size(), 1);
        QVERIFY2(status->text().startsWith(QStringLiteral("CHF for Jan 2024 not taken: ")), qPrintable(status->text()));
    }
    // Refused texts must leave no trace, or a later save would find something to write.
    QVERIFY(!model->hasEdits());

    // Typed in the user's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_alerts.clear();
    QVERIFY(model->setData(cell, QStringLiteral("1,05")));
    QVERIFY(m_alerts.isEmpty());
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("Typed by hand, not saved yet"));
    QSignalSpy saved(exchange(), &ExchangeController::ratesSaved);
    exchange()->saveCurrencyInDB();
    QCOMPARE(saved.count(), 1);
    // Stored with a point although it was typed with a comma: the text in the database does not
    // follow the user's locale. The source "manual" marks it as typed.
    QCOMPARE(storedRates(), (QList<QStringList>{{"2024-01", "CHF", "1.05", "manual"}}));
    QVERIFY(!model->hasEdits());
    // The index is asked for again because saving may rebuild the table, and an index from before
    // would then no longer be valid.
    QCOMPARE(model->index(0, chf).data().toString(), QStringLiteral("1,05"));
    QCOMPARE(model->index(0, chf).data(Qt::ToolTipRole).toString(), QStringLiteral("Typed by hand"));
}

void TestPricingByMonth::fetchEcbRates_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<int>("stored");

    QFile zip(QStringLiteral(CORVANE_TEST_DATA "/rates/eurofxref-hist.zip"));
    QVERIFY(zip.open(QIODevice::ReadOnly));
    // 2024-01 and 2024-02 of JPY, USD and GBP.
    QTest::newRow("history zip") << zip.readAll() << QString() << 6;
    QTest::newRow("a rate that is no number")
        << QByteArray("Date,USD,\n2024-01-31,1.08,\n2024-01-30,one,\n") << QStringLiteral("line 3") << 0;
    QTest::newRow("not a rate file") << QByteArray("<html>moved</html>") << QStringLiteral("nothing of it was stored") << 0;
}

void TestPricingByMonth::fetchEcbRates()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, alert);
    QFETCH(int, stored);
    // Lives until the case returns, so it can still answer while fetchEcbRates() runs. It must be
    // listening before start(), since its port goes into the settings.
    OneBodyServer server(body);
    QVERIFY(server.isListening());
    start(server.url(QStringLiteral("eurofxref-hist.zip")));
    calculateCurrentMonth();
    // isVisible() is true only when the window around the button is shown as well, so the windows
    // are opened before the button is checked.
    m_app->showMyWindows();
    auto* button = m_app->exchangePanelWindow()->findChild<QPushButton*>(QStringLiteral("fetchEcbButton"));
    QVERIFY(button != nullptr);
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Fetch ECB Rates…"));

    m_alerts.clear();
    QSignalSpy saved(exchange(), &ExchangeController::ratesSaved);
    // The call returns when the fetch is over, so the table can be read on the next line. True is
    // expected exactly for the row without an alert text.
    QCOMPARE(exchange()->fetchEcbRates(), alert.isEmpty());
    QCOMPARE(storedRates().size(), stored);
    if (!alert.isEmpty()) {
        QCOMPARE(m_alerts.size(), 1);
        QVERIFY2(m_alerts.first().contains(alert), qPrintable(m_alerts.first()));
        // A refused file must not announce saved rates, or listeners would reload for nothing.
        QCOMPARE(saved.count(), 0);
        return;
    }
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
    QCOMPARE(saved.count(), 1);
    // Euros per dollar: the mean of 1/1.0837 and 1/1.0846; GBP was published on the 30th only.
    const QList<QStringList> rates = storedRates();
    QCOMPARE(rates.at(2).mid(0, 2), (QStringList{"2024-01", "USD"}));
    QCOMPARE(rates.at(2).at(3), QStringLiteral("ecb"));
    // 1/1.0837 is about 0.922765 and 1/1.0846 about 0.921999, so the mean is about 0.922382.
    // Turning round the mean of the two quotes instead would differ by about 1.6e-7, which the
    // tolerance of 1e-12 tells apart.
    QVERIFY(qAbs(rates.at(2).at(2).toDouble() - (1 / 1.0837 + 1 / 1.0846) / 2) < 1e-12);
    QCOMPARE(rates.at(0).mid(0, 2), (QStringList{"2024-01", "GBP"}));
    // With a single day in the month the mean is that day's value: 1/0.8536, about 1.1715 euros
    // per pound.
    QVERIFY(qAbs(rates.at(0).at(2).toDouble() - 1 / 0.8536) < 1e-12);
    // The panel shows them, each saying where it came from.
    MonthlyRatesModel* model = exchange()->monthlyRates();
    const QModelIndex usd = model->index(row(model, QStringLiteral("2024-01")), column(model, QStringLiteral("USD")));
    // Catches a missing month or currency: row() or column() would have given -1, and the index
    // would be invalid.
    QVERIFY(usd.isValid());
    // The panel shows eight significant digits, while the database keeps the rate in full.
    QCOMPARE(usd.data().toString(), QLocale().toString((1 / 1.0837 + 1 / 1.0846) / 2, 'g', 8));
    QCOMPARE(usd.data(Qt::ToolTipRole).toString(), QStringLiteral("ECB reference rates, the month's mean"));
}

void TestPricingByMonth::silentServerIsGivenUp()
{
    testsupport::SilentListener silent;
    start(QStringLiteral("http://127.0.0.1:%1/eurofxref-hist.zip").arg(silent.port()));
    // Can be set only after start(), which builds the controller. The low limit ends the wait
    // soon; stopEndsTheFetch() sets a high one in the same unit.
    exchange()->setDownloadSilence(300);
    QVERIFY(!exchange()->fetchEcbRates());
    // The list was empty when start() ended, so this one alert comes from the fetch.
    QCOMPARE(m_alerts.size(), 1);
    QVERIFY2(m_alerts.first().contains(QStringLiteral("could not be fetched")), qPrintable(m_alerts.first()));
    QVERIFY(storedRates().isEmpty());
}

void TestPricingByMonth::stopEndsTheFetch()
{
    testsupport::SilentListener silent;
    start(QStringLiteral("http://127.0.0.1:%1/eurofxref-hist.zip").arg(silent.port()));
    // Without a working Stop the fetch ends only by the silence limit, with an alert.
    exchange()->setDownloadSilence(60 * 1000);
    bool stopShown = false;
    // Registered before the fetch, because fetchEcbRates() does not return until the fetch has
    // ended and the dialog is up only during that time.
    apptest::whenModal([&stopShown](QWidget* window) {
        auto* progress = qobject_cast<QProgressDialog*>(window);
        QVERIFY(progress != nullptr);
        QCOMPARE(progress->windowTitle(), QStringLiteral("Fetch ECB Rates"));
        auto* stop = progress->findChild<QPushButton*>();
        QVERIFY(stop != nullptr);
        QCOMPARE(stop->text(), QStringLiteral("Stop"));
        // Set after the checks above it. A failed check returns from this lambda alone, and the
        // flag then stays false for the case to notice.
        stopShown = true;
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    // False is returned for a stop as well as for a failure; the empty alert list below is what
    // tells the two apart.
    QVERIFY(!exchange()->fetchEcbRates());
    QVERIFY(stopShown);
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
    QVERIFY(storedRates().isEmpty());
}

void TestPricingByMonth::paymentRates_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QList<QStringList>>("stored");
    QTest::addColumn<QString>("told");

    // The later month comes first in the file. The stored rows are in order because storedRates()
    // sorts them, and the message must name the span from the earliest month to the latest.
    QTest::newRow("two months") << QByteArray("month,currency,rate\n2024-01,CHF,1.05\n2023-12,SEK,0.088\n")
                                << QString()
                                << QList<QStringList>{{"2023-12", "SEK", "0.088", "payment"},
                                                      {"2024-01", "CHF", "1.05", "payment"}}
                                << QStringLiteral("payments.csv: 2 rates for Dec 2023 \u2026 Jan 2024, 2 currencies stored.");
    // The heading line may be left out, and the message uses the singular for one rate and one
    // currency.
    QTest::newRow("one rate") << QByteArray("2024-01,CHF,1.05\n") << QString()
                              << QList<QStringList>{{"2024-01", "CHF", "1.05", "payment"}}
                              << QStringLiteral("payments.csv: 1 rate for Jan 2024, 1 currency stored.");
    QTest::newRow("a month out of range") << QByteArray("month,currency,rate\n2024-01,CHF,1.05\n2024-13,SEK,0.09\n")
                                          << QStringLiteral("line 3") << QList<QStringList>{} << QString();
    QTest::newRow("a code in lower case") << QByteArray("2024-01,chf,1.05\n")
                                          << QStringLiteral("line 1") << QList<QStringList>{} << QString();
    // The bad line comes first here and a good one follows it: the order makes no difference,
    // nothing is stored.
    QTest::newRow("a rate of nothing") << QByteArray("2024-01,CHF,0\n2024-01,SEK,0.09\n")
                                       << QStringLiteral("line 1") << QList<QStringList>{} << QString();
}

void TestPricingByMonth::paymentRates()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, alert);
    QFETCH(QList<QStringList>, stored);
    QFETCH(QString, told);
    start();
    QAction* action = m_app->mainWindow()->findChild<QAction*>(QStringLiteral("actionImportPaymentRates"));
    QVERIFY(action != nullptr);
    QVERIFY(action->isVisible());
    QCOMPARE(action->text(), QStringLiteral("&Import Payment Rates…"));

    const QString path = m_dir.path() + QStringLiteral("/payments.csv");
    QVERIFY(apptest::writeFile(path, file));
    // Called with a path directly, so no file dialog has to be answered; the menu action above is
    // checked only for being there.
    QCOMPARE(exchange()->importPaymentRates(path), alert.isEmpty());
    QCOMPARE(storedRates(), stored);
    // What was stored is said under the rates.
    QCOMPARE(exchange()->paymentRatesStored(), told);
    // A refused file has nothing to tell, and the label's text is then left unchecked.
    if (!told.isEmpty())
        QCOMPARE(exchange()->window()->findChild<QLabel*>(QStringLiteral("fetchStatusLabel"))->text(), told);
    if (alert.isEmpty()) {
        QVERIFY(m_alerts.isEmpty());
    } else {
        QCOMPARE(m_alerts.size(), 1);
        QVERIFY2(m_alerts.first().contains(alert), qPrintable(m_alerts.first()));
        // The alert has to name the file as well as the line, so the user knows where to look.
        QVERIFY(m_alerts.first().contains(QStringLiteral("payments.csv")));
    }
}

void TestPricingByMonth::byCurrencyTab()
{
    start();
    const QString path = m_dir.path() + QStringLiteral("/payments.csv");
    QVERIFY(apptest::writeFile(path, "2024-01,CHF,1.05\n"));
    // The rate goes in before the calculation, so the January francs already have one when the
    // revenue is priced.
    QVERIFY(exchange()->importPaymentRates(path));
    calculateCurrentMonth();
    RevenueController* revenue = m_app->revenueController();
    revenue->showWindow();
    auto* tabs = revenue->window()->findChild<QTabWidget*>(QStringLiteral("chartTabWidget"));
    QWidget* tab = revenue->window()->findChild<QWidget*>(QStringLiteral("currencyTab"));
    QVERIFY(tabs->isTabVisible(tabs->indexOf(tab)));
    QCOMPARE(tabs->tabText(tabs->indexOf(tab)), QStringLiteral("By Cu&rrency"));

    CurrencyTableModel* model = revenue->currencyModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const CurrencyTable& table = revenue->currencyTable();
    QCOMPARE(table.base, std::string("EUR"));
    QCOMPARE(table.months, std::vector<std::string>{"2024-01"});
    // A row per currency of the month, then the month's total.
    QCOMPARE(model->rowCount(), int(table.rows.size()) + 1);
    QCOMPARE(model->headerData(CurrencyTableModel::kAmountBase, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Amount (EUR)"));
    double total = 0;
    int chfRow = -1;
    // Stops one row early, because the last row is the month's total and has no entry in
    // table.rows.
    for (int r = 0; r + 1 < model->rowCount(); ++r) {
        const QString currency = model->index(r, CurrencyTableModel::kCurrency).data().toString();
        const QString amountBase = model->index(r, CurrencyTableModel::kAmountBase).data().toString();
        // An empty cell means the currency has no rate, so it stays out of the total. The sum uses
        // the unrounded values of the table, not the texts, and is rounded once at the end.
        if (!amountBase.isEmpty())
            total += table.rows[std::size_t(r)].amountBase;
        if (currency == QLatin1String("CHF"))
            chfRow = r;
        if (currency == QLatin1String("EUR"))
            QCOMPARE(model->index(r, CurrencyTableModel::kRate).data().toString(), QStringLiteral("1"));
    }
    QVERIFY(chfRow >= 0);
    // The model and the table keep the same order, so one row number serves both.
    const CurrencyMonth& chf = table.rows[std::size_t(chfRow)];
    QCOMPARE(model->index(chfRow, CurrencyTableModel::kSource).data().toString(), QStringLiteral("payment"));
    QCOMPARE(model->index(chfRow, CurrencyTableModel::kRate).data().toString(), QStringLiteral("1.05"));
    // With an amount of zero the product below would be right for any rate.
    QVERIFY(chf.amount != 0);
    // The rate is euros per franc, so the amount is multiplied: 100 francs would show as 105.00.
    QCOMPARE(model->index(chfRow, CurrencyTableModel::kAmountBase).data().toString(),
             QString::number(chf.amount * 1.05, 'f', 2));
    const int last = model->rowCount() - 1;
    QCOMPARE(model->index(last, CurrencyTableModel::kMonth).data().toString(), QStringLiteral("Jan 2024 total"));
    QCOMPARE(model->index(last, CurrencyTableModel::kAmountBase).data().toString(), QString::number(total, 'f', 2));

    // Export Table… on this tab writes the table by currency.
    tabs->setCurrentWidget(tab);
    // This tab has a table and no chart, so there must be no chart to export.
    QVERIFY(!revenue->window()->findChild<QPushButton*>(QStringLiteral("exportChartButton"))->isEnabled());
    const QString csv = m_dir.path() + QStringLiteral("/by-currency.csv");
    // Gives the path only when the suggested name is the one for this tab, so a file written at
    // that path proves the suggestion too.
    revenue->setSaveChooser([&csv](QWidget*, const QString&, const QString& suggested, const QString&) {
        return suggested == QLatin1String("revenue-by-currency.csv") ? csv : QString();
    });
    revenue->exportTableAs();
    const QByteArray written = testsupport::readFile(csv);
    QVERIFY(written.startsWith("month,currency,units,amount,rate,source,amount_base\n"));
    // The file keeps the month as the key "2024-01", while the tab shows it as "Jan 2024".
    QVERIFY(written.contains("2024-01,CHF,"));
    QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char(','))));
}

QTEST_MAIN(TestPricingByMonth)
#include "TestPricingByMonth.moc"
