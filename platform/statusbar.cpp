/*
 * Builds a status bar from sunken label panels, some of which show the date or time. A one-second
 * timer, started with the first such panel, refreshes them. One panel can also mirror the shared
 * status line through a sink that lasts until the bar is destroyed.
 */
#include "statusbar.h"

#include "clock.h"
#include "dates.h"
#include "errors.h"
#include "statusline.h"
#include "toolbar.h"
#include "twips.h"

#include <QLabel>

namespace platform {

QString StatusPanel::Text() const
{
    return mLabel->text();
}

void StatusPanel::SetText(const QString& text)
{
    mLabel->setText(text);
    // Painted at once, so the text shows even while the caller keeps the event loop waiting.
    if (mLabel->isVisible())
        mLabel->repaint();
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    connect(&mClock, &QTimer::timeout, this, &StatusBar::refreshClock);
}

StatusBar::~StatusBar()
{
    // The sink refers to a panel of this bar, so it must not outlive it.
    if (mOwnsStatusLine)
        StatusLine::SetSink({});
}

StatusPanel& StatusBar::AddPanel(int style, int minWidthTwips, bool spring)
{
    auto* label = new QLabel(this);
    label->setMinimumWidth(TwipsToPixels(minWidthTwips));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(2, 0, 2, 0);
    addWidget(label, spring ? 1 : 0);
    mPanels.push_back(
        std::unique_ptr<StatusPanel>(new StatusPanel(label, PanelCount() + 1, style)));
    if (style == sbrDate || style == sbrTime) {
        // Fills the new panel now instead of after the first tick; it must already be in mPanels.
        refreshClock();
        mClock.start(1000);
    }
    return *mPanels.back();
}

StatusPanel& StatusBar::Panels(int index) const
{
    if (index < 1 || index > PanelCount())
        Raise(errors::IndexOutOfBounds, QStringLiteral("StatusBar"));
    return *mPanels[std::size_t(index - 1)];
}

void StatusBar::ShowStatusLine(int index)
{
    StatusPanel& panel = Panels(index);
    // What was written before the bar existed wins over the panel's first text.
    if (StatusLine::Text().isEmpty())
        StatusLine::Set(panel.Text());
    else
        panel.SetText(StatusLine::Text());
    StatusLine::SetSink([&panel](const QString& text) { panel.SetText(text); });
    mOwnsStatusLine = true;
}

void StatusBar::refreshClock()
{
    const QDateTime now = Clock::now();
    for (const auto& p : mPanels) {
        QString text;
        if (p->Style() == sbrDate)
            text = ShortDate(now.date());
        else if (p->Style() == sbrTime)
            text = FormatDate(now, QStringLiteral("h:mm AM/PM"));
        else
            continue;
        // The time text changes once a minute, so most ticks leave the label alone.
        if (p->Text() != text)
            p->mLabel->setText(text);
    }
}

} // namespace platform
