#pragma once

#include <QString>
#include <QToolBar>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;

namespace platform {

class ImageList;
class Toolbar;

// Button styles of the runtime's toolbar.
// Buttons of the group style form one group: pressing one releases the others.
enum ButtonStyle { tbrDefault = 0, tbrButtonGroup = 2, tbrSeparator = 3 };
// Mouse buttons as the runtime's MouseUp reports them.
enum MouseButton { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// One button of a Toolbar, addressed by 1-based index or by key.
class ToolbarButton {
public:
    int Index() const { return mIndex; }
    const QString& Key() const { return mKey; }
    int Style() const { return mStyle; }

    bool Visible() const;
    void SetVisible(bool on);
    bool Enabled() const;
    void SetEnabled(bool on);
    QString ToolTipText() const;
    void SetToolTipText(const QString& text);
    // Pressed state of a group button.
    bool Value() const;
    void SetValue(bool pressed);
    QString Caption() const;
    void SetCaption(const QString& text);
    // The key of the button's picture in the attached image lists; empty for none.
    const QString& Image() const { return mImage; }
    void SetImage(const QString& key);

    QAction* action() const { return mAction; }

private:
    friend class Toolbar;
    ToolbarButton(Toolbar* bar, QAction* action, int index, QString key, int style);

    Toolbar* mBar;
    QAction* mAction;
    int mIndex;
    QString mKey;
    int mStyle;
    QString mImage;
    // Which of the tool button and its action heard of a check change first.
    bool mButtonToldFirst = false;
    bool mActionToldFirst = false;
};

// The runtime's toolbar: buttons by index and key, a normal image list and a hot one for the
// button under the pointer, captions, and MouseUp with the runtime's button codes.
class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);
    ~Toolbar() override;

    // Appends a button; separators take no key.
    ToolbarButton& AddButton(const QString& key, const QString& toolTip, int style = tbrDefault);
    int ButtonCount() const { return int(mButtons.size()); }
    // Raise platform::Error when there is no such button.
    ToolbarButton& Buttons(int index) const;
    ToolbarButton& Buttons(const QString& key) const;

    // The lists are not owned; null detaches. The buttons take the normal list's image size.
    void SetImageList(const ImageList* list);
    const ImageList* imageList() const { return mImages; }
    void SetHotImageList(const ImageList* list);
    const ImageList* hotImageList() const { return mHotImages; }

    // The tool button that shows a button, for tests and pop-up placement.
    QWidget* buttonWidget(int index) const;

signals:
    void ButtonClick(platform::ToolbarButton* button);
    // Button and shift as the runtime counts them; the place in twips within the toolbar.
    void MouseUp(int button, int shift, int x, int y);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class ToolbarButton;
    void refreshIcon(ToolbarButton& button);
    void refreshAccessibleName(const ToolbarButton& button);
    void refreshStyle();

    std::vector<std::unique_ptr<ToolbarButton>> mButtons;
    QActionGroup* mGroup = nullptr;
    const ImageList* mImages = nullptr;
    const ImageList* mHotImages = nullptr;
};

} // namespace platform
