#include "Alerts.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>

namespace platform {
namespace {
AlertAnswerer g_answerer;
ChoiceAnswerer g_choiceAnswerer;
AdviceObserver g_adviceObserver;
QPointer<QWidget> g_owner;

// QMessageBox wraps text at a narrow width; a server's error or a path reads better wider.
constexpr int kMinimumTextWidth = 420;

// A longer run of characters with no place to break a line (a table's name in a server's error)
// would push the alert past the screen's edge.
constexpr int kLongestUnbroken = 24;

// The text with line breaks allowed in runs that have none: a zero-width space after a
// separator within the run ('_', '.', ':', …), else after kLongestUnbroken characters.
QString breakable(const QString& text)
{
    static const QString separators = QStringLiteral("_.,:;=&?\\|@+");
    const QChar mayBreak(0x200B);
    QString shown;
    shown.reserve(text.size() + text.size() / kLongestUnbroken);
    int unbroken = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        shown += c;
        if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('-')) {
            unbroken = 0;
            continue;
        }
        ++unbroken;
        const bool more = i + 1 < text.size() && !text.at(i + 1).isSpace();
        if (more && (unbroken >= kLongestUnbroken || (unbroken >= kLongestUnbroken / 2 && separators.contains(c)))) {
            shown += mayBreak;
            unbroken = 0;
        }
    }
    return shown;
}

// The main window while it is shown, so that the alert is modal to it; else none.
QWidget* alertOwner()
{
    return g_owner != nullptr && g_owner->isVisible() ? g_owner.data() : nullptr;
}

// The title is the heading; the window's own title names the application, so that the heading
// is not said twice. Texts are shown as they are, never as markup.
void setUpBox(QMessageBox& box, const QString& title, const QString& message, AlertKind kind)
{
    box.setIcon(kind == AlertKind::Information ? QMessageBox::Information : QMessageBox::Warning);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setText(breakable(title));
    box.setInformativeText(breakable(message));
}

void widen(QMessageBox& box)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(kMinimumTextWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}
} // namespace

bool runAlert(const QString& title, const QString& message, const QString& defaultButton,
              const QString& alternateButton, AlertKind kind)
{
    if (g_answerer)
        return g_answerer(title, message);

    QMessageBox box(alertOwner());
    setUpBox(box, title, message, kind);
    QPushButton* ok = box.addButton(defaultButton, QMessageBox::AcceptRole);
    QPushButton* alternate = nullptr;
    if (!alternateButton.isEmpty())
        alternate = box.addButton(alternateButton, QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(alternate != nullptr ? alternate : ok);
    widen(box);
    box.exec();
    return box.clickedButton() == ok;
}

int runChoice(const QString& title, const QString& message, const QStringList& buttons,
              int defaultIndex, AlertKind kind)
{
    return runAdvisedChoice(title, message, {}, buttons, defaultIndex, kind);
}

int runAdvisedChoice(const QString& title, const QString& message, const QString& advice,
                     const QStringList& buttons, int defaultIndex, AlertKind kind)
{
    if (buttons.isEmpty())
        return -1;
    const int last = int(buttons.size()) - 1;
    if (g_adviceObserver && !advice.isEmpty())
        g_adviceObserver(title, advice);
    if (g_choiceAnswerer) {
        const QString answer = g_choiceAnswerer(title, message, buttons);
        if (answer.isEmpty())
            return last;
        return std::max(0, int(buttons.indexOf(answer)));
    }
    if (g_answerer)
        return g_answerer(title, message) ? 0 : last;

    QMessageBox box(alertOwner());
    // The advice a paragraph of its own, one blank line below the message.
    QString shown = message;
    if (!advice.isEmpty())
        shown += (message.endsWith(QLatin1Char('\n')) ? QStringLiteral("\n") : QStringLiteral("\n\n")) + advice;
    setUpBox(box, title, shown, kind);
    QList<QPushButton*> pushButtons;
    for (int i = 0; i <= last; ++i) {
        // The last button cancels; the others act, in the order given.
        pushButtons << box.addButton(buttons.at(i), i == last ? QMessageBox::RejectRole
                                                              : QMessageBox::ActionRole);
    }
    box.setDefaultButton(pushButtons.value(qBound(0, defaultIndex, last)));
    box.setEscapeButton(pushButtons.last());
    widen(box);
    box.exec();
    const int pressed = int(pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    return pressed >= 0 ? pressed : last;
}

void setAlertOwner(QWidget* owner)
{
    g_owner = owner;
}

void setAlertAnswerer(AlertAnswerer answerer)
{
    g_answerer = std::move(answerer);
}

void setChoiceAnswerer(ChoiceAnswerer answerer)
{
    g_choiceAnswerer = std::move(answerer);
}

void setAdviceObserver(AdviceObserver observer)
{
    g_adviceObserver = std::move(observer);
}
} // namespace platform
