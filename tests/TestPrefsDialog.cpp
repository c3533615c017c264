/*
 * Drives the settings dialog through PrefsController and checks what each way of leaving it does
 * to the record myPrefs, the settings file and the keyring. A test usually writes a settings file,
 * calls initialize() to load it, queues a lambda with apptest::whenModal and then calls myShow(),
 * which returns once that lambda has closed the dialog. The order matters: a lambda queued after
 * myShow() would come too late to operate the dialog. Alerts and file choosers are answered by
 * callbacks, so no person is needed. Settings path, keyring and alert list are shared between
 * tests, which is why init() and cleanup() reset them around each one.
 */
#include "AppTestSupport.h"
#include "Alerts.h"
#include "FileChooser.h"
#include "KeychainCredentialStore.h"
#include "FetchRun.h"
#include "PrefsController.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// Finds a child by type and object name, so a control of the right name but another class counts
// as missing. A miss ends the whole run through qFatal, which prints the name; callers can
// therefore use the pointer without a null check, even inside lambdas, where a failed QVERIFY
// would leave just the lambda.
template <typename T>
T* control(QWidget* dialog, const char* name)
{
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

// A file that cannot be opened reads as "(none)", which keeps a missing settings file apart from
// an empty one and shows up plainly in a failed QCOMPARE.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Compares field by field instead of with memcmp: strcmp stops at the terminator, so bytes left
// behind a shorter text in the fixed arrays, or padding between fields, do not count as a
// difference.
bool sameRecord(const _TPrefs& a, const _TPrefs& b)
{
    return a.bFirstRun == b.bFirstRun && a.bCreateCurrencyTable == b.bCreateCurrencyTable
        && a.bCreateRevenuesTable == b.bCreateRevenuesTable
        && std::strcmp(a.serverName, b.serverName) == 0 && std::strcmp(a.userName, b.userName) == 0
        && std::strcmp(a.password, b.password) == 0
        && a.bOpenSQLAfterImporting == b.bOpenSQLAfterImporting
        && a.bEncryptConnection == b.bEncryptConnection && std::strcmp(a.caFile, b.caFile) == 0;
}

} // namespace

// The settings dialog against the settings file and the private keyring.
class TestPrefsDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name. initTestCase() and cleanupTestCase() run once around the
    // whole class, while init() and cleanup() run around each test function and, where a _data
    // slot supplies rows, around each row.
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
    void bulkImportImpliesOneTransaction();
    void encryptionRoundTrip_data();
    void encryptionRoundTrip();
    void badServerOrCAFileIsRefused_data();
    void badServerOrCAFileIsRefused();
    void storeSettingsAndKey();
    void storeKeyAndAddressChecked_data();
    void storeKeyAndAddressChecked();

private:
    // Declared outside the slots section, so Qt Test does not run it as a test. Call it before
    // initialize(), which is what reads the file.
    void writeSettings(const QByteArray& contents);

    // Holds the settings file, the CA file and the generated keys, and is deleted with its
    // contents when the test object goes. It lives for the whole class, so files other than m_conf
    // stay from one test to the next.
    QTemporaryDir m_dir;
    QString m_conf;
    // Handed to the program by address in initTestCase(), so it has to outlive that use;
    // cleanupTestCase() takes the pointer back. The tests also query it directly to see what the
    // dialog really stored.
    platform::KeychainCredentialStore m_store;
    // Replaced for each test row, because a controller keeps its dialog once built: a fresh one
    // starts with no window and a set-up count of its own.
    std::unique_ptr<PrefsController> m_controller;
    // Title and message of each alert, in the order raised. Emptied in init(), so the counts in a
    // test concern that test alone.
    QList<QPair<QString, QString>> m_alerts;
};

// The environment variable and the credential store are set before the first controller exists, so
// that no test touches the user's own settings file. encodeName turns the path into the bytes the
// file system expects.
void TestPrefsDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_conf = m_dir.filePath(QStringLiteral("Corvane.conf"));
    qputenv("CORVANE_CONF", QFile::encodeName(m_conf));
    SetCredentialStore(&m_store);
    // The callback captures this, so it must not stay installed longer than the test object;
    // cleanupTestCase() removes it. It answers true to each alert and lets the dialog's code carry
    // on at once.
    platform::setAlertAnswerer([this](const QString& title, const QString& message) {
        m_alerts.append({title, message});
        return true;
    });
}

