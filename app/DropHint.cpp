/*
 * Draws a label with an icon in a strip kept free above its words. The strip is the top contents
 * margin: setIconShown reserves it, changeEvent resizes it with the font, and paintEvent draws
 * into it. All three reckon with iconSide() + kGap, so a change to one must be made in the others.
 */
#include "DropHint.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {
const QString kIcon = QStringLiteral(":/drop-files.svg");
constexpr int kGap = 8; // between the icon and the words
} // namespace

DropHint::DropHint(QWidget* parent)
    : QLabel(parent)
{
    setForegroundRole(QPalette::PlaceholderText);
    QFont larger = font();
    larger.setPointSizeF(larger.pointSizeF() * 1.25);
    setFont(larger);
}

int DropHint::iconSide() const
{
    return fontMetrics().height() * 3;
}

void DropHint::setIconShown(bool shown)
{
    if (m_iconShown == shown)
        return;
    m_iconShown = shown;
    setContentsMargins(0, shown ? iconSide() + kGap : 0, 0, 0);
    update();
}

QPixmap DropHint::tintedIcon() const
{
    // Rendered in device pixels to stay sharp: a logical side of 60 at ratio 1.5 makes an image of
    // 90, which setDevicePixelRatio below brings back to 60.
    const qreal ratio = devicePixelRatioF();
    const int side = qRound(iconSide() * ratio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(kIcon);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    renderer.render(&painter);
    // The drawing gives the shape; the palette gives the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), palette().color(QPalette::PlaceholderText));
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void DropHint::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!m_iconShown)
        return;
    const int side = iconSide();
    QPainter painter(this);
    // contentsRect() starts below the reserved margin: with a side of 60 that is 68, and 68 - 60 -
    // 8 puts the icon at the top edge.
    painter.drawPixmap(QRect((width() - side) / 2, contentsRect().top() - side - kGap, side, side), tintedIcon());
}

void DropHint::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_iconShown)
        setContentsMargins(0, iconSide() + kGap, 0, 0);
}
