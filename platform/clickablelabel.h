#pragma once

#include <QLabel>

namespace platform {

// The runtime's label and image controls as far as they differ from a plain label: a Click when
// the left button is pressed and released over the control, and a picture drawn at the control's
// size.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    // The picture of an image file (an SVG draws crisply), at the control's size.
    void SetPicture(const QString& file);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool mPressed = false;
};

} // namespace platform
