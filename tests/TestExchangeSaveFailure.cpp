/*
 * Runs one Save of the exchange panel per data row, with the currencies table prepared beforehand
 * and the Save hindered in a different way each time: by a trigger that refuses deletes, or by a
 * connection closed early. Plain widgets are handed to the controller, an answerer collects the
 * titles of the alerts, and the stored rate is read back afterwards. That reading goes through the
 * admin helpers, which still reach the server once the application's own connection is closed.
 */
#include "Alerts.h"
#include "Connection.h"
#include "DbTestSupport.h"
#include "ExchangeController.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// A Save of the exchange panel that the server partly refuses: what it did not do reaches the
// user, and the panel does not claim what did not happen.
class TestExchangeSaveFailure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusalsAreTold_data();
    void refusalsAreTold();
};

void TestExchangeSaveFailure::initTestCase()
{
    QVERIFY(testsupport::admin() != nullptr);
    QLocale::setDefault(QLocale::c());
}

void TestExchangeSaveFailure::cleanupTestCase()
{
    // The answerer set by the test writes to a list local to that function, so it must not outlive
    // the run.
    platform::setAlertAnswerer(nullptr);
    CloseConnection();
    testsupport::dropDatabase();
}

void TestExchangeSaveFailure::refusalsAreTold_data()
{
    QTest::addColumn<QByteArray>("fault"); // a statement of the server's own, or empty: no connection
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("cadAfter"); // CAD's rate in the table afterwards
    const QString notTakenOut = QStringLiteral("No rate for CAD, but the server did not take the stored "
                                               "one out: it still prices their revenue.");
    // The trigger fails deletes and leaves inserts and updates alone, so this row expects no
    // alert, just the status line. The rate put in as 0.7993 reads back with ten decimals.
    QTest::newRow("taking out refused")
        << QByteArray("CREATE TRIGGER itunesstorerevenues.keep_rates BEFORE DELETE ON "
                      "itunesstorerevenues.currencies FOR EACH ROW SIGNAL SQLSTATE '45000' "
                      "SET MESSAGE_TEXT = 'rates are kept'")
        << QStringList() << notTakenOut << QStringLiteral("0.7993000000");
    QTest::newRow("no connection")
        << QByteArray() << QStringList{QStringLiteral("Rates not stored")} << notTakenOut
        << QStringLiteral("0.7993000000");
}

void TestExchangeSaveFailure::refusalsAreTold()
{
    QFETCH(QByteArray, fault);
    QFETCH(QStringList, alerts);
    QFETCH(QString, status);
    QFETCH(QString, cadAfter);
    // Dropping the database also drops the trigger of an earlier row, which would otherwise refuse
    // the DELETE below.
    testsupport::dropDatabase();
    {
        testsupport::StdoutCapture quiet;
        QCOMPARE(testsupport::reconnect(testsupport::freshPrefs(), nullptr), 1);
    }
    QVERIFY(testsupport::adminExec("DELETE FROM itunesstorerevenues.currencies"));
    QVERIFY(testsupport::adminExec("INSERT INTO itunesstorerevenues.currencies (CURRENCY, VALUE_IN_USD) "
                                   "VALUES ('AUD', 0.6622), ('CAD', 0.7993), ('USD', 1)"));
    // The fault comes after the table is filled, for the same trigger would refuse the preparation
    // too.
    if (fault.isEmpty())
        CloseConnection();
    else
        QVERIFY(testsupport::adminExec(fault));

    QWidget window;
    auto* table = new QTableView(&window);
    auto* message = new QLabel(&window);
    auto* save = new QPushButton(&window);
    auto* statusLine = new QLabel(&window);
    ExchangeController controller;
    controller.awakeFromNib(table, message, save, statusLine);
    controller.AddRow("AUD", 0.7, "http://q/AUD");
    // The panel now has no rate for CAD while the table holds 0.7993; this difference is what the
    // expected status line tells.
    controller.AddRow("CAD", std::nullopt, "http://q/CAD"); // no rate: taken out on Save
    QStringList shown;
    platform::setAlertAnswerer([&shown](const QString& title, const QString&) {
        shown << title;
        return true;
    });
    {
        testsupport::StdoutCapture quiet;
        controller.saveCurrencyInDB();
    }
    QCOMPARE(shown, alerts);
    QCOMPARE(statusLine->text(), status);
    QCOMPARE(testsupport::adminRows("SELECT VALUE_IN_USD FROM itunesstorerevenues.currencies WHERE CURRENCY = 'CAD'"),
             QList<QStringList>{{cadAfter}});
    // Save ends as always: message hidden, button off.
    QVERIFY(message->isHidden());
    QVERIFY(!save->isEnabled());
}

QTEST_MAIN(TestExchangeSaveFailure)
#include "TestExchangeSaveFailure.moc"
