/*
 * Writes small settings files, loads them with ReadPrefs() and compares the structure or the file
 * saved again by writePrefs(). The CORVANE_CONF variable sends both functions to a file in a
 * temporary directory, and init() removes that file before each test. Each load follows
 * Defaults(), because a key that is absent from the file leaves its field as it was. Besides
 * ordinary values the tests pin down edge behaviour that existing files may rely on, such as
 * untrimmed values, cut lengths and keys found in the middle of a line.
 */
#include "Prefs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The settings file alone; the credential store's part is in TestKeychain.
class TestPrefs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no case sees
    // the file of the one before.
    void init();
    void readsSettingsFile_data();
    void readsSettingsFile();
    void missingFileIsFirstRun();
    void longLinesArriveInPieces();
    void writesFiveLines();
    void connectionSettings_data();
    void connectionSettings();
    void findKeyBool_data();
    void findKeyBool();

private:
    void writeConf(const QByteArray& content);
    QByteArray readConf() const;
    QTemporaryDir m_dir;
    QString m_conf;
};

void TestPrefs::init()
{
    SetCredentialStore(nullptr);
    m_conf = m_dir.filePath(QStringLiteral("Corvane.conf"));
    // missingFileIsFirstRun() depends on this: it writes nothing and expects no file to exist.
    QFile::remove(m_conf);
    qputenv("CORVANE_CONF", m_conf.toLocal8Bit());
}

