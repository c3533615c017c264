#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace platform {
// What an alert is about; it decides the alert's icon.
enum class AlertKind { Information, Warning };

// Shows a modal alert: the title as its heading, the message as plain text beneath it. Returns
// true when the default button was pressed. Without an alternate button the alert has the
// default button alone.
bool runAlert(const QString& title, const QString& message, const QString& defaultButton,
              const QString& alternateButton = {}, AlertKind kind = AlertKind::Warning);
// Shows a modal alert with two or three buttons, named left to right as the user reads them;
// returns the index of the one pressed. defaultIndex is pressed by Return; Escape and the
// close box press the last button (Cancel, Keep).
int runChoice(const QString& title, const QString& message, const QStringList& buttons,
              int defaultIndex = 0, AlertKind kind = AlertKind::Warning);
// runChoice with advice: in plain words what the user can do, in a paragraph of its own beneath
// the message. The answerers are given the title and the message as for runChoice; the advice
// goes to the advice observer.
int runAdvisedChoice(const QString& title, const QString& message, const QString& advice,
                     const QStringList& buttons, int defaultIndex = 0,
                     AlertKind kind = AlertKind::Warning);
// Alerts belong to this window while it is on screen (they stay above it, centred on it).
void setAlertOwner(QWidget* owner);
// Tests answer alerts without a window; pass nullptr to restore real alerts.
using AlertAnswerer = std::function<bool(const QString& title, const QString& message)>;
void setAlertAnswerer(AlertAnswerer answerer);
// Tests answer choices with a button's text; a text that names no button presses the first
// one, an empty text the last. Without a choice answerer, the alert answerer answers: true
// presses the first button, false the last.
using ChoiceAnswerer =
    std::function<QString(const QString& title, const QString& message, const QStringList& buttons)>;
void setChoiceAnswerer(ChoiceAnswerer answerer);
// Tests see the advice of every advised choice, before it is answered; nullptr for none.
using AdviceObserver = std::function<void(const QString& title, const QString& advice)>;
void setAdviceObserver(AdviceObserver observer);
} // namespace platform
