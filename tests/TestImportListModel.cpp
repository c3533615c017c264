/*
 * Exercises a table model of files to import: what its cells, headers and tooltips show, which
 * signals its changes send, and which drops it takes. Qt Test runs the private slots in the order
 * declared, and a slot ending in _data fills the table for its namesake, which then runs once per
 * row. Each test builds its own model, so no state passes between tests. Drops are tried twice,
 * first by calling the model's own functions and then through a shown view. Both times the model
 * just announces the paths with its dropped signal and leaves adding rows to whoever listens.
 */
#include "AppTestSupport.h"
#include "ImportListModel.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

class TestImportListModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsHoldMarkPathAndSize_data();
    void rowsHoldMarkPathAndSize();
    void cellsAreNeverEditable();
    void setMarkTellsTheView();
    void clearEmptiesTheList();
    void marksExplainThemselves_data();
    void marksExplainThemselves();
    void removeRowsTakesThemOff();
    void dropCarries_data();
    void dropCarries();
    void moveAndUnknownDataAreRefused();
    void dropOnTheViewReachesTheListener();
};

void TestImportListModel::rowsHoldMarkPathAndSize_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("shown");
    // The expected text goes through the same default locale that the model has to use, so the
    // test holds under any digit grouping: 12345 may show as 12,345 or 12.345.
    QTest::newRow("empty file") << qint64(0) << QLocale().toString(qint64(0));
    QTest::newRow("bytes") << qint64(12345) << QLocale().toString(qint64(12345));
    // Above 4294967296, so a size squeezed into 32 bits would show as 705032704.
    QTest::newRow("over 4 GiB") << qint64(5000000000) << QLocale().toString(qint64(5000000000));
    // A size of -1 means that the size could not be read. ExpandReportPath reports the same value
    // for a file that has vanished.
    QTest::newRow("unreadable") << qint64(-1) << QStringLiteral("??");
}

void TestImportListModel::rowsHoldMarkPathAndSize()
{
    QFETCH(qint64, size);
    QFETCH(QString, shown);
    ImportListModel model;
    // Attached before the first row goes in, so that the tester sees each insertion and turns
    // inconsistent signals or indexes into test failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendRow(QStringLiteral("/r/first_US.txt"), 1);
    // The size under test sits in the second row, so a model that answered with the first row's
    // data would fail.
    model.appendRow(QStringLiteral("/r/second_EU.txt"), size);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 4);
    // The mark of a new row is one blank and not an empty string; marksExplainThemselves_data uses
    // the same blank for a file not run yet.
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral(" "));
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("/r/second_EU.txt"));
    QCOMPARE(model.data(model.index(1, 2)).toString(), shown);
    QCOMPARE(model.data(model.index(1, 3)).toString(), QString()); // Rows: empty until a run
    QCOMPARE(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Rows"));
    QCOMPARE(model.path(0), QStringLiteral("/r/first_US.txt"));
}

void TestImportListModel::cellsAreNeverEditable()
{
    ImportListModel model;
    model.appendRow(QStringLiteral("/r/a.txt"), 3);
    for (int column = 0; column < 4; ++column) {
        const Qt::ItemFlags flags = model.flags(model.index(0, column));
        QVERIFY(!(flags & Qt::ItemIsEditable));
        // With drops refused by the cells, a view treats a drop over a row as one beside it and
        // passes the list itself as the parent.
        QVERIFY(!(flags & Qt::ItemIsDropEnabled));
        QVERIFY(!model.setData(model.index(0, column), QStringLiteral("x")));
    }
    // The list itself takes drops, also while it is empty.
    QVERIFY(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    QVERIFY(ImportListModel().flags(QModelIndex()) & Qt::ItemIsDropEnabled);
}

void TestImportListModel::setMarkTellsTheView()
{
    ImportListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendRow(QStringLiteral("/r/a.txt"), 3);
    model.appendRow(QStringLiteral("/r/b.txt"), 3);
    // Created after the rows are in, so it counts just what setMark and setRows send.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setMark(1, QStringLiteral("\u221A"));
    QCOMPARE(changed.count(), 1);
    // The first argument of dataChanged is the top left cell of the changed area, here the mark of
    // the second row.
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(1, 0));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("\u221A"));
    QCOMPARE(model.mark(0), QStringLiteral(" "));
    // Two rows exist, so row 2 is one past the end. The call has to be ignored without a signal,
    // and the count stays at 1.
    model.setMark(2, QStringLiteral("x")); // no such row
    QCOMPARE(changed.count(), 1);

    // The Rows cell, with the first server error as its tooltip.
    model.setRows(1, QStringLiteral("5 of 7"), QStringLiteral("Incorrect date value"));
    // Text and tooltip arrive in one call and are announced by one signal.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).value<QModelIndex>(), model.index(1, 3));
    QCOMPARE(model.data(model.index(1, 3)).toString(), QStringLiteral("5 of 7"));
    QCOMPARE(model.data(model.index(1, 3), Qt::ToolTipRole).toString(), QStringLiteral("Incorrect date value"));
    // A row without a reason answers with an invalid variant rather than an empty string, which
    // tells the view that there is no tooltip.
    QCOMPARE(model.data(model.index(0, 3), Qt::ToolTipRole), QVariant());
}

