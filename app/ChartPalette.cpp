#include "ChartPalette.h"

#include "ChartData.h"

#include <QPalette>

namespace {

// One colour per series, none grey: grey stands for "Other". The tenth is used only when ten
// products are drawn and none is Other. A product keeps its colour in the By Month and Units
// charts, which draw the same series in the same order.
const QColor kPalette[] = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0xbc, 0xbd, 0x22),
    QColor(0x17, 0xbe, 0xcf), QColor(0x39, 0x3b, 0x79),
};
constexpr std::size_t kPaletteSize = sizeof kPalette / sizeof kPalette[0];
const QColor kOtherColor(0x9a, 0x9a, 0x9a);

} // namespace

QColor ChartPalette::seriesColor(std::size_t index, bool other, bool dark)
{
    static_assert(kPaletteSize == kMostSeries);
    const QColor color = other ? kOtherColor : kPalette[index % kPaletteSize];
    // The darker colours of the palette sink into a dark background.
    return dark ? color.lighter(130) : color;
}

bool ChartPalette::isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}
