/*
 * Checks the About panel at two levels: driven directly with given texts, and opened through
 * ImporterController, which fills it with a description of the current database connection. The
 * version set once in initTestCase becomes the first line that the text comparisons expect. The
 * tests share the process-wide connection, so cleanup closes it after each of them. The connected
 * case needs the test server running.
 */
#include "AboutController.h"
#include "DbTestSupport.h"
#include "ImporterController.h"
#include "SQLFunctions.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void setUpOnceShownEachTime();
    void closeButtonHidesThePanel();
    void withoutConnection();
    void withConnectionThenWithout();
};

void TestAbout::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.5.6"));
}

void TestAbout::cleanup()
{
    // Runs after a failed test too, so a connection left open by it cannot change what the next
    // test sees.
    CloseConnection();
}

void TestAbout::setUpOnceShownEachTime()
{
    AboutController about;
    QCOMPARE(about.timesSetUp(), 0);
    QVERIFY(about.window() == nullptr);

    about.myShow(QStringLiteral("first"));
    QCOMPARE(about.timesSetUp(), 1);
    QVERIFY(about.window()->isVisible());
    QCOMPARE(about.window()->windowTitle(), QStringLiteral("About Revenue Importer"));
    QCOMPARE(about.text(), QStringLiteral("vers:4.5.6\nfirst"));

    about.onClose();
    QVERIFY(!about.window()->isVisible());
    // Server texts are shown as they are, never as markup.
    about.myShow(QStringLiteral("<b>second</b> %s"));
    // The count stays at 1 although the text was replaced: closing only hides the window, and
    // showing it again reuses it.
    QCOMPARE(about.timesSetUp(), 1);
    QVERIFY(about.window()->isVisible());
    QCOMPARE(about.text(), QStringLiteral("vers:4.5.6\n<b>second</b> %s"));
}

void TestAbout::closeButtonHidesThePanel()
{
    AboutController about;
    about.myShow(QStringLiteral("x"));
    // The lookup goes by object name, so a renamed button gives null here and ends the test at the
    // next check.
    auto* close = about.window()->findChild<QPushButton*>(QStringLiteral("closeButton"));
    QVERIFY(close != nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!about.window()->isVisible());
    QCOMPARE(about.timesSetUp(), 1);
}

void TestAbout::withoutConnection()
{
    CloseConnection();
    ImporterController controller;
    QVERIFY(controller.aboutController() == nullptr); // made on first use
    controller.onAbout();
    QVERIFY(controller.aboutController() != nullptr);
    QCOMPARE(controller.aboutController()->text(), QStringLiteral("vers:4.5.6\nnull connection"));
    QVERIFY(controller.aboutController()->window()->isVisible());
}

void TestAbout::withConnectionThenWithout()
{
    char errText[kErrorTextBuffer] = "";
    QCOMPARE(testsupport::reconnect(testsupport::freshPrefs(), nullptr, errText), 1);

    ImporterController controller;
    controller.onAbout();
    AboutController* about = controller.aboutController();
    const QString text = about->text();
    // The host and DB values are left open; only the labels, the user and the closing block are
    // fixed.
    QVERIFY2(text.startsWith(QStringLiteral("vers:4.5.6\nhost:")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("user:root")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("DB:")), qPrintable(text));
    // After the description: the local socket, not encrypted.
    QVERIFY2(text.contains(
                 QStringLiteral("\nstatus:0\nencryption:not encrypted\nserver:this machine\n")),
             qPrintable(text));
    // The check before finds this line anywhere; this one requires that nothing follows it.
    QVERIFY2(text.endsWith(QStringLiteral("\nserver:this machine\n")), qPrintable(text));
    about->onClose();

    // The description is taken afresh each time the panel is shown.
    Disconnect();
    controller.onAbout();
    // The same pointer means that the controller kept its panel and renewed only the text.
    QCOMPARE(controller.aboutController(), about);
    QCOMPARE(about->timesSetUp(), 1);
    QCOMPARE(about->text(), QStringLiteral("vers:4.5.6\nnull connection"));
}

QTEST_MAIN(TestAbout)
#include "TestAbout.moc"
