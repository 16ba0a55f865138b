#include "toolbar.h"

#include "errors.h"
#include "imagelist.h"
#include "keys.h"
#include "twips.h"

#include <QAction>
#include <QActionGroup>
#include <QMouseEvent>
#include <QToolButton>
#include <utility>

namespace platform {

ToolbarButton::ToolbarButton(Toolbar* bar, QAction* action, int index, QString key, int style)
    : mBar(bar), mAction(action), mIndex(index), mKey(std::move(key)), mStyle(style)
{
}

bool ToolbarButton::Visible() const
{
    return mAction->isVisible();
}

void ToolbarButton::SetVisible(bool on)
{
    mAction->setVisible(on);
}

bool ToolbarButton::Enabled() const
{
    return mAction->isEnabled();
}

void ToolbarButton::SetEnabled(bool on)
{
    mAction->setEnabled(on);
}

QString ToolbarButton::ToolTipText() const
{
    return mAction->property("pvxToolTip").toString();
}

void ToolbarButton::SetToolTipText(const QString& text)
{
    // QAction falls back to its text when the tooltip is empty; keep ours apart.
    mAction->setProperty("pvxToolTip", text);
    mAction->setToolTip(text);
    mBar->refreshAccessibleName(*this);
}

bool ToolbarButton::Value() const
{
    return mAction->isChecked();
}

void ToolbarButton::SetValue(bool pressed)
{
    mAction->setChecked(pressed);
}

QString ToolbarButton::Caption() const
{
    return mAction->text();
}

void ToolbarButton::SetCaption(const QString& text)
{
    if (mStyle == tbrSeparator)
        return;
    mAction->setText(text);
    mAction->setToolTip(ToolTipText());
    mBar->refreshAccessibleName(*this);
    mBar->refreshStyle();
}

void ToolbarButton::SetImage(const QString& key)
{
    mImage = key;
    mBar->refreshIcon(*this);
}

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    // The right button belongs to the owner's MouseUp, not to the main window's bar menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

Toolbar::~Toolbar() = default;

ToolbarButton& Toolbar::AddButton(const QString& key, const QString& toolTip, int style)
{
    QAction* action = style == tbrSeparator ? addSeparator() : addAction(QString());
    auto button = std::unique_ptr<ToolbarButton>(new ToolbarButton(
        this, action, ButtonCount() + 1, style == tbrSeparator ? QString() : key, style));
    ToolbarButton& b = *button;
    mButtons.push_back(std::move(button));
    if (style == tbrButtonGroup) {
        if (!mGroup)
            mGroup = new QActionGroup(this);
        action->setCheckable(true);
        mGroup->addAction(action);
        // Qt tells a press, or a change from code, to the tool button first and to its action
        // after; an assistive tool's toggle turns the tool button over past its action, which
        // hears of it first and is never triggered. That toggle is made the press it stands
        // for, run once.
        if (auto* tool = qobject_cast<QToolButton*>(widgetForAction(action))) {
            connect(tool, &QToolButton::toggled, this, [action, &b] {
                if (!std::exchange(b.mActionToldFirst, false))
                    b.mButtonToldFirst = true;
                else
                    action->trigger();
            });
            connect(action, &QAction::toggled, this, [&b] {
                if (!std::exchange(b.mButtonToldFirst, false))
                    b.mActionToldFirst = true;
            });
        }
    }
    if (style != tbrSeparator) {
        b.SetToolTipText(toolTip);
        connect(action, &QAction::triggered, this, [this, &b] { emit ButtonClick(&b); });
    }
    return b;
}

ToolbarButton& Toolbar::Buttons(int index) const
{
    if (index < 1 || index > ButtonCount())
        Raise(errors::IndexOutOfBounds, QStringLiteral("Toolbar"));
    return *mButtons[std::size_t(index - 1)];
}

ToolbarButton& Toolbar::Buttons(const QString& key) const
{
    for (const auto& b : mButtons)
        if (!b->Key().isEmpty() && b->Key() == key)
            return *b;
    Raise(errors::ElementNotFound, QStringLiteral("Toolbar"));
}

void Toolbar::SetImageList(const ImageList* list)
{
    mImages = list;
    if (list)
        setIconSize(list->size());
    for (auto& b : mButtons)
        refreshIcon(*b);
}

void Toolbar::SetHotImageList(const ImageList* list)
{
    mHotImages = list;
    for (auto& b : mButtons)
        refreshIcon(*b);
}

QWidget* Toolbar::buttonWidget(int index) const
{
    return widgetForAction(Buttons(index).action());
}

void Toolbar::refreshIcon(ToolbarButton& button)
{
    QIcon icon;
    const QString& key = button.Image();
    if (!key.isEmpty() && mImages && mImages->contains(key)) {
        icon.addPixmap(mImages->image(key), QIcon::Normal);
        // A tool button under the pointer draws its Active picture: the hot list's.
        if (mHotImages && mHotImages->contains(key))
            icon.addPixmap(mHotImages->image(key), QIcon::Active);
    }
    button.action()->setIcon(icon);
}

// A button without a caption is named by its tool tip, for screen readers.
void Toolbar::refreshAccessibleName(const ToolbarButton& button)
{
    if (QWidget* widget = widgetForAction(button.action()))
        widget->setAccessibleName(button.Caption().isEmpty() ? button.ToolTipText()
                                                             : button.Caption());
}

void Toolbar::refreshStyle()
{
    bool anyCaption = false;
    for (const auto& b : mButtons)
        anyCaption = anyCaption || !b->Caption().isEmpty();
    setToolButtonStyle(anyCaption ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void Toolbar::mouseReleaseEvent(QMouseEvent* event)
{
    // Buttons pass every release but the left one on to the bar.
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton:
        button = vbLeftButton;
        break;
    case Qt::RightButton:
        button = vbRightButton;
        break;
    case Qt::MiddleButton:
        button = vbMiddleButton;
        break;
    default:
        break;
    }
    const QPoint at = event->position().toPoint();
    if (button != 0)
        emit MouseUp(button, ShiftFromModifiers(event->modifiers()), PixelsToTwips(at.x()),
                     PixelsToTwips(at.y()));
    QToolBar::mouseReleaseEvent(event);
}

} // namespace platform
