#pragma once

#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class QLabel;

namespace platform {

// Panel styles of the runtime's status bar.
enum PanelStyle { sbrText = 0, sbrTime = 5, sbrDate = 6 };

// One panel of a StatusBar, 1-based.
class StatusPanel {
public:
    int Index() const { return mIndex; }
    int Style() const { return mStyle; }
    QString Text() const;
    // Shows the text at once: the callers are often inside a step that runs no event loop.
    void SetText(const QString& text);
    QLabel* label() const { return mLabel; }

private:
    friend class StatusBar;
    StatusPanel(QLabel* label, int index, int style) : mLabel(label), mIndex(index), mStyle(style)
    {
    }
    QLabel* mLabel;
    int mIndex;
    int mStyle;
};

// The runtime's status bar: text panels, and date and time panels it keeps current itself.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;

    // Appends a panel, at least the given width wide; a spring panel takes the rest of the bar.
    StatusPanel& AddPanel(int style, int minWidthTwips, bool spring = false);
    int PanelCount() const { return int(mPanels.size()); }
    // Raises platform::Error when there is no such panel.
    StatusPanel& Panels(int index) const;

    // Makes the panel the program's status line (platform::StatusLine).
    void ShowStatusLine(int index);

    // Brings the date and time panels up to the clock now.
    void refreshClock();

private:
    std::vector<std::unique_ptr<StatusPanel>> mPanels;
    QTimer mClock;
    bool mOwnsStatusLine = false;
};

} // namespace platform
