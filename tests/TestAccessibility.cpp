/*
 * Walks the accessibility tree and the widgets of each window and gathers what a keyboard or
 * screen reader user would miss, as lines of text; an empty list is a pass, and a failure prints
 * the whole list. One ImporterController, filled and run in initTestCase, serves all the tests, so
 * windows opened for one data row still exist for the next. problemsOf joins the results of
 * unnamed, which follows the tree, and mnemonicClashes, which searches the widgets. The focus test
 * instead compares pictures of a button with and without focus.
 */
#include "AccessibleWindows.h"
#include "AboutController.h"
#include "Alerts.h"
#include "AppTestSupport.h"
#include "DbTestSupport.h"
#include "FocusFrameStyle.h"
#include "ImporterController.h"
#include "ResultsController.h"
#include "RevenueController.h"
#include "SQLFunctions.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QDebug>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// What assistive technology is told about every window, after a run over the examples: each
// window presents itself as a window or dialog, every control a user can reach has a name,
// and mnemonics are not given twice within one window or menu.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs slots in the order declared, so this test comes before the ones that open
    // further windows, which could take the focus.
    void focusIsVisibleOnCalculate();
    void everyControlNamed_data();
    void everyControlNamed();
    void menusHaveDistinctMnemonics();

private:
    std::unique_ptr<ImporterController> m_app;
    QTemporaryDir m_dir;
};

namespace {

QString roleName(QAccessible::Role role)
{
    QString text;
    // QDebug writes the name of the enumerator instead of a number. The temporary stream ends with
    // this statement, so text is complete when it is returned.
    QDebug(&text).noquote().nospace() << role;
    return text;
}

QString describe(QAccessibleInterface* iface)
{
    // An interface need not stand for a QObject, so the object can be null; the name and the class
    // name each have a fallback for that.
    QObject* object = iface->object();
    const QString name = object != nullptr && !object->objectName().isEmpty() ? object->objectName()
                                                                             : QStringLiteral("(no object name)");
    return QStringLiteral("%1 %2 %3")
        .arg(name, object != nullptr ? QString::fromLatin1(object->metaObject()->className()) : QString(),
             roleName(iface->role()));
}

// Decides whether a nameless iface counts as a problem. The role settles most cases; layout parts,
// static texts and the like fall through to the class check at the end.
bool reachable(QAccessibleInterface* iface)
{
    switch (iface->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Chart:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        break;
    }
    // A chart view presents itself as a plain scroll area.
    QObject* object = iface->object();
    // inherits compares class names as strings, so charts are recognised without including their
    // headers here.
    return object != nullptr && (object->inherits("QChartView") || object->inherits("QAbstractItemView"));
}

// Names the reachable controls under iface that have no name. Cells of tables and lists and a
// combo box's pop-up are the view's own business: the view itself is checked.
void unnamed(QAccessibleInterface* iface, QStringList* problems)
{
    // A name made only of spaces counts as missing.
    const bool named = !iface->text(QAccessible::Name).trimmed().isEmpty();
    if (reachable(iface) && !named)
        *problems << describe(iface);
    // This comes after the name check, so a nameless table or combo box is itself reported before
    // the walk stops at it. The menu bar ends the walk as well; its menus have a test of their
    // own.
    switch (iface->role()) {
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::ComboBox:
    case QAccessible::MenuBar:
        return;
    default:
        break;
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* child = iface->child(i))
            unnamed(child, problems);
    }
}

// The widgets of window whose mnemonic (Alt+letter) another widget of window has as well.
QStringList mnemonicClashes(QWidget* window)
{
    QMap<QKeySequence, QStringList> owners;
    auto note = [&](QWidget* widget, const QString& text) {
        // "&Save" gives Alt+S. A text without a mnemonic gives an empty key, which is not noted,
        // so such widgets never clash with each other.
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            owners[key] << widget->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"');
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // A label's mnemonic moves the focus to its buddy; without a buddy it has no target and
        // takes no key from others.
        if (label->buddy() != nullptr)
            note(label, label->text());
    }
    // The search covers all descendants, hidden ones included, so two buttons that are never
    // visible together still clash if they share a letter.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        note(button, button->text());
    QStringList clashes;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        // With a label "&Start" and a button "&Stop", Alt+S has two owners and gives one line
        // holding the key and both names with their texts. A single owner gives none.
        if (it.value().size() > 1)
            clashes << it.key().toString() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    }
    return clashes;
}