// Opening with WriteOnly empties an existing file, so a second call in one test replaces the
// content. The data reaches the disk when the QFile is destroyed at the end of the function.
void TestPrefs::writeConf(const QByteArray& content)
{
    QFile file(m_conf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that can't be opened gives an empty array, the same as an empty file; the callers compare
// against text that isn't empty, so they still fail.
QByteArray TestPrefs::readConf() const
{
    QFile file(m_conf);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestPrefs::readsSettingsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("createRevenues");
    QTest::addColumn<int>("openSql");

    // An empty file gives the same values as no file, but it doesn't count as a first run.
    QTest::newRow("empty file") << QByteArray() << QByteArray("localhost") << QByteArray("root")
                                << QByteArray() << 0 << 1;
    QTest::newRow("only server") << QByteArray("serverName=db1\n") << QByteArray("db1")
                                 << QByteArray("root") << QByteArray() << 0 << 1;
    // Everything after the equals sign belongs to the value, including a leading blank.
    QTest::newRow("blank kept") << QByteArray("serverName= db1\n") << QByteArray(" db1")
                                << QByteArray("root") << QByteArray() << 0 << 1;
    // Only the line feed ends a value, so a file with Windows line ends keeps the carriage return
    // in each text.
    QTest::newRow("CR LF keeps CR") << QByteArray("serverName=db1\r\nuserName=me\r\n")
                                    << QByteArray("db1\r") << QByteArray("me\r") << QByteArray()
                                    << 0 << 1;
    QTest::newRow("last line without LF") << QByteArray("serverName=a\nuserName=admin")
                                          << QByteArray("a") << QByteArray("admin") << QByteArray()
                                          << 0 << 1;
    // The key is searched for anywhere in the line, so a leading # does not turn the line into a
    // comment.
    QTest::newRow("key inside a line") << QByteArray("# serverName=old\n") << QByteArray("old")
                                       << QByteArray("root") << QByteArray() << 0 << 1;
    // Lines are applied in order, and each match overwrites the value set before.
    QTest::newRow("later line wins") << QByteArray("userName=first\nuserName=second\n")
                                     << QByteArray("localhost") << QByteArray("second")
                                     << QByteArray() << 0 << 1;
    // A value that is too long is shortened, not rejected, and the line still counts.
    QTest::newRow("200 characters cut to 127")
        << (QByteArray("serverName=") + QByteArray(200, 'x') + '\n') << QByteArray(127, 'x')
        << QByteArray("root") << QByteArray() << 0 << 1;
    QTest::newRow("flag 2 reads 0, flag 1 reads 1")
        << QByteArray("bCreateRevenuesTable=2\nbOpenSQLAfterImporting=1\n")
        << QByteArray("localhost") << QByteArray("root") << QByteArray() << 0 << 1;
    // The text is read as a number, so "+1" is 1. "yes" is no number and gives 0, which here
    // overrides a default of 1.
    QTest::newRow("flags") << QByteArray("bCreateRevenuesTable=+1\nbOpenSQLAfterImporting=yes\n")
                           << QByteArray("localhost") << QByteArray("root") << QByteArray() << 1
                           << 0;
    QTest::newRow("password line") << QByteArray("password=s3cret\n") << QByteArray("localhost")
                                   << QByteArray("root") << QByteArray("s3cret") << 0 << 1;
    // Each key is looked for separately in the same line and its value runs to the line's end: the
    // server becomes "a userName=b", while the user is still found as "b".
    QTest::newRow("several keys in one line")
        << QByteArray("serverName=a userName=b\n") << QByteArray("a userName=b") << QByteArray("b")
        << QByteArray() << 0 << 1;
}

void TestPrefs::readsSettingsFile()
{
    QFETCH(QByteArray, content);
    writeConf(content);
    _TPrefs prefs{};
    // The defaults have to be set before reading; the other way round they would overwrite what
    // the file gave.
    Defaults(&prefs);
    ReadPrefs(&prefs);
    // The file exists in each of these rows, even when it is empty.
    QCOMPARE(prefs.bFirstRun, 0);
    QTEST(QByteArray(prefs.serverName), "server");
    QTEST(QByteArray(prefs.userName), "user");
    QTEST(QByteArray(prefs.password), "password");
    QTEST(int(prefs.bCreateRevenuesTable), "createRevenues");
    QTEST(int(prefs.bOpenSQLAfterImporting), "openSql");
    QCOMPARE(prefs.bCreateCurrencyTable, 0);
}

// Without a file the defaults stay in place and only the first-run flag tells the caller that
// nothing was read.
void TestPrefs::missingFileIsFirstRun()
{
    _TPrefs prefs{};
    Defaults(&prefs);
    ReadPrefs(&prefs);
    QCOMPARE(prefs.bFirstRun, 1);
    QCOMPARE(QByteArray(prefs.serverName), QByteArray("localhost"));
    QCOMPARE(QByteArray(prefs.userName), QByteArray("root"));
    QCOMPARE(QByteArray(prefs.password), QByteArray());
    QCOMPARE(prefs.bOpenSQLAfterImporting, 1);
    QCOMPARE(prefs.bEncryptConnection, 0);
    QCOMPARE(QByteArray(prefs.caFile), QByteArray());
}

void TestPrefs::longLinesArriveInPieces()
{
    // The reader takes 257 characters at a time: a key that starts a later piece still counts.
    QByteArray content = "#" + QByteArray(256, ' ') + "userName=piece\n";
    // The # and 256 blanks fill the first piece exactly, so the second begins with
    // "userName=piece".
    writeConf(content);
    _TPrefs prefs{};
    Defaults(&prefs);
    ReadPrefs(&prefs);
    QCOMPARE(QByteArray(prefs.userName), QByteArray("piece"));

    // A key cut by a piece boundary is lost in both halves.
    writeConf(QByteArray(250, '#') + "userName=cut\n");
    // Resets the user name to "root"; otherwise "piece" from the first half would remain and hide
    // whether the cut key was ignored. The cut falls after 250 + 7 characters: "userNam" ends one
    // piece and "e=cut" starts the next.
    Defaults(&prefs);
    ReadPrefs(&prefs);
    QCOMPARE(QByteArray(prefs.userName), QByteArray("root"));
}

void TestPrefs::writesFiveLines()
{
    writeConf("password=old\nserverName=x\n");
    _TPrefs prefs{};
    Defaults(&prefs);
    ReadPrefs(&prefs);
    // The old password is read, yet the saved file below has no password line: saving drops it
    // from the settings file.
    QCOMPARE(QByteArray(prefs.password), QByteArray("old"));
    prefs.bCreateCurrencyTable = 1;
    writePrefs(&prefs);
    QCOMPARE(readConf(), QByteArray("bCreateRevenuesTable=0\nbCreateCurrencyTable=1\n"
                                    "bOpenSQLAfterImporting=1\nserverName=x\nuserName=root\n"));

    // Saving twice leaves exactly the second values.
    qstrncpy(prefs.serverName, "second", sizeof prefs.serverName);
    prefs.bOpenSQLAfterImporting = 0;
    // The file is written anew, not appended to. As the later line wins on reading, leftover lines
    // would not show up in a reload, so the exact text is compared.
    writePrefs(&prefs);
    QCOMPARE(readConf(), QByteArray("bCreateRevenuesTable=0\nbCreateCurrencyTable=1\n"
                                    "bOpenSQLAfterImporting=0\nserverName=second\nuserName=root\n"));

    // The additions get a line when on, and read back.
    prefs.bTransactionPerReport = 1;
    prefs.bSkipImportedReports = 1;
    prefs.bStoreIdentifiersAsWritten = 1;
    writePrefs(&prefs);
    // The optional lines follow the five fixed ones, and their order is part of the expected text.
    QVERIFY(readConf().endsWith("userName=root\nbTransactionPerReport=1\nbSkipImportedReports=1\n"
                                "bStoreIdentifiersAsWritten=1\n"));
    _TPrefs again{};
    Defaults(&again);
    // Confirms that the defaults are 0, so the ones found after ReadPrefs() can only have come
    // from the file.
    QCOMPARE(again.bTransactionPerReport, 0);
    QCOMPARE(again.bSkipImportedReports, 0);
    QCOMPARE(again.bStoreIdentifiersAsWritten, 0);
    ReadPrefs(&again);
    QCOMPARE(again.bTransactionPerReport, 1);
    QCOMPARE(again.bSkipImportedReports, 1);
    QCOMPARE(again.bStoreIdentifiersAsWritten, 1);
}

void TestPrefs::connectionSettings_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("encrypt");
    QTest::addColumn<QByteArray>("caFile");
    QTest::addColumn<QByteArray>("written"); // the lines after the five

    // The five fixed lines with all other values at their defaults. The port is part of the server
    // name and has to come back unchanged.
    const QByteArray five = "bCreateRevenuesTable=0\nbCreateCurrencyTable=0\n"
                            "bOpenSQLAfterImporting=1\nserverName=db.example.com:3307\n"
                            "userName=root\n";
    QTest::newRow("older file: off, no CA file, five lines")
        << five << 0 << QByteArray() << QByteArray();
    QTest::newRow("encryption on, system authorities")
        << five + "bEncryptConnection=1\n" << 1 << QByteArray() << QByteArray("bEncryptConnection=1\n");
    QTest::newRow("encryption on with a CA file")
        << five + "bEncryptConnection=1\ncaFile=/etc/ssl/certs/db-ca.pem\n" << 1
        << QByteArray("/etc/ssl/certs/db-ca.pem")
        << QByteArray("bEncryptConnection=1\ncaFile=/etc/ssl/certs/db-ca.pem\n");
    // The path is kept without encryption, so switching encryption off and on again does not lose
    // it. It is read from the top of the file but written back after the five lines.
    QTest::newRow("CA file kept while encryption is off")
        << "caFile=/srv/ca.pem\n" + five << 0 << QByteArray("/srv/ca.pem")
        << QByteArray("caFile=/srv/ca.pem\n");
    // A flag counts as on only for the number 1; 2 gives 0, which is the default, so no line is
    // written for it.
    QTest::newRow("flag 2 reads 0") << five + "bEncryptConnection=2\n" << 0 << QByteArray()
                                    << QByteArray();
    // The slash and 126 letters make 127 characters. The cut path is what gets saved, so the rest
    // is gone from the file after the next save.
    QTest::newRow("CA path cut to 127")
        << five + "caFile=/" + QByteArray(200, 'c') + "\n" << 0 << "/" + QByteArray(126, 'c')
        << "caFile=/" + QByteArray(126, 'c') + "\n";
}

void TestPrefs::connectionSettings()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, written);
    writeConf(content);
    _TPrefs prefs{};
    Defaults(&prefs);
    // Checked before reading, so the values compared afterwards are known to differ from the
    // defaults only because of the file.
    QCOMPARE(prefs.bEncryptConnection, 0);
    QCOMPARE(QByteArray(prefs.caFile), QByteArray());
    ReadPrefs(&prefs);
    QCOMPARE(QByteArray(prefs.serverName), QByteArray("db.example.com:3307"));
    QTEST(int(prefs.bEncryptConnection), "encrypt");
    QTEST(QByteArray(prefs.caFile), "caFile");

    // Written back after the five lines, each only when it differs from its default.
    writePrefs(&prefs);
    QCOMPARE(readConf(), QByteArray("bCreateRevenuesTable=0\nbCreateCurrencyTable=0\n"
                                    "bOpenSQLAfterImporting=1\nserverName=db.example.com:3307\n"
                                    "userName=root\n")
                 + written);
    // A second load from the saved file shows that what was written is also understood, including
    // a path that was cut the first time.
    _TPrefs again{};
    Defaults(&again);
    ReadPrefs(&again);
    QCOMPARE(again.bEncryptConnection, prefs.bEncryptConnection);
    QCOMPARE(QByteArray(again.caFile), QByteArray(prefs.caFile));
}

