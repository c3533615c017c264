/*
 * Checks that passwords survive a round trip through the keychain store and that reading and
 * writing the settings use it. Before each test, init removes the old settings file, points
 * CORVANE_CONF at its path and installs m_store as the credential store. Afterwards cleanup
 * uninstalls the store and deletes the entries, so the next test finds none. The last test starts
 * this program again as a child to see how it behaves without a session bus.
 */
#include "KeychainCredentialStore.h"
#include "Prefs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The credential store on the private Secret Service that scripts/test starts.
class TestKeychain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTrip();
    void settingsTakePasswordFromStore();
    void passwordLineMovesToStore();
    void absentServiceIsSilent();

private:
    // Installed by address, so cleanup has to set the store back to null before this object goes
    // away.
    platform::KeychainCredentialStore m_store;
    QTemporaryDir m_dir;
    QString m_conf;
};

void TestKeychain::init()
{
    m_conf = m_dir.filePath(QStringLiteral("Corvane.conf"));
    // The folder is shared by all tests of the class, so the file of the previous one may still be
    // there.
    QFile::remove(m_conf);
    qputenv("CORVANE_CONF", m_conf.toLocal8Bit());
    SetCredentialStore(&m_store);
}

void TestKeychain::cleanup()
{
    SetCredentialStore(nullptr);
    // The entries live in the service and not in this process. Left behind, they would break the
    // lookup in roundTrip that expects none.
    m_store.remove("keychain.test", "root");
    m_store.remove("db.example", "alice");
    m_store.remove("db.example", "bob");
}

void TestKeychain::roundTrip()
{
    std::string secret;
    QVERIFY(!m_store.lookUp("db.example", "alice", secret));
    QVERIFY(m_store.store("db.example", "alice", "pa ss\xc3\xa9"));
    QVERIFY(m_store.store("db.example", "bob", "other"));
    QVERIFY(m_store.lookUp("db.example", "alice", secret));
    QCOMPARE(QByteArray::fromStdString(secret), QByteArray("pa ss\xc3\xa9"));
    // Storing again under the same server and user replaces the entry. An empty password is still
    // an entry: the lookup succeeds, unlike the first one above.
    QVERIFY(m_store.store("db.example", "alice", ""));
    QVERIFY(m_store.lookUp("db.example", "alice", secret));
    QCOMPARE(secret, std::string());
    QVERIFY(m_store.lookUp("db.example", "bob", secret));
    QCOMPARE(secret, std::string("other"));
}

void TestKeychain::settingsTakePasswordFromStore()
{
    // A server name of its own: other tests connect as root on localhost at the same time.
    QVERIFY(m_store.store("keychain.test", "root", std::string(200, 'p')));
    QFile file(m_conf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Without a userName line the user comes from Defaults and has to be root for the entry above
    // to be found.
    file.write("serverName=keychain.test\n");
    file.close();
    _TPrefs prefs{};
    Defaults(&prefs);
    ReadPrefs(&prefs);
    QCOMPARE(prefs.bFirstRun, 0);
    // Of the 200 characters 127 arrive, cut to leave room for the terminator.
    QCOMPARE(QByteArray(prefs.password), QByteArray(127, 'p'));
}

void TestKeychain::passwordLineMovesToStore()
{
    QFile file(m_conf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("serverName=db.example\nuserName=alice\npassword=from-file\n");
    file.close();
    _TPrefs prefs{};
    Defaults(&prefs);
    ReadPrefs(&prefs);
    // The store has no entry for alice yet, so the line in the file counts. writePrefs then moves
    // it to the store and leaves the line out.
    QCOMPARE(QByteArray(prefs.password), QByteArray("from-file"));
    writePrefs(&prefs);

    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(!written.contains("password"));
    QVERIFY(!written.contains("from-file"));
    std::string secret;
    QVERIFY(m_store.lookUp("db.example", "alice", secret));
    QVERIFY(secret == "from-file");
}

void TestKeychain::absentServiceIsSilent()
{
    // Without a Secret Service the store fails at once, the password stays as it was and the
    // settings file is still written. Checked in a child whose session bus does not exist.
    if (qEnvironmentVariableIsSet("CORVANE_NO_BUS_CHILD")) {
        std::string secret;
        QVERIFY(!m_store.store("db.example", "alice", "x"));
        QVERIFY(!m_store.lookUp("db.example", "alice", secret));
        QFile file(m_conf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("serverName=db.example\nuserName=alice\n");
        file.close();
        _TPrefs prefs{};
        Defaults(&prefs);
        // Set by hand after Defaults, to show that a failed lookup does not clear the field.
        qstrncpy(prefs.password, "kept", sizeof prefs.password);
        ReadPrefs(&prefs);
        QCOMPARE(QByteArray(prefs.password), QByteArray("kept"));
        writePrefs(&prefs);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("userName=alice\n"));
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Selects the branch above in the child, which also stops it from starting a child of its own.
    env.insert(QStringLiteral("CORVANE_NO_BUS_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    child.setProcessEnvironment(env);
    // Naming the slot makes Qt Test run that one alone, with init and cleanup around it.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("absentServiceIsSilent")});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
}

QTEST_GUILESS_MAIN(TestKeychain)
#include "TestKeychain.moc"
