/*
 * Checks how a text file is handed to a desktop editor: how the Exec line of a desktop entry
 * becomes a command, and which installed application ends up opening a log. Before each row init()
 * makes a new folder and points the XDG variables and PATH into it, so the applications found are
 * those the row writes there. The fake editors are shell scripts that leave a marker file, and its
 * name and contents tell which program ran and which path it was given.
 */
#include "Editor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QtTest>

// Opening the SQL log: the desktop's application for the file's type, else the one for plain
// text, found as a desktop would find them (mimeapps.list, mimeinfo.cache) in folders of our own.
class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void execLine_data();
    void execLine();
    void opensWith_data();
    void opensWith();

private:
    void writeFile(const QString& path, const QByteArray& contents);
    // A desktop entry whose program writes the file it was given into opened-by-NAME.
    void installEditor(const QString& name);

    // Null outside a running row, since init() makes it and cleanup() deletes it with its
    // contents. The _data functions run before init() and so cannot use it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_sqlType; // what the system's MIME database calls a .sql file
};

void TestEditor::initTestCase()
{
    // MatchExtension goes by the name alone, so no such file has to exist.
    m_sqlType = QMimeDatabase().mimeTypeForFile(QStringLiteral("itunes.sql"), QMimeDatabase::MatchExtension)
                    .name().toUtf8();
    QVERIFY(!m_sqlType.isEmpty());
}

void TestEditor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString root = m_dir->path();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/etc-xdg")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root + QStringLiteral("/usr-share")));
    // With a desktop named here, its own DESKTOP-mimeapps.list would take precedence over the
    // plain mimeapps.list the rows write.
    qunsetenv("XDG_CURRENT_DESKTOP");
    // No terminal program to be found: an editor that needs one cannot be used.
    qputenv("PATH", QFile::encodeName(root + QStringLiteral("/bin")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/data/applications")));
    // The MIME database stays the system's: only the applications are ours.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/usr-share")));
    QVERIFY(QFile::link(QStringLiteral("/usr/share/mime"), root + QStringLiteral("/usr-share/mime")));
    platform::setEditorLauncher(nullptr);
}

void TestEditor::cleanup()
{
    m_dir.reset();
}

// Makes missing parent folders first, so callers may name a path several levels deep. A failed
// QVERIFY here marks the test as failed but returns only from this helper.
void TestEditor::writeFile(const QString& path, const QByteArray& contents)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    // Needed for the scripts of installEditor(), which are started as programs.
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

void TestEditor::installEditor(const QString& name)
{
    const QString script = m_dir->filePath(QStringLiteral("bin/") + name);
    // The path is written to a temporary name and then renamed, so the marker appears with its
    // full contents and opensWith() cannot read it half written. mv is named by its full path
    // because PATH holds only the test's own bin folder.
    writeFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && /bin/mv \"$0.tmp\" \""
                          + m_dir->filePath(QStringLiteral("opened-by-") + name).toUtf8() + "\"\n");
    writeFile(m_dir->filePath(QStringLiteral("data/applications/") + name + QStringLiteral(".desktop")),
              "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + script.toUtf8()
                  + " %F\nMimeType=text/plain;\n");
}

void TestEditor::execLine_data()
{
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QStringList>("command");
    const QString file = QStringLiteral("/tmp/my log.sql");
    // The blank in the path has to survive: the file stays one argument and is not split at it.
    QTest::newRow("%F") << QByteArray("gedit %F") << QStringList{"gedit", file};
    QTest::newRow("%U as a URL") << QByteArray("kate -b %U")
                                 << QStringList{"kate", "-b", "file:///tmp/my log.sql"};
    QTest::newRow("no field code: file last") << QByteArray("mousepad") << QStringList{"mousepad", file};
    // The entry written by execLine() has no Icon key, so %i adds no argument. The quotes keep the
    // program's path in one piece despite its blank.
    QTest::newRow("icon code dropped, quoted program")
        << QByteArray("\"/opt/my editor/bin/ed\" %i %f") << QStringList{"/opt/my editor/bin/ed", file};
}

void TestEditor::execLine()
{
    QFETCH(QByteArray, exec);
    QFETCH(QStringList, command);
    const QString entry = m_dir->filePath(QStringLiteral("e.desktop"));
    // An action's group comes first with an Exec of its own, so taking the first Exec in the file
    // would give "wrong".
    writeFile(entry, "[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nName=E\nExec=" + exec + "\n");
    QCOMPARE(platform::desktopEntryCommand(entry, QStringLiteral("/tmp/my log.sql")), command);
    QVERIFY(platform::desktopEntryCommand(m_dir->filePath(QStringLiteral("none.desktop")), {}).isEmpty());
}

