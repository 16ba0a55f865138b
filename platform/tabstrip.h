#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QTabBar;

namespace platform {

class TabStrip;

// One tab: caption, key and tool tip; 1-based index as the runtime counts.
class Tab {
public:
    const QString& Caption() const { return mCaption; }
    void SetCaption(const QString& caption);
    const QString& Key() const { return mKey; }
    const QString& ToolTipText() const { return mToolTip; }
    void SetToolTipText(const QString& text);
    int Index() const;
    bool Selected() const;
    // Selecting a tab from code runs the strip's Click, as a click would.
    void SetSelected(bool selected);

private:
    friend class TabStrip;
    Tab(TabStrip* owner, QString key, QString caption)
        : mOwner(owner), mKey(std::move(key)), mCaption(std::move(caption))
    {
    }
    TabStrip* mOwner;
    QString mKey;
    QString mCaption;
    QString mToolTip;
};

// The runtime's tab strip: tabs along the top of a client area that the form's panels cover.
class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);
    ~TabStrip() override;

    Tab* Add(const QString& key, const QString& caption);
    int Count() const { return int(mTabs.size()); }
    // Null when no tab has that index or key.
    Tab* Item(int index) const;
    Tab* Item(const QString& key) const;

    Tab* SelectedItem() const;
    // Runs Click, also when the tab was already selected.
    void SetSelectedItem(Tab* tab);

    // Asked when the user picks another tab, before Click: false puts the tab that was
    // selected back, and no Click follows.
    void SetUserChoiceCheck(std::function<bool()> allow) { mAllowChoice = std::move(allow); }

    // The client area below the tabs, in twips, in the parent's coordinates.
    int ClientLeft() const;
    int ClientTop() const;
    int ClientWidth() const;
    int ClientHeight() const;

    // Place and size in twips.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void Move(int left, int top, int width, int height);

    QTabBar* tabBar() const { return mBar; }

signals:
    // The user picked a tab, or code selected one.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class Tab;
    int indexOf(const Tab* tab) const;

    QTabBar* mBar;
    std::vector<std::unique_ptr<Tab>> mTabs;
    bool mSelecting = false;
    int mCurrent = -1;
    std::function<bool()> mAllowChoice;
};

} // namespace platform