// Removing the file gives each row a start without settings. The controller is created but not
// initialized here, which leaves a test the chance to write its own file first.
void TestPrefsDialog::init()
{
    m_alerts.clear();
    QFile::remove(m_conf);
    m_controller = std::make_unique<PrefsController>();
}

// Runs after failed tests too, so it lists the server and user pairs the tests here may have
// stored, whichever test has just run. Many of them are absent at any given time, and the results
// of remove() are ignored. A test that stores under a new pair must add it here or remove it
// itself, as longTextIsCut() does.
void TestPrefsDialog::cleanup()
{
    m_controller.reset();
    // Entries of our own: other tests use the keyring at the same time.
    for (const char* user : {"alice", "bob", "carol", "dave", "cafe"})
        m_store.remove("prefs.example", user);
    // The server row of nonAsciiIsRefused() ends with "cafe" as the server while the user stays
    // carol. The addresses in the next loop come from the accepted values of
    // badServerOrCAFileIsRefused() and from encryptionRoundTrip().
    m_store.remove("cafe", "carol");
    for (const char* server : {"[2001:db8::7]:3307", "db:65535", "db", "db:3306", "[::1]:3306"})
        m_store.remove(server, "carol");
    m_store.remove(kStoreKeyringServer, "PREFSKEY1");
    // A test may install a chooser callback that refers to its own local variables, and a failed
    // check leaves the test before it can withdraw it. Clearing it here keeps such a callback from
    // reaching the next test.
    platform::setFileChooserAnswerer(nullptr);
}

void TestPrefsDialog::cleanupTestCase()
{
    SetCredentialStore(nullptr);
    platform::setAlertAnswerer(nullptr);
    platform::setFileChooserAnswerer(nullptr);
}

// The QFile goes out of scope on return, which flushes and closes it, so the contents are on disk
// by the time initialize() reads them. QVERIFY returns from this helper alone; the calling test
// runs on, though it is already marked as failed.
void TestPrefsDialog::writeSettings(const QByteArray& contents)
{
    QFile file(m_conf);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// Shows the dialog twice with one controller. The window does not exist after initialize(),
// appears with the first myShow(), and is the same object after the second, with the set-up
// counted once.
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
        // Starts at -1 so that a first control at y = 0 still passes. The comparison is strict, so
        // two of these controls on the same row fail as well as two in the wrong order.
        int above = -1;
        for (const char* name : names) {
            QWidget* widget = control<QWidget>(dialog, name);
            // A widget's own y() is relative to its direct parent, which may be a group box or
            // another container. mapTo brings the positions into the dialog's coordinates, where
            // they can be compared.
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

// One row for each way of dismissing the dialog without OK; all three must leave the same traces,
// namely none.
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
    // The password goes into the keyring before initialize(), since the settings file has no
    // password line and the record can get it from nowhere else. The check two lines below
    // confirms that it was loaded.
    QVERIFY(m_store.store("prefs.example", "alice", "old-pw"));
    // Taken as a copy. A pointer or reference to the live record would change along with it, and
    // the comparison after Cancel would prove nothing.
    const _TPrefs before = *m_controller->initialize();
    QCOMPARE(QByteArray(before.password), QByteArray("old-pw"));

    apptest::whenModal([way](QWidget* dialog) {
        control<QLineEdit>(dialog, "serverLineEdit")->setText(QStringLiteral("other.example"));
        control<QLineEdit>(dialog, "userLineEdit")->setText(QStringLiteral("bob"));
        QLineEdit* password = control<QLineEdit>(dialog, "passwordLineEdit");
        password->setText(QStringLiteral("new-pw"));
        // Both boxes are set to the opposite of the file's values, 0 and 1, so a dialog that
        // wrongly saved them would change the record and the file.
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
    // Compared byte for byte with what the test wrote, so even rewriting the same values in
    // another layout would fail.
    QCOMPARE(readAll(m_conf), settings);
    std::string secret;
    QVERIFY(m_store.lookUp("prefs.example", "alice", secret));
    QCOMPARE(secret, std::string("old-pw"));
    // The edited server and user are looked up as well: keeping the old entry is not enough if a
    // new one was added under the dropped names.
    QVERIFY(!m_store.lookUp("other.example", "bob", secret));

    // Reopened, the dialog shows the record again, not the dropped edits.
    apptest::whenModal([](QWidget* dialog) {
        // The dialog object is reused between showings, so its fields still hold the dropped edits
        // unless they are filled from the record again each time.
        QCOMPARE(control<QLineEdit>(dialog, "serverLineEdit")->text(), QStringLiteral("prefs.example"));
        QCOMPARE(control<QLineEdit>(dialog, "userLineEdit")->text(), QStringLiteral("alice"));
        QCOMPARE(control<QLineEdit>(dialog, "passwordLineEdit")->text(), QStringLiteral("old-pw"));
        QVERIFY(!control<QCheckBox>(dialog, "createRevenuesTableCheckBox")->isChecked());
        QVERIFY(control<QCheckBox>(dialog, "createCurrencyTableCheckBox")->isChecked());
        dialog->close();
    });
    m_controller->myShow();
}

// Starts without a settings file, so the values come from defaults and from the edits below. After
// OK the same values must be found in three places: text and switches in the record, the same
// without the password in the file, and the password in the keyring under server and user.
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
    // The whole file is compared, which fixes the order of the lines and shows that switches left
    // off, such as encryption, add no line of their own.
    QCOMPARE(readAll(m_conf), QByteArray("bCreateRevenuesTable=1\nbCreateCurrencyTable=0\n"
                                         "bOpenSQLAfterImporting=0\nserverName=prefs.example\n"
                                         "userName=alice\n"));
    QVERIFY(!readAll(m_conf).contains("s3cret"));
    std::string secret;
    QVERIFY(m_store.lookUp("prefs.example", "alice", secret));
    QCOMPARE(secret, std::string("s3cret pw"));
    QCOMPARE(m_controller->bOpenSQLAfterImporting(), 0);
}

// The input is deliberately untidy: a comment line, another order, a password and two switches
// missing. After OK the file has its fixed order, the comment and password lines are gone, and the
// missing switches appear with their defaults, 0 for the currency table and 1 for opening the SQL.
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
    // The password is stored under the server and user of the same file, although its line comes
    // before serverName there; the order of the lines must not matter.
    QVERIFY(m_store.lookUp("prefs.example", "bob", secret));
    QCOMPARE(secret, std::string("from-file"));
}

// Types 150 characters into two fields and expects the first 127 in the record, the file and the
// keyring. No alert is involved: these texts are shortened silently, unlike an overlong CA file
// path, which is refused.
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
    // The newline directly after the 127th character proves the cut in the file; without it, a
    // line of 150 would also contain the searched text.
    QVERIFY(readAll(m_conf).contains("\nserverName=" + QByteArray(127, 's') + "\n"));
    std::string secret;
    // The user is "root" because the test neither writes a settings file nor edits that field, so
    // the default applies. The server part of the entry is the shortened name, so a lookup with
    // the full 150 characters would be a different entry.
    QVERIFY(m_store.lookUp(std::string(127, 's'), "root", secret));
    QCOMPARE(secret, std::string(127, 'p'));
    // This pair is not in the list in cleanup(), so the test removes its own entry.
    m_store.remove(std::string(127, 's'), "root");
}

