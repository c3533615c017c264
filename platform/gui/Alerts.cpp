#include "Alerts.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

namespace platform {
namespace {
AlertAnswerer g_answerer;
QPointer<QWidget> g_owner;

// QMessageBox wraps text at a narrow width; a server's error or a path reads better wider.
constexpr int kMinimumTextWidth = 420;
} // namespace

bool runAlert(const QString& title, const QString& message, const QString& defaultButton,
              const QString& alternateButton, AlertKind kind)
{
    if (g_answerer)
        return g_answerer(title, message);

    QWidget* owner = g_owner != nullptr && g_owner->isVisible() ? g_owner.data() : nullptr;
    QMessageBox box(owner);
    box.setIcon(kind == AlertKind::Information ? QMessageBox::Information : QMessageBox::Warning);
    // The title is the heading; the window's own title names the application, so that the
    // heading is not said twice.
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setText(title);
    box.setInformativeText(message);
    QPushButton* ok = box.addButton(defaultButton, QMessageBox::AcceptRole);
    QPushButton* alternate = nullptr;
    if (!alternateButton.isEmpty())
        alternate = box.addButton(alternateButton, QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(alternate != nullptr ? alternate : ok);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(kMinimumTextWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
    return box.clickedButton() == ok;
}

void setAlertOwner(QWidget* owner)
{
    g_owner = owner;
}

void setAlertAnswerer(AlertAnswerer answerer)
{
    g_answerer = std::move(answerer);
}
} // namespace platform