void TestImportListModel::marksExplainThemselves_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("tip");
    // The expected tip is a phrase for the mark, a colon and the reason. The blank mark has no
    // phrase and so no tip.
    QTest::newRow("not run yet") << QStringLiteral(" ") << QString() << QString();
    QTest::newRow("read") << QStringLiteral("\u221A") << QStringLiteral("2 rows") << QStringLiteral("Read: 2 rows");
    QTest::newRow("cut short") << QStringLiteral("\u2717")
                               << QStringLiteral("3 rows stored before the import was stopped")
                               << QStringLiteral("Cut short: 3 rows stored before the import was stopped");
    QTest::newRow("not read, reason kept") << QStringLiteral("\u2204") << QStringLiteral("No such file or directory")
                                           << QStringLiteral("Not read: No such file or directory");
    // Without a reason the colon goes as well, leaving the bare phrase.
    QTest::newRow("not read, no reason") << QStringLiteral("\u2204") << QString() << QStringLiteral("Not read");
    QTest::newRow("already imported") << QStringLiteral("=")
                                      << QStringLiteral("0 rows; already imported on 2009-02-03")
                                      << QStringLiteral("Already imported: 0 rows; already imported on 2009-02-03");
}

void TestImportListModel::marksExplainThemselves()
{
    QFETCH(QString, mark);
    QFETCH(QString, reason);
    QFETCH(QString, tip);
    ImportListModel model;
    model.appendRow(QStringLiteral("/r/a.txt"), 3);
    model.setMark(0, mark);
    // The reason arrives through setRows although the tip checked next belongs to the mark column,
    // so that tip needs the data of both calls.
    model.setRows(0, QStringLiteral("2"), reason);
    QCOMPARE(model.data(model.index(0, ImportListModel::MarkColumn), Qt::ToolTipRole).toString(), tip);
    // The column says what it holds, and its tooltip what every mark means.
    QCOMPARE(model.headerData(ImportListModel::MarkColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Status"));
    // The legend is searched for each part, which leaves the order and the separators between the
    // parts free.
    const QString legend = model.headerData(ImportListModel::MarkColumn, Qt::Horizontal, Qt::ToolTipRole).toString();
    for (const QString& part : {QStringLiteral("\u221A read"), QStringLiteral("\u2717 cut short"),
                                QStringLiteral("\u2204 not read"), QStringLiteral("= already imported")})
        QVERIFY2(legend.contains(part), qPrintable(legend));
}

void TestImportListModel::removeRowsTakesThemOff()
{
    ImportListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char* name : {"/r/a.txt", "/r/b.txt", "/r/c.txt", "/r/d.txt"})
        model.appendRow(QString::fromLatin1(name), 3);
    // Takes off rows 1 and 2, b and c, so d moves up from row 3 to row 1.
    QVERIFY(model.removeRows(1, 2));
    QCOMPARE(model.count(), 2);
    QCOMPARE(model.path(1), QStringLiteral("/r/d.txt"));
    // Two rows are left, so a span of two from row 1 reaches past the end. It is refused as a
    // whole and not trimmed to the one row that exists; a negative start is refused too.
    QVERIFY(!model.removeRows(1, 2));
    QVERIFY(!model.removeRows(-1, 1));
    QCOMPARE(model.count(), 2);
}

void TestImportListModel::clearEmptiesTheList()
{
    ImportListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendRow(QStringLiteral("/r/a.txt"), 3);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    // Clearing an empty list must not announce a removal of rows 0 to -1, since Qt requires that
    // the last row is not below the first.
    model.clear();
    QCOMPARE(model.count(), 0);
}

void TestImportListModel::dropCarries_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("paths");
    // b comes before a to show that the paths keep the order of the drop and are not sorted.
    QTest::newRow("files in order")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/r/b.txt")), QUrl::fromLocalFile(QStringLiteral("/r/a.txt"))}
        << QString() << QStringList{QStringLiteral("/r/b.txt"), QStringLiteral("/r/a.txt")};
    // The path has to come back decoded, with a real space and not the %20 of a URL.
    QTest::newRow("path with a space")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/my reports/x_US.txt"))} << QString()
        << QStringList{QStringLiteral("/my reports/x_US.txt")};
    // A mixed drop is still accepted; the remote link is left out and the local file stays.
    QTest::newRow("remote link is no file")
        << QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.txt")), QUrl::fromLocalFile(QStringLiteral("/r/a.txt"))}
        << QString() << QStringList{QStringLiteral("/r/a.txt")};
    // Text is accepted but gives no paths, even if it looks like one, so the listener gets an
    // empty list.
    QTest::newRow("plain text adds nothing")
        << QList<QUrl>{} << QStringLiteral("/r/a.txt") << QStringList{};
}