// The label is the text the alert must quote, so the user can tell which field was refused.
void TestPrefsDialog::nonAsciiIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::newRow("server") << QStringLiteral("serverLineEdit") << QStringLiteral("Server");
    QTest::newRow("user") << QStringLiteral("userLineEdit") << QStringLiteral("User");
    QTest::newRow("password") << QStringLiteral("passwordLineEdit") << QStringLiteral("Password");
}

// Presses OK twice in one showing: first with an accented letter, which must leave the dialog open
// with the focus in the refused field, then with plain letters, which must close it. The single
// alert counted afterwards shows that the second attempt raised none.
void TestPrefsDialog::nonAsciiIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, label);
    writeSettings("serverName=prefs.example\nuserName=carol\n");
    m_controller->initialize();
    // Noted inside the lambda and checked later, because after myShow() the dialog is closed in
    // either case and its state no longer tells whether the first OK was refused.
    bool stayedOpen = false;
    apptest::whenModal([&](QWidget* dialog) {
        // Focus is only told for the active window, which the platform makes so a little later.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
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
    // Picks the record's field that belongs to the edited control, so one comparison serves the
    // three rows.
    const char* stored = field == QLatin1String("serverLineEdit") ? myPrefs.serverName
        : field == QLatin1String("userLineEdit")                  ? myPrefs.userName
                                                                  : myPrefs.password;
    QCOMPARE(QByteArray(stored), QByteArray("cafe"));
}

// Each row names one check box and the line that must appear in the file when just that box is
// ticked. A new switch needs a row here and a place in the sums and counts of the test.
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
    QTest::newRow("bulk import") << QStringLiteral("bulkInsertCheckBox") << QByteArray("bBulkInsert=1\n");
    QTest::newRow("skip imported reports") << QStringLiteral("skipImportedReportsCheckBox")
                                           << QByteArray("bSkipImportedReports=1\n");
    QTest::newRow("encrypt connection") << QStringLiteral("encryptConnectionCheckBox")
                                        << QByteArray("bEncryptConnection=1\n");
    QTest::newRow("identifiers as written") << QStringLiteral("storeIdentifiersAsWrittenCheckBox")
                                            << QByteArray("bStoreIdentifiersAsWritten=1\n");
    QTest::newRow("price by month") << QStringLiteral("priceByMonthCheckBox")
                                    << QByteArray("bPriceByMonth=1\n");
}

