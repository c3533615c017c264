#include "AppTestSupport.h"
#include "Alerts.h"
#include "KeychainCredentialStore.h"
#include "PrefsController.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

template <typename T>
T* control(QWidget* dialog, const char* name)
{
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

bool sameRecord(const _TPrefs& a, const _TPrefs& b)
{
    return a.bFirstRun == b.bFirstRun && a.bCreateCurrencyTable == b.bCreateCurrencyTable
        && a.bCreateRevenuesTable == b.bCreateRevenuesTable
        && std::strcmp(a.serverName, b.serverName) == 0 && std::strcmp(a.userName, b.userName) == 0
        && std::strcmp(a.password, b.password) == 0
        && a.bOpenSQLAfterImporting == b.bOpenSQLAfterImporting;
}

} // namespace

// The settings dialog against the settings file and the private keyring.
class TestPrefsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void setUpOnceWithControlsInOrder();
    void cancelKeepsRecordFileAndStore_data();
    void cancelKeepsRecordFileAndStore();
    void okWritesRecordFileAndStore();
    void okWithoutChangeWritesTheSameAgain();
    void longTextIsCut();
    void nonAsciiIsRefused_data();
    void nonAsciiIsRefused();
    void switchesShowAndStore_data();
    void switchesShowAndStore();

private:
    void writeSettings(const QByteArray& contents);

    QTemporaryDir m_dir;
    QString m_conf;
    platform::KeychainCredentialStore m_store;
    std::unique_ptr<PrefsController> m_controller;
    QList<QPair<QString, QString>> m_alerts;
};

void TestPrefsDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_conf = m_dir.filePath(QStringLiteral("Corvane.conf"));
    qputenv("CORVANE_CONF", QFile::encodeName(m_conf));
    SetCredentialStore(&m_store);
    platform::setAlertAnswerer([this](const QString& title, const QString& message) {
        m_alerts.append({title, message});
        return true;
    });
}

void TestPrefsDialog::init()
{
    m_alerts.clear();
    QFile::remove(m_conf);
    m_controller = std::make_unique<PrefsController>();
}

void TestPrefsDialog::cleanup()
{
    m_controller.reset();
    // Entries of our own: other tests use the keyring at the same time.
    for (const char* user : {"alice", "bob", "carol", "dave", "cafe"})
        m_store.remove("prefs.example", user);
    m_store.remove("cafe", "carol");
}

void TestPrefsDialog::cleanupTestCase()
{
    SetCredentialStore(nullptr);
    platform::setAlertAnswerer(nullptr);
}

void TestPrefsDialog::writeSettings(const QByteArray& contents)
{
    QFile file(m_conf);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

void TestPrefsDialog::setUpOnceWithControlsInOrder()
{
    m_controller->initialize();
    QVERIFY(m_controller->window() == nullptr);
    apptest::whenModal([](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(control<QLineEdit>(dialog, "passwordLineEdit")->echoMode(), QLineEdit::Password);
        // Top to bottom in the record's order.
        const char* const names[] = {"serverLineEdit", "userLineEdit", "passwordLineEdit",
                                     "createRevenuesTableCheckBox", "createCurrencyTableCheckBox",
                                     "openSQLAfterImportingCheckBox"};
        int above = -1;
        for (const char* name : names) {
            QWidget* widget = control<QWidget>(dialog, name);
            const int y = widget->mapTo(dialog, QPoint(0, 0)).y();
            QVERIFY2(y > above, name);
            above = y;
        }
        dialog->close();
    });
    m_controller->myShow();
    QDialog* first = m_controller->window();
    QVERIFY(first != nullptr);
    QVERIFY(!first->isVisible());

    apptest::whenModal([](QWidget* dialog) { dialog->close(); });
    m_controller->myShow();
    QCOMPARE(m_controller->window(), first);
    QCOMPARE(m_controller->timesSetUp(), 1);
}

void TestPrefsDialog::cancelKeepsRecordFileAndStore_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("close box") << QStringLiteral("close");
    QTest::newRow("Cancel button") << QStringLiteral("cancel");
}

