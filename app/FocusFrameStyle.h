#pragma once

#include <QProxyStyle>

// Fusion draws a push button that has the keyboard focus like the default button (Calculate
// is both), so Tab leaves no visible trace. This style frames the focused button in the
// palette's highlight colour, light or dark.
class FocusFrameStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Wraps the application's style in FocusFrameStyle when that style is Fusion; other styles
// show focus by themselves. Call once after the QApplication is made.
void installFocusFrames();
