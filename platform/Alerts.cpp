/*
 * Asks the user a question in a modal message box, or passes it to the installed answerer, which
 * then decides the result without any window.
 */
#include "Alerts.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {
AlertAnswerer g_answerer;
}

bool runAlert(const QString& title, const QString& message, const QString& defaultButton,
              const QString& alternateButton)
{
    if (g_answerer)
        return g_answerer(title, message);

    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(title);
    // macOS does not show a message box's window title, so the title is the main text as well.
    box.setText(title);
    box.setInformativeText(message);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(defaultButton, QMessageBox::AcceptRole);
    QPushButton* alternate = nullptr;
    if (!alternateButton.isEmpty())
        alternate = box.addButton(alternateButton, QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    // Escape or closing the box counts as the alternate button and returns false; with one button
    // it counts as that button and returns true.
    box.setEscapeButton(alternate != nullptr ? alternate : ok);
    box.exec();
    return box.clickedButton() == ok;
}

void setAlertAnswerer(AlertAnswerer answerer)
{
    g_answerer = std::move(answerer);
}
} // namespace platform
