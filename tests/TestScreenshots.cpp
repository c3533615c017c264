#include "AboutController.h"
#include "Alerts.h"
#include "AppTestSupport.h"
#include "DbTestSupport.h"
#include "ExchangeController.h"
#include "ImportListModel.h"
#include "ImporterController.h"
#include "ResultsController.h"
#include "RevenueController.h"
#include "SQLFunctions.h"

#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

// Renders the windows after a run over the sample reports to PNG files in the build folder
// (screenshots/), for a person to look at; the test only checks that they were written. With
// CORVANE_SCREENSHOTS_TO_DOCS set it also renews the README's pictures in docs/.
class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsAfterARun();
    void windowsPricedByMonth();

private:
    void save(QWidget* window, const QString& name);

    QTemporaryDir m_dir;
    QString m_out;
    static constexpr int kGap = 16;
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
    {
        // As scripts/run sets its own database up: today's SKUs kept as written, named by title.
        QFile settings(qEnvironmentVariable("CORVANE_CONF"));
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("bStoreIdentifiersAsWritten=1\n");
    }
    ImporterController app;
    app.awakeFromNib();
    QVERIFY(app.takesFiles());
    save(app.mainWindow(), QStringLiteral("main-window-empty.png"));

    // The sample reports, where a user keeps such files.
    const QString reports = QDir::homePath() + QStringLiteral("/Reports");
    QVERIFY(QDir().mkpath(reports));
    const QDir examples(QStringLiteral(CORVANE_SOURCE_DIR "/examples"));
    for (const QString& name : examples.entryList(QDir::Files))
        QVERIFY(QFile::copy(examples.filePath(name), reports + QLatin1Char('/') + name));
    app.AddRow(reports);
    app.reloadMyData();
    // 2009 by region; January 2024 by region, fiscal February 2024 in detail, fiscal April 2024
    QCOMPARE(app.importList()->rowCount(), 12);
    save(app.mainWindow(), QStringLiteral("main-window-listed.png"));

    app.Calculate();
    save(app.mainWindow(), QStringLiteral("main-window-after-run.png"));
    save(app.resultsController()->window(), QStringLiteral("results-window.png"));
    // The README's pictures: the main window with the results beside it, and the results.
    const QPixmap main = app.mainWindow()->grab();
    const QPixmap results = app.resultsController()->window()->grab();
    QPixmap both(main.width() + kGap + results.width(), qMax(main.height(), results.height()));
    both.fill(Qt::transparent);
    {
        QPainter painter(&both);
        painter.drawPixmap(0, 0, main);
        painter.drawPixmap(main.width() + kGap, 0, results);
    }
    QVERIFY(both.save(m_out + QStringLiteral("/main-and-results.png")));
    if (qEnvironmentVariableIsSet("CORVANE_SCREENSHOTS_TO_DOCS")) {
        QVERIFY(both.save(QStringLiteral(CORVANE_SOURCE_DIR "/docs/main-window.png")));
        QVERIFY(results.save(QStringLiteral(CORVANE_SOURCE_DIR "/docs/results-window.png")));
    }

    app.onAbout();
    save(app.aboutController()->window(), QStringLiteral("about-panel.png"));
    // CHF, NOK and SEK came with the current month and have no rate yet.
    app.showMyWindows();
    save(app.exchangePanelWindow(), QStringLiteral("exchange-rates.png"));
    app.exchangePanelWindow()->hide();

    RevenueController* revenue = app.revenueController();
    revenue->showWindow();
    auto* tabs = revenue->window()->findChild<QTabWidget*>(QStringLiteral("chartTabWidget"));
    QVERIFY(tabs != nullptr);
    const QStringList tabShots{QStringLiteral("revenue-by-month.png"), QStringLiteral("revenue-by-country.png"),
                               QStringLiteral("revenue-units.png")};
    for (int tab = 0; tab < tabShots.size(); ++tab) {
        tabs->setCurrentIndex(tab);
        save(revenue->window(), tabShots.at(tab));
    }
    tabs->setCurrentIndex(0);
    revenue->window()->hide();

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

void TestScreenshots::windowsPricedByMonth()
{
    testsupport::dropDatabase();
    apptest::useHome(m_dir.path() + QStringLiteral("/home-by-month"));
    QVERIFY(apptest::writeSettings(false));
    QFile settings(qEnvironmentVariable("CORVANE_CONF"));
    QVERIFY(settings.open(QIODevice::Append));
    settings.write("bStoreIdentifiersAsWritten=1\nbPriceByMonth=1\nbaseCurrency=EUR\n");
    settings.close();
    ImporterController app;
    app.awakeFromNib();
    // Payment rates for two of the current month's currencies; the others fall back on the
    // currency table or have none.
    const QString payments = m_dir.path() + QStringLiteral("/payments.csv");
    QVERIFY(apptest::writeFile(payments, "month,currency,rate\n2024-01,CHF,1.0512\n2024-01,SEK,0.0887\n"));
    QVERIFY(app.exchangeController()->importPaymentRates(payments));
    const QDir examples(QStringLiteral(CORVANE_SOURCE_DIR "/examples"));
    for (const QString& name : examples.entryList({QStringLiteral("80012345_0124_*")}, QDir::Files))
        app.AddRow(examples.filePath(name));
    app.reloadMyData();
    app.Calculate();
    save(app.resultsController()->window(), QStringLiteral("results-by-month-eur.png"));
    app.showMyWindows();
    save(app.exchangePanelWindow(), QStringLiteral("exchange-rates-by-month.png"));
    app.exchangePanelWindow()->hide();

    RevenueController* revenue = app.revenueController();
    revenue->showWindow();
    auto* tabs = revenue->window()->findChild<QTabWidget*>(QStringLiteral("chartTabWidget"));
    tabs->setCurrentIndex(0);
    save(revenue->window(), QStringLiteral("revenue-by-month-eur.png"));
    tabs->setCurrentWidget(revenue->window()->findChild<QWidget*>(QStringLiteral("currencyTab")));
    save(revenue->window(), QStringLiteral("revenue-by-currency.png"));
    revenue->window()->hide();
    app.applicationWillTerminate();
}

QTEST_MAIN(TestScreenshots)
#include "TestScreenshots.moc"
