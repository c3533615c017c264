#include "DialogScroll.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLayout>
#include <QRadioButton>
#include <QScreen>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

// What the icons on a button box's standard buttons may add to its width.
constexpr int kButtonIcons = 40;

// The text in lines no wider than width, broken where its language allows (between words, or
// between the characters of Japanese), within a word only where nothing else fits.
QString brokenText(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

// Check boxes and radio buttons cannot wrap their text: one that would reach past width says
// its text on as many lines as it needs instead, so that the body never needs to be wider.
void breakWideButtons(QWidget* body, int width)
{
    body->resize(body->sizeHint());
    body->layout()->activate();
    const QList<QAbstractButton*> buttons = body->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (qobject_cast<QCheckBox*>(button) == nullptr && qobject_cast<QRadioButton*>(button) == nullptr)
            continue;
        const int left = button->mapTo(body, QPoint()).x();
        const int over = left + button->sizeHint().width() - width;
        if (over <= 0 || button->text().contains(QLatin1Char('\n')))
            continue;
        const QString text = button->text();
        const int textWidth = button->fontMetrics().horizontalAdvance(text);
        if (button->accessibleName().isEmpty())
            button->setAccessibleName(QString(text).remove(QRegularExpression(QStringLiteral("&(?!&)"))));
        button->setText(brokenText(text, button->font(), qMax(textWidth - over, textWidth / 4)));
    }
}

} // namespace

void ScrollWhenTooTall(QDialog* dialog, QObject* buttons, const QString& scrollName)
{
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    QLayout* dialogLayout = dialog->layout();
    for (int i = 0; i < dialogLayout->count();) {
        QLayoutItem* item = dialogLayout->itemAt(i);
        if (item->widget() == buttons || item->layout() == buttons) {
            ++i;
            continue;
        }
        // Moved whole, so that the widgets follow into the scrolled body.
        QLayoutItem* taken = dialogLayout->takeAt(i);
        if (QWidget* widget = taken->widget()) {
            delete taken;
            bodyLayout->addWidget(widget);
        } else if (QLayout* layout = taken->layout()) {
            layout->setParent(nullptr);
            bodyLayout->addLayout(layout);
        } else {
            bodyLayout->addItem(taken);
        }
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(scrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    static_cast<QBoxLayout*>(dialogLayout)->insertWidget(0, scroll);
    QSize wanted = body->sizeHint();
    if (const QScreen* screen = dialog->screen(); screen != nullptr) {
        // Room for the buttons, the margins and the window's frame.
        const QSize room = screen->availableGeometry().size() - QSize(40, 120);
        // A row of buttons too wide for the screen puts its button box on a row of its own,
        // leaving room for the icons some desktops show on the standard buttons.
        if (auto* row = qobject_cast<QBoxLayout*>(buttons);
            row != nullptr && row->sizeHint().width() > room.width() - kButtonIcons) {
            for (int i = row->count() - 1; i >= 0; --i) {
                if (auto* box = qobject_cast<QDialogButtonBox*>(row->itemAt(i)->widget())) {
                    row->removeWidget(box);
                    static_cast<QBoxLayout*>(dialogLayout)->addWidget(box);
                    break;
                }
            }
        }
        const int scrollBar = scroll->verticalScrollBar()->sizeHint().width();
        if (body->minimumSizeHint().width() > room.width() - scrollBar) {
            breakWideButtons(body, room.width() - scrollBar);
            wanted = body->sizeHint();
        }
        if (wanted.height() > room.height())
            wanted.rwidth() += scrollBar;
        wanted = wanted.boundedTo(room);
    }
    scroll->setMinimumSize(wanted);
}