// The problems of one window: its role, its unnamed controls, check boxes without a
// mnemonic, mnemonics given twice.
QStringList problemsOf(QWidget* window)
{
    QStringList problems;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    // Nothing further can be asked without an interface, so this is the only problem returned.
    if (root == nullptr)
        return {QStringLiteral("no accessible interface")};
    if (root->role() != QAccessible::Window && root->role() != QAccessible::Dialog)
        problems << QStringLiteral("the window presents itself as ") + roleName(root->role());
    if (root->text(QAccessible::Name).trimmed().isEmpty())
        problems << QStringLiteral("the window has no name");
    QStringList controls;
    // The walk starts at the children because the window's own role and name have just been
    // checked, with messages of their own.
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* child = root->child(i))
            unnamed(child, &controls);
    }
    for (const QString& control : controls)
        problems << QStringLiteral("unnamed: ") + control;
    for (QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
        // Only check boxes must have a mnemonic; other buttons without one pass.
        if (box->inherits("QCheckBox") && QKeySequence::mnemonic(box->text()).isEmpty())
            problems << QStringLiteral("no mnemonic: ") + box->objectName();
    }
    for (const QString& clash : mnemonicClashes(window))
        problems << QStringLiteral("mnemonic twice: ") + clash;
    return problems;
}

} // namespace

void TestAccessibility::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Texts formatted with the default locale then do not depend on the machine's settings.
    QLocale::setDefault(QLocale::c());
    installAccessibleWindows();
    // The examples hold a report that is not read, which the run reports in an alert.
    platform::setAlertAnswerer([](const QString&, const QString&) { return true; });
    // The run starts without the database, so rows left by earlier tests do not enter it.
    testsupport::dropDatabase();
    // The home folder is switched before the settings are written and the controller is built, so
    // that both work with the temporary folder and not with the user's own.
    apptest::useHome(m_dir.path() + QStringLiteral("/home"));
    QVERIFY(apptest::writeSettings(false));
    m_app = std::make_unique<ImporterController>();
    m_app->awakeFromNib();
    m_app->mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
    // The macro is a string literal, joined to the next one by the compiler. If it were
    // /src/tests/data, cleanPath would turn the result into /src/examples.
    const QDir examples(QDir::cleanPath(QStringLiteral(CORVANE_TEST_DATA "/../../examples")));
    for (const QString& name : examples.entryList(QDir::Files))
        m_app->AddRow(examples.filePath(name));
    m_app->reloadMyData();
    m_app->Calculate();
}

void TestAccessibility::cleanupTestCase()
{
    // This function also runs when initTestCase failed, possibly before the controller was made.
    if (m_app)
        m_app->applicationWillTerminate();
    m_app.reset();
    CloseConnection();
}