// Sets each box to the mixed state, then ticks one. The file and the record must show exactly one
// switch on, which catches both a mixed box stored as on and a box wired to another one's field.
void TestPrefsDialog::switchesShowAndStore()
{
    QFETCH(QString, box);
    QFETCH(QByteArray, fileLine);
    writeSettings("bCreateRevenuesTable=0\nbCreateCurrencyTable=0\nbOpenSQLAfterImporting=0\n"
                  "serverName=prefs.example\nuserName=dave\n");
    m_controller->initialize();
    apptest::whenModal([box](QWidget* dialog) {
        const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
        // A fixed count, so adding a check box to the dialog fails here until this test covers it
        // too.
        QCOMPARE(boxes.size(), 9);
        for (QCheckBox* each : boxes)
            QVERIFY2(!each->isChecked(), qPrintable(each->objectName()));
        // A mixed state counts as off.
        for (QCheckBox* each : boxes) {
            // A box accepts the mixed state from a user only when it is tristate; the state is
            // then set directly. Qt numbers the states 0, 1 and 2 for off, mixed and ticked, so
            // storing the raw number would make the sum below differ from 1.
            each->setTristate(true);
            each->setCheckState(Qt::PartiallyChecked);
        }
        dialog->findChild<QCheckBox*>(box)->setCheckState(Qt::Checked);
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    m_controller->myShow();

    const QByteArray file = readAll(m_conf);
    // Counts values of 1 at the end of a line, whatever the key. Together with the next check this
    // means the expected line is the one switch that is on.
    QCOMPARE(file.count("=1\n"), 1);
    QVERIFY2(file.contains(fileLine), file.constData());
    QCOMPARE(myPrefs.bCreateRevenuesTable + myPrefs.bCreateCurrencyTable + myPrefs.bOpenSQLAfterImporting
                 + myPrefs.bTransactionPerReport + myPrefs.bSkipImportedReports
                 + myPrefs.bEncryptConnection + myPrefs.bStoreIdentifiersAsWritten
                 + myPrefs.bPriceByMonth + myPrefs.bBulkInsert,
             1);
    // Off, the additions leave no line: the file reads the same without them.
    QCOMPARE(file.count("bTransactionPerReport"), int(box == QLatin1String("transactionPerReportCheckBox")));
    // The comparison with the row's box gives 1 or 0, so the key must occur once in its own row
    // and not at all in the others.
    QCOMPARE(file.count("bSkipImportedReports"), int(box == QLatin1String("skipImportedReportsCheckBox")));
    QCOMPARE(file.count("bStoreIdentifiersAsWritten"),
             int(box == QLatin1String("storeIdentifiersAsWrittenCheckBox")));
    QCOMPARE(file.count("bPriceByMonth"), int(box == QLatin1String("priceByMonthCheckBox")));
    QCOMPARE(file.count("bBulkInsert"), int(box == QLatin1String("bulkInsertCheckBox")));
    // The base currency is not edited here, and an untouched one adds no line either.
    QCOMPARE(file.count("baseCurrency"), 0);
}

// Bulk import implies one transaction per report. The test checks that the dialog shows this on
// the other box without letting the implied tick leak into the stored switch.
void TestPrefsDialog::bulkImportImpliesOneTransaction()
{
    writeSettings("bCreateRevenuesTable=0\nbCreateCurrencyTable=0\nbOpenSQLAfterImporting=0\n"
                  "serverName=prefs.example\nuserName=dave\n");
    m_controller->initialize();
    apptest::whenModal([](QWidget* dialog) {
        auto* transaction = dialog->findChild<QCheckBox*>(QStringLiteral("transactionPerReportCheckBox"));
        auto* bulk = dialog->findChild<QCheckBox*>(QStringLiteral("bulkInsertCheckBox"));
        QVERIFY(transaction->isEnabled() && !transaction->isChecked());
        // Ticked, bulk import shows the transaction it implies; unticked, the box is as it was.
        bulk->click();
        QVERIFY(transaction->isChecked());
        QVERIFY(!transaction->isEnabled());
        // Clicks alternate the box: on, off and on again. The middle step proves that the
        // transaction box gets back its earlier unticked state, and the last leaves bulk import on
        // for OK.
        bulk->click();
        QVERIFY(!transaction->isChecked());
        QVERIFY(transaction->isEnabled());
        bulk->click();
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    m_controller->myShow();
    // Stored as chosen: the transaction switch keeps its own value.
    QCOMPARE(myPrefs.bBulkInsert, 1);
    // The box was ticked when OK was pressed, yet 0 is stored. Saving what the box shows would
    // turn the implied value into a choice that outlives bulk import.
    QCOMPARE(myPrefs.bTransactionPerReport, 0);
    QVERIFY(!readAll(m_conf).contains("bTransactionPerReport"));

    // Shown again, the implied box is ticked and disabled.
    apptest::whenModal([](QWidget* dialog) {
        auto* transaction = dialog->findChild<QCheckBox*>(QStringLiteral("transactionPerReportCheckBox"));
        QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("bulkInsertCheckBox"))->isChecked());
        QVERIFY(transaction->isChecked() && !transaction->isEnabled());
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    m_controller->myShow();
}

// The written column holds the lines expected after userName, with %1 standing for the CA file's
// path, which is known only when the test runs. The "off" row expects no extra line.
void TestPrefsDialog::encryptionRoundTrip_data()
{
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<QString>("way"); // how the CA file gets into its field: typed, chosen, none
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("on, CA file chosen") << true << QStringLiteral("chosen")
                                        << QByteArray("bEncryptConnection=1\ncaFile=%1\n");
    QTest::newRow("on, CA file typed") << true << QStringLiteral("typed")
                                       << QByteArray("bEncryptConnection=1\ncaFile=%1\n");
    QTest::newRow("on, system authorities") << true << QStringLiteral("none")
                                            << QByteArray("bEncryptConnection=1\n");
    QTest::newRow("off") << false << QStringLiteral("none") << QByteArray();
}

// Checks the way out and the way back: the dialog's values go to the file, then a new controller
// loads that file and its dialog must show them again.
void TestPrefsDialog::encryptionRoundTrip()
{
    QFETCH(bool, encrypt);
    QFETCH(QString, way);
    QFETCH(QByteArray, written);
    // The space in the name is part of the test: the path must come through the settings file
    // whole. The file has to exist, because OK refuses a CA file it cannot read.
    const QString ca = m_dir.filePath(QStringLiteral("db ca.pem"));
    QVERIFY(apptest::writeFile(ca, "-----BEGIN CERTIFICATE-----\n"));
    writeSettings("serverName=[2001:db8::7]:3307\nuserName=carol\n");
    m_controller->initialize();
    QStringList chooserAsked;
    // Captures local variables by reference, so it is withdrawn right after myShow(), before they
    // go out of scope. The titles it collects show whether a chooser was really asked for.
    platform::setFileChooserAnswerer([&](const QString& title, const QString&) {
        chooserAsked << title;
        return ca;
    });

    apptest::whenModal([&](QWidget* dialog) {
        auto* box = control<QCheckBox>(dialog, "encryptConnectionCheckBox");
        QCOMPARE(box->text(), QStringLiteral("&Encrypt the connection (TLS)"));
        QVERIFY(!box->isChecked());
        auto* caEdit = control<QLineEdit>(dialog, "caFileLineEdit");
        auto* choose = control<QPushButton>(dialog, "caFileButton");
        // The CA file only matters with encryption on.
        QVERIFY(!caEdit->isEnabled());
        QVERIFY(!choose->isEnabled());
        // Both CA controls follow the box at once, without OK. In the "off" row nothing changes
        // and they stay disabled.
        box->setChecked(encrypt);
        QCOMPARE(caEdit->isEnabled(), encrypt);
        QCOMPARE(choose->isEnabled(), encrypt);
        if (way == QLatin1String("chosen"))
            QTest::mouseClick(choose, Qt::LeftButton);
        else if (way == QLatin1String("typed"))
            caEdit->setText(ca);
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    m_controller->myShow();
    // The chooser must be asked once when its button is clicked and not at all when the path is
    // typed or left empty.
    QCOMPARE(chooserAsked.size(), way == QLatin1String("chosen") ? 1 : 0);
    platform::setFileChooserAnswerer(nullptr);

    const QByteArray expected = "bCreateRevenuesTable=0\nbCreateCurrencyTable=0\n"
                                "bOpenSQLAfterImporting=1\nserverName=[2001:db8::7]:3307\n"
                                "userName=carol\n"
        + QString::fromLatin1(written).arg(ca).toLocal8Bit();
    QCOMPARE(readAll(m_conf), expected);

    // Read back from the file, the dialog shows the same.
    m_controller = std::make_unique<PrefsController>();
    m_controller->initialize();
    // The new controller has no dialog yet, so what is shown next was filled from the loaded
    // record and cannot be left over from the earlier window.
    QCOMPARE(int(myPrefs.bEncryptConnection), int(encrypt));
    apptest::whenModal([&](QWidget* dialog) {
        QCOMPARE(control<QCheckBox>(dialog, "encryptConnectionCheckBox")->isChecked(), encrypt);
        QCOMPARE(control<QLineEdit>(dialog, "caFileLineEdit")->text(),
                 way == QLatin1String("none") ? QString() : ca);
        QCOMPARE(control<QLineEdit>(dialog, "serverLineEdit")->text(),
                 QStringLiteral("[2001:db8::7]:3307"));
        dialog->close();
    });
    m_controller->myShow();
}

// Each row gives a refused value, an acceptable one for the same field, the label the alert must
// quote and the reason it must contain. The ports sit on the limits: 65536 is the first one too
// high and 65535 the last one allowed, while 0 and an empty port fail at the other end.
void TestPrefsDialog::badServerOrCAFileIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("why");
    const QString badPort = QStringLiteral("has a port that is not a number from 1 to 65535");
    // One slash and 140 letters make 141 characters, above the limit of 127. Cutting a path would
    // make it name a different file, so this is refused instead of shortened.
    const QString longPath = QLatin1Char('/') + QString(140, QLatin1Char('c'));
    QTest::newRow("port too high") << QStringLiteral("serverLineEdit") << QStringLiteral("db:65536")
                                   << QStringLiteral("db:65535") << QStringLiteral("Server") << badPort;
    QTest::newRow("port 0") << QStringLiteral("serverLineEdit") << QStringLiteral("db:0")
                            << QStringLiteral("db") << QStringLiteral("Server") << badPort;
    QTest::newRow("port empty") << QStringLiteral("serverLineEdit") << QStringLiteral("db:")
                                << QStringLiteral("db:3306") << QStringLiteral("Server") << badPort;
    QTest::newRow("IPv6 port not a number")
        << QStringLiteral("serverLineEdit") << QStringLiteral("[::1]:mysql")
        << QStringLiteral("[::1]:3306") << QStringLiteral("Server") << badPort;
    QTest::newRow("IPv6 bracket not closed")
        << QStringLiteral("serverLineEdit") << QStringLiteral("[::1:3306")
        << QStringLiteral("[::1]:3306") << QStringLiteral("Server")
        << QStringLiteral("has a '[' without a ']'");
    QTest::newRow("CA file path too long")
        << QStringLiteral("caFileLineEdit") << longPath << QString() << QStringLiteral("CA file")
        << QStringLiteral("longer than 127 characters");
    QTest::newRow("CA file missing")
        << QStringLiteral("caFileLineEdit") << QStringLiteral("/nonexistent/ca.pem") << QString()
        << QStringLiteral("CA file") << QStringLiteral("names no file that can be read");
    const QString notCode = QStringLiteral("must be a currency code of three capital letters");
    QTest::newRow("base currency in lower case")
        << QStringLiteral("baseCurrencyLineEdit") << QStringLiteral("eur") << QStringLiteral("EUR")
        << QStringLiteral("Base currency") << notCode;
    QTest::newRow("base currency of four letters")
        << QStringLiteral("baseCurrencyLineEdit") << QStringLiteral("EURO") << QStringLiteral("GBP")
        << QStringLiteral("Base currency") << notCode;
    QTest::newRow("base currency empty")
        << QStringLiteral("baseCurrencyLineEdit") << QString() << QStringLiteral("CHF")
        << QStringLiteral("Base currency") << notCode;
}

// Works like nonAsciiIsRefused(): OK with the bad value must keep the dialog open and focus the
// field, OK with the good one must close it. Besides the label, the alert's reason is checked, so
// a refusal for the wrong cause fails.
void TestPrefsDialog::badServerOrCAFileIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, bad);
    QFETCH(QString, good);
    QFETCH(QString, label);
    QFETCH(QString, why);
    // Encryption is on from the start because the CA file field is disabled without it, and a
    // disabled field cannot take the focus that is checked below.
    writeSettings("serverName=prefs.example\nuserName=carol\nbEncryptConnection=1\n");
    m_controller->initialize();
    bool stayedOpen = false;
    apptest::whenModal([&](QWidget* dialog) {
        // Focus is only told for the active window, which the platform makes so a little later.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QLineEdit* edit = dialog->findChild<QLineEdit*>(field);
        edit->setText(bad);
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        stayedOpen = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
        QCOMPARE(QApplication::focusWidget(), edit);
        edit->setText(good);
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    m_controller->myShow();

    QVERIFY(stayedOpen);
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].first, QStringLiteral("Settings"));
    QVERIFY2(m_alerts[0].second.contains(QLatin1Char('"') + label + QLatin1Char('"')),
             qPrintable(m_alerts[0].second));
    QVERIFY2(m_alerts[0].second.contains(why), qPrintable(m_alerts[0].second));
    QVERIFY(!m_controller->window()->isVisible());
    // The same choice as in nonAsciiIsRefused(), made into a QByteArray so that an empty CA file
    // compares equal to the empty good value.
    const QByteArray stored = field == QLatin1String("serverLineEdit") ? myPrefs.serverName
        : field == QLatin1String("caFileLineEdit")                     ? myPrefs.caFile
                                                                       : myPrefs.baseCurrency;
    QCOMPARE(stored, good.toLatin1());
    // Only the good value went to the file; the CA file's line is left out while empty.
    const QByteArray file = readAll(m_conf);
    // The base currency is expected as the last line, hence endsWith. In the CA file rows the file
    // must end with the encryption line directly after the user, which leaves no room for a caFile
    // line.
    if (field == QLatin1String("baseCurrencyLineEdit"))
        QVERIFY2(file.endsWith("\nbaseCurrency=" + good.toLatin1() + "\n"), file.constData());
    else if (field == QLatin1String("serverLineEdit"))
        QVERIFY2(file.contains("\nserverName=" + good.toLatin1() + "\n"), file.constData());
    else
        QVERIFY2(file.endsWith("\nuserName=carol\nbEncryptConnection=1\n"), file.constData());
}

namespace {

// A key as the store issues it, in a file named as the store names it.
QString makeStoreKey(const QString& folder)
{
    // The first command writes the key in the older EC format and the second converts it to an
    // unencrypted PKCS#8 file, the form a .p8 key has. The intermediate file stays in the folder.
    const QString sec1 = folder + QStringLiteral("/k.pem");
    // The part between "AuthKey_" and ".p8" matters: the dialog takes the key ID from it, and the
    // tests and cleanup() look for PREFSKEY1.
    const QString p8 = folder + QStringLiteral("/AuthKey_PREFSKEY1.p8");
    QProcess one;
    one.start(QStringLiteral("openssl"), {"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", sec1});
    QProcess two;
    if (!one.waitForFinished(30000) || one.exitCode() != 0)
        return {};
    // Started only after the first command has finished, since it reads the file that one writes.
    // If openssl cannot be started, takes longer than 30 seconds or reports an error, the function
    // returns an empty string, which the caller checks.
    two.start(QStringLiteral("openssl"), {"pkcs8", "-topk8", "-nocrypt", "-in", sec1, "-out", p8});
    return two.waitForFinished(30000) && two.exitCode() == 0 ? p8 : QString();
}

} // namespace

// Chooses a real key and fills in the store fields, then follows the values after OK: IDs and
// address go to the settings file, the key itself to the keyring. The key ID is never typed, so
// its line in the file must come from the chosen file's name.
void TestPrefsDialog::storeSettingsAndKey()
{
    const QString key = makeStoreKey(m_dir.path());
    QVERIFY(!key.isEmpty());
    platform::setFileChooserAnswerer([key](const QString&, const QString&) { return key; });
    m_controller->initialize();
    // Read inside the lambda between choosing and OK. The text shows that choosing a key only
    // marks it, and that the keyring is written when the dialog is accepted.
    QString stateAfterChoosing;
    apptest::whenModal([&stateAfterChoosing](QWidget* dialog) {
        QCOMPARE(control<QLabel>(dialog, "storeKeyStateLabel")->text(), QStringLiteral("No key in the keyring"));
        control<QLineEdit>(dialog, "storeIssuerIdLineEdit")->setText(QStringLiteral("69a6de70-03db"));
        control<QLineEdit>(dialog, "storeVendorNumberLineEdit")->setText(QStringLiteral("80012345"));
        // Plain http is accepted here because the address is the local machine; the next test
        // expects the same scheme to be refused for another host.
        control<QLineEdit>(dialog, "storeApiUrlLineEdit")->setText(QStringLiteral("http://127.0.0.1:8766"));
        control<QPushButton>(dialog, "storeKeyButton")->click();
        stateAfterChoosing = control<QLabel>(dialog, "storeKeyStateLabel")->text();
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    m_controller->myShow();
    QCOMPARE(m_alerts.size(), 0);
    QCOMPARE(stateAfterChoosing, QStringLiteral("Chosen: stored in the keyring at OK"));
    // The key ID comes from the file's name; the key goes to the keyring, never the file.
    const QByteArray conf = readAll(m_conf);
    QVERIFY2(conf.endsWith("storeIssuerId=69a6de70-03db\nstoreKeyId=PREFSKEY1\n"
                           "storeVendorNumber=80012345\nstoreApiUrl=http://127.0.0.1:8766\n"),
             conf.constData());
    // PEM key files carry these words in their header line, so their absence shows that no key
    // text reached the settings file.
    QVERIFY(!conf.contains("PRIVATE KEY"));
    std::string secret;
    QVERIFY(m_store.lookUp(kStoreKeyringServer, "PREFSKEY1", secret));
    // The entry must equal the chosen file byte for byte, line ends included, and not some
    // converted form of the key.
    QCOMPARE(QByteArray::fromStdString(secret), readAll(key));

    // Shown again: the key is there.
    apptest::whenModal([](QWidget* dialog) {
        QCOMPARE(control<QLabel>(dialog, "storeKeyStateLabel")->text(), QStringLiteral("In the keyring"));
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    m_controller->myShow();
}

// An empty keyFile means that the test does not click the key button, so each row has a single
// cause for its alert: the first a file that is no key, the second the address.
void TestPrefsDialog::storeKeyAndAddressChecked_data()
{
    QTest::addColumn<QByteArray>("keyFile");
    QTest::addColumn<QString>("apiUrl");
    QTest::addColumn<QString>("alert");
    QTest::newRow("not a key") << QByteArray("-----BEGIN CERTIFICATE-----\n") << ""
                               << "AuthKey_PREFSKEY1.p8 cannot be used: the key is not a .p8 private key.";
    QTest::newRow("plain http to another host") << QByteArray() << "http://api.example.com"
                                                << "The field \"Store API\" cannot be used";
}

// Both rows expect exactly one alert and an untouched keyring. Chosen or not, the file at this
// path replaces any key that storeSettingsAndKey() left in the shared folder.
void TestPrefsDialog::storeKeyAndAddressChecked()
{
    QFETCH(QByteArray, keyFile);
    QFETCH(QString, apiUrl);
    QFETCH(QString, alert);
    const QString key = m_dir.filePath(QStringLiteral("AuthKey_PREFSKEY1.p8"));
    QFile file(key);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(keyFile);
    // Closed explicitly, because the QFile lives until the end of the test and the dialog reads
    // the file earlier; unflushed contents would look like an empty key.
    file.close();
    platform::setFileChooserAnswerer([key](const QString&, const QString&) { return key; });
    m_controller->initialize();
    apptest::whenModal([&](QWidget* dialog) {
        control<QLineEdit>(dialog, "storeKeyIdLineEdit")->setText(QStringLiteral("PREFSKEY1"));
        if (!keyFile.isEmpty())
            control<QPushButton>(dialog, "storeKeyButton")->click();
        control<QLineEdit>(dialog, "storeApiUrlLineEdit")->setText(apiUrl);
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        // If OK has already closed the dialog there is nothing to cancel; if it was refused,
        // Cancel is needed, or myShow() would not return.
        if (dialog->isVisible()) // refused: the dialog stays
            control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    m_controller->myShow();
    QCOMPARE(m_alerts.size(), 1);
    // Compares just the beginning, since the second row gives only the part of the message that
    // names the field and leaves the reason after it open.
    QVERIFY2(m_alerts.first().second.startsWith(alert), qPrintable(m_alerts.first().second));
    std::string secret;
    QVERIFY(!m_store.lookUp(kStoreKeyringServer, "PREFSKEY1", secret));
}

// Supplies main() with the application object that widgets need and runs the class. The .moc file
// is included below because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same translation unit.
QTEST_MAIN(TestPrefsDialog)
#include "TestPrefsDialog.moc"