void TestImportListModel::dropCarries()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(QStringList, paths);
    ImportListModel model;
    model.appendRow(QStringLiteral("/r/first.txt"), 1);
    QMimeData data;
    // Only the formats that the data row asks for are set: an empty list adds no URLs, and a null
    // string, as QString() gives, adds no text.
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isNull())
        data.setText(text);
    QSignalSpy dropped(&model, &ImportListModel::dropped);
    // Aimed at the first row: where it lands is the listener's business (the end).
    QVERIFY(model.canDropMimeData(&data, Qt::CopyAction, 0, 0, {}));
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, 0, 0, {}));
    // One signal per drop, however many paths it brings, with the whole list as its argument.
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toStringList(), paths);
    QCOMPARE(model.rowCount(), 1); // the model adds nothing by itself
}

void TestImportListModel::moveAndUnknownDataAreRefused()
{
    ImportListModel model;
    QVERIFY(model.mimeTypes().contains(QStringLiteral("text/uri-list")));
    QVERIFY(model.mimeTypes().contains(QStringLiteral("text/plain")));
    QCOMPARE(model.supportedDropActions(), Qt::CopyAction);

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/r/a.txt"))});
    // dropCarries shows that local files are accepted as a copy, so the action alone is the reason
    // for this refusal. Row and column -1 mean the list as a whole.
    QVERIFY(!model.canDropMimeData(&files, Qt::MoveAction, -1, -1, {}));

    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QSignalSpy dropped(&model, &ImportListModel::dropped);
    QVERIFY(!model.canDropMimeData(&image, Qt::CopyAction, -1, -1, {}));
    // dropMimeData has to refuse by itself as well, because a caller may skip canDropMimeData. No
    // signal may go out.
    QVERIFY(!model.dropMimeData(&image, Qt::CopyAction, -1, -1, {}));
    QCOMPARE(dropped.count(), 0);
}

void TestImportListModel::dropOnTheViewReachesTheListener()
{
    ImportListModel model;
    QTableView view;
    view.setModel(&model);
    view.setDragDropMode(QAbstractItemView::DropOnly);
    view.setDefaultDropAction(Qt::CopyAction);
    view.resize(400, 300);
    view.show();
    // The window has to be on screen before a drop at a position in it, or the geometry of a row,
    // means anything.
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QSignalSpy dropped(&model, &ImportListModel::dropped);
    std::unique_ptr<QMimeData> onEmpty(apptest::fileNames({QStringLiteral("/r/a.txt")}));
    // No position is given, but the list has no rows yet, so the drop lands on the list itself.
    QVERIFY(apptest::dropOn(&view, onEmpty.get()));
    QCOMPARE(dropped.count(), 1);

    // On a row as well as below the rows.
    model.appendRow(QStringLiteral("/r/a.txt"), 1);
    const QPoint onRow = view.visualRect(model.index(0, 1)).center();
    std::unique_ptr<QMimeData> text(apptest::plainText(QStringLiteral("hello")));
    QVERIFY(apptest::dropOn(&view, text.get(), onRow));
    QCOMPARE(dropped.count(), 2);
    // The listener is told about a drop without files too, by an empty list. The row appended in
    // between sent no dropped signal, or the count would be above 2.
    QCOMPARE(dropped.at(1).at(0).toStringList(), QStringList{});
}

// The view needs a full QApplication, which this macro creates. The moc file is included because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestImportListModel)
#include "TestImportListModel.moc"
