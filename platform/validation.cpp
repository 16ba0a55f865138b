#include "platform/validation.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform::Validation {

namespace {

constexpr const char* CausesValidationProperty = "CausesValidation";

class Guard : public QObject {
public:
    static Guard& instance()
    {
        static Guard* guard = [] {
            auto* g = new Guard(qApp);
            qApp->installEventFilter(g);
            return g;
        }();
        return *guard;
    }

    void watch(QWidget* control, std::function<bool()> check)
    {
        mChecks.insert(control, std::move(check));
        connect(control, &QObject::destroyed, this,
                [this](QObject* gone) { mChecks.remove(static_cast<QWidget*>(gone)); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::KeyPress)
            return false;
        if (!watched->isWidgetType() || mChecks.isEmpty() || mChecking)
            return false;
        QWidget* focus = QApplication::focusWidget();
        QWidget* control = watchedControlOf(focus);
        if (!control)
            return false;
        QWidget* target = nullptr;
        if (event->type() == QEvent::MouseButtonPress) {
            target = clickFocusTarget(static_cast<QWidget*>(watched));
        } else {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                return false;
            if (watched != focus)
                return false;
            const bool back = key == Qt::Key_Backtab ||
                              (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
            target = tabTarget(focus, back);
        }
        if (!target || target == control || control->isAncestorOf(target) ||
            target->window() != control->window() || !CausesValidation(target))
            return false;
        mChecking = true;
        const bool ok = mChecks.value(control)();
        mChecking = false;
        return !ok;
    }

private:
    using QObject::QObject;

    QWidget* watchedControlOf(QWidget* focus) const
    {
        for (QWidget* w = focus; w; w = w->parentWidget()) {
            if (mChecks.contains(w))
                return w;
            if (w->isWindow())
                break;
        }
        return nullptr;
    }
    // The widget that a click would give the focus to, as Qt picks it.
    static QWidget* clickFocusTarget(QWidget* clicked)
    {
        for (QWidget* w = clicked; w; w = w->parentWidget()) {
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
                return w->focusProxy() ? w->focusProxy() : w;
            if (w->isWindow())
                break;
        }
        return nullptr;
    }
    static QWidget* tabTarget(QWidget* from, bool back)
    {
        QWidget* w = from;
        for (;;) {
            w = back ? w->previousInFocusChain() : w->nextInFocusChain();
            if (!w || w == from)
                return nullptr;
            if (w->window() == from->window() && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                return w;
        }
    }

    QHash<QWidget*, std::function<bool()>> mChecks;
    bool mChecking = false;
};

} // namespace

void Watch(QWidget* control, std::function<bool()> check)
{
    Guard::instance().watch(control, std::move(check));
}

void SetCausesValidation(QWidget* widget, bool on)
{
    widget->setProperty(CausesValidationProperty, on);
}

bool CausesValidation(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(CausesValidationProperty);
        if (value.isValid())
            return value.toBool();
        // A focus proxy belongs to the control that owns it.
        if (!w->parentWidget() || w->parentWidget()->focusProxy() != w)
            break;
    }
    return true;
}

} // namespace platform::Validation