void TestAccessibility::everyControlNamed_data()
{
    // Each string must match a branch in everyControlNamed, since the branch is what opens the
    // window.
    QTest::addColumn<QString>("window");
    for (const char* window : {"main", "Results", "Revenue", "Exchange Rates", "About", "Settings",
                               "Fetch Reports", "Move to a Server", "Set Up"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestAccessibility::everyControlNamed()
{
    QFETCH(QString, window);

    QStringList problems;
    // QVERIFY leaves a function with a bare return, so the lambda cannot return the list and hands
    // it over through problems.
    const auto check = [&](QWidget* shown) {
        QVERIFY(shown != nullptr);
        problems = problemsOf(shown);
    };
    // The modal ones are checked while they are up, then closed.
    const auto checkModal = [&](const std::function<void()>& open) {
        // Shows that a dialog really came up; without it, problems would stay empty and the row
        // would look like a pass.
        bool seen = false;
        // The callback is set up before open is called, because a modal dialog holds up its caller
        // until it is closed, which the callback does.
        apptest::whenModal([&](QWidget* modal) {
            seen = true;
            check(modal);
            modal->close();
        });
        open();
        QVERIFY(seen);
    };
    if (window == QLatin1String("main")) {
        check(m_app->mainWindow());
    } else if (window == QLatin1String("Results")) {
        m_app->resultsController()->window()->show();
        check(m_app->resultsController()->window());
    } else if (window == QLatin1String("Revenue")) {
        m_app->revenueController()->showWindow();
        check(m_app->revenueController()->window());
    } else if (window == QLatin1String("Exchange Rates")) {
        m_app->showMyWindows();
        check(m_app->exchangePanelWindow());
    } else if (window == QLatin1String("About")) {
        m_app->onAbout();
        check(m_app->aboutController()->window());
    } else if (window == QLatin1String("Settings")) {
        checkModal([&] { m_app->showPrefs(); });
    } else if (window == QLatin1String("Set Up")) {
        checkModal([&] { m_app->showSetUp(); });
    } else if (window == QLatin1String("Fetch Reports")) {
        QAction* fetch = m_app->mainWindow()->findChild<QAction*>(QStringLiteral("actionFetchReports"));
        QVERIFY(fetch != nullptr);
        checkModal([&] { fetch->trigger(); });
    } else if (window == QLatin1String("Move to a Server")) {
        checkModal([&] { m_app->moveToServer(); });
    }
    // The leading line break puts the first problem on a line of its own, like the rest.
    QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
}

void TestAccessibility::menusHaveDistinctMnemonics()
{
    QStringList problems;
    // Titles are compared across the menu bar, while items starts empty for each menu: the same
    // letter may serve in two menus, as only one is open at a time.
    QSet<QKeySequence> titles;
    for (QAction* menuAction : m_app->mainWindow()->menuBar()->actions()) {
        const QKeySequence title = QKeySequence::mnemonic(menuAction->text());
        if (title.isEmpty() || titles.contains(title))
            problems << QStringLiteral("menu ") + menuAction->text();
        titles.insert(title);
        QMenu* menu = menuAction->menu();
        // An entry placed directly on the bar has no menu; only its title is checked.
        if (menu == nullptr)
            continue;
        QSet<QKeySequence> items;
        for (QAction* item : menu->actions()) {
            // Hidden items cannot be chosen, so they may lack a mnemonic or share one with a
            // visible item.
            if (item->isSeparator() || !item->isVisible())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(item->text());
            // After "&Open", an item "&Options" gives Alt+O again and is reported; the first
            // holder of the key is not.
            if (key.isEmpty() || items.contains(key))
                problems << menuAction->text() + QStringLiteral(" ▸ ") + item->text();
            items.insert(key);
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestAccessibility::focusIsVisibleOnCalculate()
{
    installFocusFrames();
    QMainWindow* window = m_app->mainWindow();
    QPushButton* calculate = m_app->calculateButton();
    // Tab passes over disabled widgets, so the loop below could not reach a disabled button.
    QVERIFY(calculate->isEnabled());
    window->activateWindow();
    // A widget has keyboard focus only while its window is active, so setFocus alone would not be
    // enough.
    QVERIFY(QTest::qWaitForWindowActive(window));
    m_app->listView()->setFocus();
    QTRY_VERIFY(m_app->listView()->hasFocus());
    // Tab as a user would: through the list's cells, then on to the button.
    for (int i = 0; i < 1000 && !calculate->hasFocus() && window->focusWidget() != nullptr; ++i)
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    QVERIFY(calculate->hasFocus());
    const QImage with = calculate->grab().toImage();
    QTest::keyClick(calculate, Qt::Key_Tab);
    QVERIFY(!calculate->hasFocus());
    const QImage without = calculate->grab().toImage();
    // Pictures of different sizes would be unequal for that reason alone, so equal sizes are
    // required before the contents are compared.
    QCOMPARE(with.size(), without.size());
    QVERIFY2(with != without, "the focused Calculate button looks as it does without focus");
}

QTEST_MAIN(TestAccessibility)
#include "TestAccessibility.moc"
