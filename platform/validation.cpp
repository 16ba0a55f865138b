#include "platform/validation.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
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
    // The check runs when the focus has just left the control: Qt sends FocusOut with the new
    // focus widget already set and delivers a click after moving the focus, so a refusal can
    // put the focus back at once and drop the click.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (mSwallow && watched->isWidgetType() &&
                (watched == mSwallow || mSwallow->isAncestorOf(static_cast<QWidget*>(watched)))) {
                if (event->type() == QEvent::MouseButtonRelease)
                    mSwallow = nullptr;
                return true;
            }
            return false;
        case QEvent::FocusOut:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType() || mChecks.isEmpty() || mChecking)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason &&
            reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason &&
            reason != Qt::OtherFocusReason)
            return false;
        QWidget* control = watchedControlOf(static_cast<QWidget*>(watched));
        QWidget* target = QApplication::focusWidget();
        if (!control || !target || target == control || control->isAncestorOf(target) ||
            target->window() != control->window() || !CausesValidation(target))
            return false;
        mChecking = true;
        const bool ok = mChecks.value(control)();
        mChecking = false;
        if (ok)
            return false;
        // The control keeps the focus as if it never left: it sees neither the FocusOut nor
        // the FocusIn of its return.
        if (reason == Qt::MouseFocusReason)
            mSwallow = target;
        restoring = true;
        control->setFocus(Qt::OtherFocusReason);
        restoring = false;
        return true;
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

public:
    bool restoring = false;

private:
    QHash<QWidget*, std::function<bool()>> mChecks;
    bool mChecking = false;
    QPointer<QWidget> mSwallow;
};

} // namespace

void Watch(QWidget* control, std::function<bool()> check)
{
    Guard::instance().watch(control, std::move(check));
}

bool Restoring()
{
    return Guard::instance().restoring;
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
