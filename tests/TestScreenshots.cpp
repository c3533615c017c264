#include "AboutController.h"
#include "Alerts.h"
#include "AppTestSupport.h"
#include "DbTestSupport.h"
#include "ImportListModel.h"
#include "ImporterController.h"
#include "ResultsController.h"
#include "SQLFunctions.h"

#include <QMainWindow>
#include <QPixmap>
#include <QProgressDialog>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

// Renders the windows after a run over the sample reports to PNG files in the build folder
// (screenshots/), for a person to look at; the test only checks that they were written.
class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsAfterARun();

private:
    void save(QWidget* window, const QString& name);

    QTemporaryDir m_dir;
    QString m_out;
};

void TestScreenshots::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    m_out = QStringLiteral(CORVANE_BINARY_DIR "/screenshots");
    QVERIFY(QDir().mkpath(m_out));
    platform::setAlertAnswerer([](const QString& title, const QString&) {
        qWarning("unexpected alert: %s", qPrintable(title));
        return true;
    });
    testsupport::dropDatabase();
}

void TestScreenshots::cleanupTestCase()
{
    CloseConnection();
}

void TestScreenshots::save(QWidget* window, const QString& name)
{
    QVERIFY(window != nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPixmap shot = window->grab();
    QVERIFY(!shot.isNull());
    const QString path = m_out + QLatin1Char('/') + name;
    QVERIFY2(shot.save(path), qPrintable(path));
    qInfo("%s", qPrintable(path));
}

void TestScreenshots::windowsAfterARun()
{
    apptest::useHome(m_dir.path() + QStringLiteral("/home"));
    QVERIFY(apptest::writeSettings(false));
    ImporterController app;
    app.awakeFromNib();
    QVERIFY(app.takesFiles());
    save(app.mainWindow(), QStringLiteral("main-window-empty.png"));

    app.AddRow(QStringLiteral(CORVANE_SOURCE_DIR "/examples"));
    app.reloadMyData();
    QCOMPARE(app.importList()->rowCount(), 10); // two months: 2009 by region, a current one
    save(app.mainWindow(), QStringLiteral("main-window-listed.png"));

    app.Calculate();
    save(app.mainWindow(), QStringLiteral("main-window-after-run.png"));
    save(app.resultsController()->window(), QStringLiteral("results-window.png"));

    app.onAbout();
    save(app.aboutController()->window(), QStringLiteral("about-panel.png"));

    // A long run shows its progress; catch the dialog while the run is on.
    const QString big = m_dir.path() + QStringLiteral("/big/80012345_0209_US.txt");
    QVERIFY(apptest::writeFile(big, QByteArray(1100 * 1024, '\n')));
    app.AddRow(big);
    app.reloadMyData();
    QTimer::singleShot(0, this, [&] {
        if (auto* progress = app.mainWindow()->findChild<QProgressDialog*>())
            save(progress, QStringLiteral("progress.png"));
    });
    app.Calculate();
    QVERIFY(QFile::exists(m_out + QStringLiteral("/progress.png")));
    app.applicationWillTerminate();
}

QTEST_MAIN(TestScreenshots)
#include "TestScreenshots.moc"
