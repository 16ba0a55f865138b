#include "platform/validation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace platform::Validation {

namespace {

constexpr const char* CausesValidationProperty = "CausesValidation";

// The window a control belongs to: its top-level window, or the frame's child window.
const QWidget* windowOf(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w))
            return w;
    return nullptr;
}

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

    // The watched control that has the focus, or null.
    QWidget* focusedControl() const { return watchedControlOf(QApplication::focusWidget()); }

    bool check(QWidget* control)
    {
        mChecking = true;
        const bool ok = mChecks.value(control)();
        mChecking = false;
        return ok;
    }

    bool restoring = false;
    int unchecked = 0;

protected:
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
        case QEvent::Shortcut:
            return accessKey(watched);
        case QEvent::FocusOut:
            return focusOut(watched, static_cast<QFocusEvent*>(event)->reason());
        default:
            return false;
        }
    }

private:
    using QObject::QObject;

    // The check runs when the focus has just left the control: Qt sends FocusOut with the new
    // focus widget already set and delivers a click after moving the focus, so a refusal can
    // put the focus back at once and drop the click.
    bool focusOut(QObject* watched, Qt::FocusReason reason)
    {
        // A refused control taking its focus back leaves a box it never reached: no check.
        if (!watched->isWidgetType() || mChecks.isEmpty() || mChecking || unchecked > 0 ||
            restoring)
            return false;
        if (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason &&
            reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason &&
            reason != Qt::OtherFocusReason)
            return false;
        QWidget* control = watchedControlOf(static_cast<QWidget*>(watched));
        QWidget* target = QApplication::focusWidget();
        if (!control || !target || target == control || control->isAncestorOf(target) ||
            windowOf(target) != windowOf(control) || !CausesValidation(target))
            return false;
        if (check(control))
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

    // A button's access key clicks it without moving the focus. As the runtime does, the
    // focus moves to the button first, which runs the check; a refusal drops the key.
    bool accessKey(QObject* watched)
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        QWidget* control = focusedControl();
        if (!button || !control || mChecking || unchecked > 0 ||
            windowOf(button) != windowOf(control) || button->focusPolicy() == Qt::NoFocus)
            return false;
        button->setFocus(Qt::ShortcutFocusReason);
        return QApplication::focusWidget() != button;
    }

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

bool CheckFocusIn(const QWidget* scope)
{
    Guard& guard = Guard::instance();
    QWidget* control = guard.focusedControl();
    if (!control || !scope || (control != scope && !scope->isAncestorOf(control)))
        return true;
    return guard.check(control);
}

Unchecked::Unchecked()
{
    ++Guard::instance().unchecked;
}

Unchecked::~Unchecked()
{
    --Guard::instance().unchecked;
}

} // namespace platform::Validation