void TestPrefs::findKeyBool_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    QTest::newRow("1") << QByteArray("k=1") << 1;
    QTest::newRow("+1") << QByteArray("k=+1") << 1;
    // The comparison is by number and not by text, so leading zeros, a plus sign and a leading
    // blank all still give 1.
    QTest::newRow("01") << QByteArray("k=01") << 1;
    QTest::newRow("blank 1") << QByteArray("k= 1") << 1;
    QTest::newRow("0") << QByteArray("k=0") << 0;
    QTest::newRow("2") << QByteArray("k=2") << 0;
    QTest::newRow("yes") << QByteArray("k=yes") << 0;
    QTest::newRow("empty") << QByteArray("k=") << 0;
    // A number too large for an integer must not end up as 1 by wrapping or cutting.
    QTest::newRow("huge") << QByteArray("k=99999999999999999999999") << 0;
    // Without the key the function must not touch the flag, which is how defaults survive a file
    // that lacks the line.
    QTest::newRow("absent key leaves the flag") << QByteArray("other=0") << 7;
}

void TestPrefs::findKeyBool()
{
    QFETCH(QByteArray, line);
    // The start value 7 is neither 0 nor 1, so an untouched flag can be told from one that was
    // set. The call below needs the leading colons, because this test method has the same name as
    // the function and would hide it.
    signed char flag = 7;
    ::findKeyBool("k=", &flag, line.constData());
    QTEST(int(flag), "expected");
}

QTEST_GUILESS_MAIN(TestPrefs)
#include "TestPrefs.moc"