void TestPrefsDialog::cancelKeepsRecordFileAndStore()
{
    QFETCH(QString, way);
    const QByteArray settings = "bCreateRevenuesTable=0\nbCreateCurrencyTable=1\nbOpenSQLAfterImporting=0\n"
                                "serverName=prefs.example\nuserName=alice\n";
    writeSettings(settings);
    QVERIFY(m_store.store("prefs.example", "alice", "old-pw"));
    const _TPrefs before = *m_controller->initialize();
    QCOMPARE(QByteArray(before.password), QByteArray("old-pw"));

    apptest::whenModal([way](QWidget* dialog) {
        control<QLineEdit>(dialog, "serverLineEdit")->setText(QStringLiteral("other.example"));
        control<QLineEdit>(dialog, "userLineEdit")->setText(QStringLiteral("bob"));
        QLineEdit* password = control<QLineEdit>(dialog, "passwordLineEdit");
        password->setText(QStringLiteral("new-pw"));
        control<QCheckBox>(dialog, "createRevenuesTableCheckBox")->setChecked(true);
        control<QCheckBox>(dialog, "createCurrencyTableCheckBox")->setChecked(false);
        if (way == QLatin1String("escape"))
            QTest::keyClick(password, Qt::Key_Escape);
        else if (way == QLatin1String("close"))
            dialog->close();
        else
            control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    m_controller->myShow();

    QVERIFY(!m_controller->window()->isVisible());
    QVERIFY(sameRecord(myPrefs, before));
    QCOMPARE(readAll(m_conf), settings);
    std::string secret;
    QVERIFY(m_store.lookUp("prefs.example", "alice", secret));
    QCOMPARE(secret, std::string("old-pw"));
    QVERIFY(!m_store.lookUp("other.example", "bob", secret));

    // Reopened, the dialog shows the record again, not the dropped edits.
    apptest::whenModal([](QWidget* dialog) {
        QCOMPARE(control<QLineEdit>(dialog, "serverLineEdit")->text(), QStringLiteral("prefs.example"));
        QCOMPARE(control<QLineEdit>(dialog, "userLineEdit")->text(), QStringLiteral("alice"));
        QCOMPARE(control<QLineEdit>(dialog, "passwordLineEdit")->text(), QStringLiteral("old-pw"));
        QVERIFY(!control<QCheckBox>(dialog, "createRevenuesTableCheckBox")->isChecked());
        QVERIFY(control<QCheckBox>(dialog, "createCurrencyTableCheckBox")->isChecked());
        dialog->close();
    });
    m_controller->myShow();
}

void TestPrefsDialog::okWritesRecordFileAndStore()
{
    m_controller->initialize();
    QCOMPARE(myPrefs.bFirstRun, 1);
    apptest::whenModal([](QWidget* dialog) {
        control<QLineEdit>(dialog, "serverLineEdit")->setText(QStringLiteral("prefs.example"));
        control<QLineEdit>(dialog, "userLineEdit")->setText(QStringLiteral("alice"));
        control<QLineEdit>(dialog, "passwordLineEdit")->setText(QStringLiteral("s3cret pw"));
        control<QCheckBox>(dialog, "createRevenuesTableCheckBox")->setChecked(true);
        control<QCheckBox>(dialog, "createCurrencyTableCheckBox")->setChecked(false);
        control<QCheckBox>(dialog, "openSQLAfterImportingCheckBox")->setChecked(false);
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    m_controller->myShow();

    QVERIFY(!m_controller->window()->isVisible());
    QCOMPARE(QByteArray(myPrefs.serverName), QByteArray("prefs.example"));
    QCOMPARE(QByteArray(myPrefs.userName), QByteArray("alice"));
    QCOMPARE(QByteArray(myPrefs.password), QByteArray("s3cret pw"));
    QCOMPARE(myPrefs.bCreateRevenuesTable, 1);
    QCOMPARE(myPrefs.bCreateCurrencyTable, 0);
    QCOMPARE(myPrefs.bOpenSQLAfterImporting, 0);
    QCOMPARE(myPrefs.bFirstRun, 1); // not the dialog's
    QCOMPARE(readAll(m_conf), QByteArray("bCreateRevenuesTable=1\nbCreateCurrencyTable=0\n"
                                         "bOpenSQLAfterImporting=0\nserverName=prefs.example\n"
                                         "userName=alice\n"));
    QVERIFY(!readAll(m_conf).contains("s3cret"));
    std::string secret;
    QVERIFY(m_store.lookUp("prefs.example", "alice", secret));
    QCOMPARE(secret, std::string("s3cret pw"));
    QCOMPARE(m_controller->bOpenSQLAfterImporting(), 0);
}

void TestPrefsDialog::okWithoutChangeWritesTheSameAgain()
{
    // A password line moves to the store; the other values are written back as they were.
    writeSettings("# old\nuserName=bob\npassword=from-file\nserverName=prefs.example\nbCreateRevenuesTable=1\n");
    m_controller->initialize();
    apptest::whenModal([](QWidget* dialog) {
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    m_controller->myShow();

    QCOMPARE(readAll(m_conf), QByteArray("bCreateRevenuesTable=1\nbCreateCurrencyTable=0\n"
                                         "bOpenSQLAfterImporting=1\nserverName=prefs.example\n"
                                         "userName=bob\n"));
    std::string secret;
    QVERIFY(m_store.lookUp("prefs.example", "bob", secret));
    QCOMPARE(secret, std::string("from-file"));
}

void TestPrefsDialog::longTextIsCut()
{
    m_controller->initialize();
    apptest::whenModal([](QWidget* dialog) {
        control<QLineEdit>(dialog, "serverLineEdit")->setText(QString(150, QLatin1Char('s')));
        control<QLineEdit>(dialog, "passwordLineEdit")->setText(QString(150, QLatin1Char('p')));
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    m_controller->myShow();

    QCOMPARE(QByteArray(myPrefs.serverName), QByteArray(127, 's'));
    QCOMPARE(QByteArray(myPrefs.password), QByteArray(127, 'p'));
    QVERIFY(readAll(m_conf).contains("\nserverName=" + QByteArray(127, 's') + "\n"));
    std::string secret;
    QVERIFY(m_store.lookUp(std::string(127, 's'), "root", secret));
    QCOMPARE(secret, std::string(127, 'p'));
    m_store.remove(std::string(127, 's'), "root");
}

void TestPrefsDialog::nonAsciiIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::newRow("server") << QStringLiteral("serverLineEdit") << QStringLiteral("Server");
    QTest::newRow("user") << QStringLiteral("userLineEdit") << QStringLiteral("User");
    QTest::newRow("password") << QStringLiteral("passwordLineEdit") << QStringLiteral("Password");
}

void TestPrefsDialog::nonAsciiIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, label);
    writeSettings("serverName=prefs.example\nuserName=carol\n");
    m_controller->initialize();
    bool stayedOpen = false;
    apptest::whenModal([&](QWidget* dialog) {
        QLineEdit* edit = dialog->findChild<QLineEdit*>(field);
        edit->setText(QStringLiteral("caf\u00e9"));
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        stayedOpen = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
        QCOMPARE(QApplication::focusWidget(), edit);
        // Plain ASCII is taken.
        edit->setText(QStringLiteral("cafe"));
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    m_controller->myShow();

    QVERIFY(stayedOpen);
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].first, QStringLiteral("Settings"));
    QVERIFY2(m_alerts[0].second.contains(QLatin1Char('"') + label + QLatin1Char('"')),
             qPrintable(m_alerts[0].second));
    QVERIFY(!m_controller->window()->isVisible());
    const char* stored = field == QLatin1String("serverLineEdit") ? myPrefs.serverName
        : field == QLatin1String("userLineEdit")                  ? myPrefs.userName
                                                                  : myPrefs.password;
    QCOMPARE(QByteArray(stored), QByteArray("cafe"));
}

void TestPrefsDialog::switchesShowAndStore_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("fileLine");
    QTest::newRow("revenues table") << QStringLiteral("createRevenuesTableCheckBox")
                                    << QByteArray("bCreateRevenuesTable=1\n");
    QTest::newRow("currency table") << QStringLiteral("createCurrencyTableCheckBox")
                                    << QByteArray("bCreateCurrencyTable=1\n");
    QTest::newRow("open SQL log") << QStringLiteral("openSQLAfterImportingCheckBox")
                                  << QByteArray("bOpenSQLAfterImporting=1\n");
    QTest::newRow("one transaction per report") << QStringLiteral("transactionPerReportCheckBox")
                                                << QByteArray("bTransactionPerReport=1\n");
    QTest::newRow("skip imported reports") << QStringLiteral("skipImportedReportsCheckBox")
                                           << QByteArray("bSkipImportedReports=1\n");
    QTest::newRow("identifiers as written") << QStringLiteral("storeIdentifiersAsWrittenCheckBox")
                                            << QByteArray("bStoreIdentifiersAsWritten=1\n");
}

void TestPrefsDialog::switchesShowAndStore()
{
    QFETCH(QString, box);
    QFETCH(QByteArray, fileLine);
    writeSettings("bCreateRevenuesTable=0\nbCreateCurrencyTable=0\nbOpenSQLAfterImporting=0\n"
                  "serverName=prefs.example\nuserName=dave\n");
    m_controller->initialize();
    apptest::whenModal([box](QWidget* dialog) {
        const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
        QCOMPARE(boxes.size(), 6);
        for (QCheckBox* each : boxes)
            QVERIFY2(!each->isChecked(), qPrintable(each->objectName()));
        // A mixed state counts as off.
        for (QCheckBox* each : boxes) {
            each->setTristate(true);
            each->setCheckState(Qt::PartiallyChecked);
        }
        dialog->findChild<QCheckBox*>(box)->setCheckState(Qt::Checked);
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    m_controller->myShow();

    const QByteArray file = readAll(m_conf);
    QCOMPARE(file.count("=1\n"), 1);
    QVERIFY2(file.contains(fileLine), file.constData());
    QCOMPARE(myPrefs.bCreateRevenuesTable + myPrefs.bCreateCurrencyTable + myPrefs.bOpenSQLAfterImporting
                 + myPrefs.bTransactionPerReport + myPrefs.bSkipImportedReports
                 + myPrefs.bStoreIdentifiersAsWritten,
             1);
    // Off, the additions leave no line: the file reads the same without them.
    QCOMPARE(file.count("bTransactionPerReport"), int(box == QLatin1String("transactionPerReportCheckBox")));
    QCOMPARE(file.count("bSkipImportedReports"), int(box == QLatin1String("skipImportedReportsCheckBox")));
    QCOMPARE(file.count("bStoreIdentifiersAsWritten"),
             int(box == QLatin1String("storeIdentifiersAsWrittenCheckBox")));
}

QTEST_MAIN(TestPrefsDialog)
#include "TestPrefsDialog.moc"
