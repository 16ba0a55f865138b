/*
 * Pairs a QTabBar with a list of Tab objects in the same order, so a tab's place in the list is
 * its index in the bar, and adding 1 gives the index callers see. A change in the bar runs the
 * currentChanged handler, which may put it back and otherwise emits Click. Changes made by the
 * strip itself raise mSelecting, so that the handler stays quiet. Sizes are pixels inside and
 * twips outside.
 */
#include "tabstrip.h"

#include "twips.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <utility>

namespace platform {

void Tab::SetCaption(const QString& caption)
{
    mCaption = caption;
    mOwner->mBar->setTabText(Index() - 1, caption);
}

void Tab::SetToolTipText(const QString& text)
{
    mToolTip = text;
    mOwner->mBar->setTabToolTip(Index() - 1, text);
}

int Tab::Index() const
{
    return mOwner->indexOf(this) + 1;
}

bool Tab::Selected() const
{
    return mOwner->mBar->currentIndex() == Index() - 1;
}

void Tab::SetSelected(bool selected)
{
    if (selected)
        mOwner->SetSelectedItem(this);
}

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), mBar(new QTabBar(this))
{
    mBar->setDrawBase(false);
    mBar->setExpanding(false);
    mBar->setFocusPolicy(Qt::TabFocus);
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(mBar);
    connect(mBar, &QTabBar::currentChanged, this, [this](int index) {
        // Tracks silent changes too, so that previous is right at the next pick. Putting a refused
        // tab back re-enters this handler, which restores mCurrent and stops at mSelecting.
        const int previous = std::exchange(mCurrent, index);
        if (mSelecting)
            return;
        if (mAllowChoice && previous >= 0 && !mAllowChoice()) {
            mSelecting = true;
            mBar->setCurrentIndex(previous);
            mSelecting = false;
            return;
        }
        emit Click();
    });
}

TabStrip::~TabStrip() = default;

Tab* TabStrip::Add(const QString& key, const QString& caption)
{
    mTabs.push_back(std::unique_ptr<Tab>(new Tab(this, key, caption)));
    // Building the strip is no tab change.
    mSelecting = true;
    // QTabBar makes the first tab current by itself, so currentChanged fires here and moves
    // mCurrent from -1 to 0.
    mBar->addTab(caption);
    mSelecting = false;
    return mTabs.back().get();
}

Tab* TabStrip::Item(int index) const
{
    return index >= 1 && index <= Count() ? mTabs.at(index - 1).get() : nullptr;
}

Tab* TabStrip::Item(const QString& key) const
{
    for (const auto& tab : mTabs)
        if (tab->Key() == key)
            return tab.get();
    return nullptr;
}

Tab* TabStrip::SelectedItem() const
{
    // With no tabs the bar's index is -1, so this asks for Item(0) and gives null.
    return Item(mBar->currentIndex() + 1);
}

void TabStrip::SetSelectedItem(Tab* tab)
{
    const int index = indexOf(tab);
    if (index < 0)
        return;
    mSelecting = true;
    mBar->setCurrentIndex(index);
    mSelecting = false;
    // Emitted by hand, since the handler was muted and the bar reports nothing when the tab was
    // already current. The choice check is not asked.
    emit Click();
}

int TabStrip::indexOf(const Tab* tab) const
{
    for (int i = 0; i < Count(); ++i)
        if (mTabs.at(i).get() == tab)
            return i;
    return -1;
}

int TabStrip::ClientLeft() const
{
    return PixelsToTwips(x() + 2);
}

int TabStrip::ClientTop() const
{
    return PixelsToTwips(y() + mBar->sizeHint().height() + 2);
}

int TabStrip::ClientWidth() const
{
    return PixelsToTwips(qMax(0, width() - 4));
}

int TabStrip::ClientHeight() const
{
    // A height of 100 with tabs 24 high leaves 72 pixels, after 2 above and 2 below.
    return PixelsToTwips(qMax(0, height() - mBar->sizeHint().height() - 4));
}

int TabStrip::Left() const
{
    return PixelsToTwips(x());
}

int TabStrip::Top() const
{
    return PixelsToTwips(y());
}

int TabStrip::Width() const
{
    return PixelsToTwips(width());
}

int TabStrip::Height() const
{
    return PixelsToTwips(height());
}

void TabStrip::Move(int left, int top, int width, int height)
{
    setGeometry(TwipsToPixels(left), TwipsToPixels(top), qMax(1, TwipsToPixels(width)),
                qMax(1, TwipsToPixels(height)));
}

void TabStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mBar->setGeometry(0, 0, width(), mBar->sizeHint().height());
}

void TabStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // Starts one pixel above the tabs' lower edge, so frame and tabs overlap.
    frame.rect = rect().adjusted(0, mBar->sizeHint().height() - 1, 0, 0);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

} // namespace platform
