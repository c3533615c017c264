#pragma once

// Makes every top-level window that is a plain QWidget (Results, Revenue, Exchange Rates,
// About) known to assistive technology as a window; Qt would present it as a client area,
// which screen readers list as a "filler". Call once after the QApplication is made.
void installAccessibleWindows();
