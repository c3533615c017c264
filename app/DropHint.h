#pragma once

#include <QLabel>

// The words over the empty import list, in the palette's placeholder colour, with the drop icon
// above them tinted the same, so that both follow a light or dark palette and any scale. Without
// the icon it says, in the same place, why the list takes no files.
class DropHint : public QLabel
{
    Q_OBJECT

public:
    explicit DropHint(QWidget* parent = nullptr);

    void setIconShown(bool shown);
    bool iconShown() const { return m_iconShown; }
    // The icon as drawn: the scalable drawing in the placeholder colour, at the screen's scale.
    QPixmap tintedIcon() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int iconSide() const;
    bool m_iconShown = false;
};
