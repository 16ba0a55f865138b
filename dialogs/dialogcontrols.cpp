/*
 * Builds labels, buttons and pictures for the dialogs and sets their fonts and colours. The Add
 * functions create a control as a child of the given parent, which then owns it in Qt's way, place
 * it from twips and return it for further setting up. Both AddPicture forms share placedPicture
 * for position, frame and accessible name, and differ in where the image comes from.
 */
#include "dialogs/dialogcontrols.h"

#include "platform/clickablelabel.h"
#include "platform/twips.h"

#include <QLabel>
#include <QPushButton>

namespace dialogcontrols {

QFont DesignFont(const QString& family, double points, bool bold)
{
    QFont font(family);
    // The floating-point setter keeps fractional sizes such as 8.25.
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* AddLabel(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    platform::PlaceInTwips(label, left, top, width, height);
    return label;
}

void FitWidth(QLabel* label)
{
    // The size hint depends on the font, so the font has to be set before this call. A hint of 130
    // pixels widens a label of 100; a hint of 80 leaves it alone.
    if (label->sizeHint().width() > label->width())
        label->resize(label->sizeHint().width(), label->height());
}

QPushButton* AddButton(QWidget* parent, const QString& caption, int left, int top, int width,
                       int height)
{
    auto* button = new QPushButton(caption, parent);
    platform::PlaceInTwips(button, left, top, width, height);
    return button;
}

namespace {

platform::ClickableLabel* placedPicture(QWidget* parent, int left, int top, int width, int height,
                                        const QString& name, bool border)
{
    auto* picture = new platform::ClickableLabel(parent);
    platform::PlaceInTwips(picture, left, top, width, height);
    if (border) {
        picture->setFrameShape(QFrame::Box);
        picture->setLineWidth(1);
    }
    picture->setAccessibleName(name);
    return picture;
}

} // namespace

platform::ClickableLabel* AddPicture(QWidget* parent, const QString& file, int left, int top,
                                     int width, int height, const QString& name, bool border)
{
    platform::ClickableLabel* picture =
        placedPicture(parent, left, top, width, height, name, border);
    // Comes after the size and border are set, because the picture is drawn to fit the space
    // inside them.
    picture->SetPicture(file);
    return picture;
}

platform::ClickableLabel* AddPicture(QWidget* parent, const QPixmap& image, int left, int top,
                                     int width, int height, const QString& name)
{
    platform::ClickableLabel* picture =
        placedPicture(parent, left, top, width, height, name, false);
    picture->setPixmap(image);
    return picture;
}

void SetColours(QWidget* widget, const QColor& text, const QColor& back)
{
    // Works on a copy of the widget's palette, so the other colour roles keep their values.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, back);
    widget->setPalette(palette);
    // A back colour with alpha 0 turns filling off, and what lies behind the widget shows through.
    widget->setAutoFillBackground(back.alpha() > 0);
}

} // namespace dialogcontrols
