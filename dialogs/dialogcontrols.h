#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class ClickableLabel;
}

// The controls of the dialogs as their tables give them: places and sizes in twips, fonts by
// name and points.
namespace dialogcontrols {

QFont DesignFont(const QString& family, double points, bool bold = false);
QLabel* AddLabel(QWidget* parent, const QString& text, int left, int top, int width, int height);
// A line of text wider in this font than the design allowed grows to the right, rather than
// losing its end.
void FitWidth(QLabel* label);
QPushButton* AddButton(QWidget* parent, const QString& caption, int left, int top, int width,
                       int height);
// A picture that a screen reader calls by the name given; with a border, a single line. From a
// file it is drawn at the size of the inside.
platform::ClickableLabel* AddPicture(QWidget* parent, const QString& file, int left, int top,
                                     int width, int height, const QString& name,
                                     bool border = false);
platform::ClickableLabel* AddPicture(QWidget* parent, const QPixmap& picture, int left, int top,
                                     int width, int height, const QString& name);
// The colours of a label's text and of what lies behind it.
void SetColours(QWidget* widget, const QColor& text, const QColor& back);

} // namespace dialogcontrols
