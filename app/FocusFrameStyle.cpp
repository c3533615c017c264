/*
 * Draws a dotted rounded frame inside a push button that holds the keyboard focus, over what the
 * wrapped style has already painted, and replaces the application's Fusion style with one that
 * does so.
 */
#include "FocusFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QStyleFactory>
#include <QStyleOption>

namespace {
constexpr int kInset = 3;
constexpr qreal kWidth = 1.5;
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // Both states are required: focus without the keyboard-change state draws no frame.
    if (element != CE_PushButton || !(option->state & State_HasFocus)
        || !(option->state & State_KeyboardFocusChange))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight), kWidth);
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(kInset, kInset, -kInset, -kInset), 2, 2);
    painter->restore();
}

void installFocusFrames()
{
    QStyle* current = QApplication::style();
    if (current == nullptr || current->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0
        || dynamic_cast<FocusFrameStyle*>(current) != nullptr)
        return;
    // Wraps a newly created Fusion, not the current object, because setStyle() may delete the
    // style it replaces.
    QApplication::setStyle(new FocusFrameStyle(QStyleFactory::create(current->name())));
}
