#pragma once

class QDialog;
class QObject;
class QString;

// On a small screen or at a large scale a dialog can be taller than the screen: everything in
// its top layout but buttons (the button box, or the layout holding the buttons) moves into a
// scroll area named scrollName, as tall as the screen allows, and the buttons stay in view
// below it. Check boxes and radio buttons too wide for the screen say their text on more lines;
// a row of buttons too wide puts its button box on a row of its own.
void ScrollWhenTooTall(QDialog* dialog, QObject* buttons, const QString& scrollName);