void TestEditor::opensWith_data()
{
    QTest::addColumn<QByteArray>("mimeapps");     // written to XDG_CONFIG_HOME/mimeapps.list
    QTest::addColumn<QByteArray>("cache");        // written to the applications' mimeinfo.cache
    QTest::addColumn<QString>("editor");          // which one opens the log; empty: none
    // Already set when this runs, because initTestCase() comes before the _data functions.
    const QByteArray sql = m_sqlType;
    QTest::newRow("the .sql type's own application")
        << "[Default Applications]\n" + sql + "=sqltool.desktop\ntext/plain=texteditor.desktop\n"
        << QByteArray() << QStringLiteral("sqltool");
    QTest::newRow(".sql has none: plain text's")
        << QByteArray("[Default Applications]\ntext/plain=texteditor.desktop\n") << QByteArray()
        << QStringLiteral("texteditor");
    QTest::newRow("a default that is not installed is passed over")
        << QByteArray("[Default Applications]\ntext/plain=gone.desktop;texteditor.desktop\n")
        << QByteArray() << QStringLiteral("texteditor");
    QTest::newRow("only the applications' cache")
        << QByteArray() << QByteArray("[MIME Cache]\ntext/plain=texteditor.desktop;\n")
        << QStringLiteral("texteditor");
    // Both fake editors are installed and name text/plain in their entries, yet none is chosen:
    // the lookup goes by mimeapps.list and the cache, not by reading every entry.
    QTest::newRow("nothing opens it") << QByteArray() << QByteArray() << QString();
    // The application takes .txt reports, so it lists plain text among its types; it is passed
    // over for its own log (here the test program stands for it).
    QTest::newRow("never this program itself")
        << QByteArray("[Default Applications]\ntext/plain=self.desktop;texteditor.desktop\n")
        << QByteArray("[MIME Cache]\ntext/plain=self.desktop;\n") << QStringLiteral("texteditor");
    QTest::newRow("an editor that needs a terminal, without one")
        << QByteArray("[Default Applications]\ntext/plain=termtool.desktop;texteditor.desktop\n")
        << QByteArray() << QStringLiteral("texteditor");
    QTest::newRow("this program alone: nothing")
        << QByteArray() << QByteArray("[MIME Cache]\ntext/plain=self.desktop;\n") << QString();
}

void TestEditor::opensWith()
{
    QFETCH(QByteArray, mimeapps);
    QFETCH(QByteArray, cache);
    QFETCH(QString, editor);
    installEditor(QStringLiteral("sqltool"));
    installEditor(QStringLiteral("texteditor"));
    writeFile(m_dir->filePath(QStringLiteral("data/applications/termtool.desktop")),
              "[Desktop Entry]\nType=Application\nName=Term\nTerminal=true\nExec="
                  + m_dir->filePath(QStringLiteral("bin/termtool")).toUtf8() + " %F\n");
    writeFile(m_dir->filePath(QStringLiteral("data/applications/self.desktop")),
              "[Desktop Entry]\nType=Application\nName=Self\nExec=" + QCoreApplication::applicationFilePath().toUtf8()
                  + " %F\nMimeType=text/plain;\n");
    // An empty column means that the file is missing, not that it is empty.
    if (!mimeapps.isEmpty())
        writeFile(m_dir->filePath(QStringLiteral("config/mimeapps.list")), mimeapps);
    if (!cache.isEmpty())
        writeFile(m_dir->filePath(QStringLiteral("data/applications/mimeinfo.cache")), cache);
    // The blanks and the apostrophe would break the path if it went through a shell unquoted.
    const QString log = m_dir->filePath(QStringLiteral("Documents/it's a log/itunes.sql"));
    writeFile(log, "SELECT 1\r\n");

    const bool opened = platform::openInTextEditor(log);
    QCOMPARE(opened, !editor.isEmpty());
    if (editor.isEmpty())
        return;
    const QString marker = m_dir->filePath(QStringLiteral("opened-by-") + editor);
    // The editor is a process of its own and may still be running when openInTextEditor() returns,
    // so the marker is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
    QFile file(marker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The script's printf adds no line end, so the contents equal the path exactly.
    QCOMPARE(QString::fromUtf8(file.readAll()), log);
}

QTEST_GUILESS_MAIN(TestEditor)
#include "TestEditor.moc"
