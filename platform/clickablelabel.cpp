/*
 * Turns a left press followed by a left release inside the label into one Click, and draws a
 * picture file as a pixmap of the label's size.
 */
#include "clickablelabel.h"

#include <QIcon>
#include <QMouseEvent>

namespace platform {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {}

void ClickableLabel::SetPicture(const QString& file)
{
    setPixmap(QIcon(file).pixmap(contentsRect().size()));
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    mPressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = mPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    mPressed = false;
    QLabel::mouseReleaseEvent(event);
    // Emitted last, when the press is already forgotten and the base class is done.
    if (click)
        emit Click();
}

} // namespace platform
