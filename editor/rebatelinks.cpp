// The e-mail and web-site boxes as links: opened by a click, their pointer and colours.
#include "core/modUtilities.h"
#include "editor/fieldrules.h"
#include "editor/frmRebate.h"
#include "platform/runtime.h"
#include "platform/textbox.h"

#include <QCursor>
#include <QGroupBox>
#include <QMouseEvent>

using platform::TextBox;

namespace {

constexpr int EmailBox = 7;
constexpr int WebSiteBox = 22;

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Magenta(255, 0, 255);

// The pictures' hot spot is the tip of the finger.
constexpr int HotSpotX = 10;
constexpr int HotSpotY = 2;

} // namespace

void frmRebate::connectLinks()
{
    for (int index : {EmailBox, WebSiteBox}) {
        QWidget* editor = ui.txtFields[index]->editor();
        // Without tracking, Qt reports moves only while a button is held down, and a plain hover
        // would never reach the handler.
        editor->setMouseTracking(true);
        watchEvents(editor, [this, index](QEvent* event) {
            if (event->type() == QEvent::MouseMove)
                txtFields_MouseMove(index);
            else if (event->type() == QEvent::MouseButtonRelease &&
                     static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                txtFields_Click(index);
        });
    }
    // Qt hands a move over a control without its own tracking to the control's parent: only a
    // move over the surface itself counts.
    for (QWidget* surface :
         {centralWidget(), static_cast<QWidget*>(ui.Frame1), static_cast<QWidget*>(ui.Frame3)}) {
        surface->setMouseTracking(true);
        watchEvents(surface, [this, surface](QEvent* event) {
            if (event->type() == QEvent::MouseMove)
                surface_MouseMove(surface, static_cast<QMouseEvent*>(event)->position().toPoint());
        });
    }
}

void frmRebate::txtFields_Click(int index)
{
    platform::IgnoreFailure([&] {
        TextBox* box = ui.txtFields[index];
        const QString text = box->Text();
        if (text.isEmpty())
            return;
        // Of the two boxes connected here, one that is not the e-mail box is the web site.
        const bool email = index == EmailBox;
        // The colour and the visited flag are set before the link is opened, so the box counts as
        // visited even when the opening fails.
        box->SetForeColor(Magenta);
        (email ? EmailLinkVisited : WebLinkVisited) = true;
        modUtilities::ShellOpen(fieldrules::LinkTarget(email, text));
    });
}

void frmRebate::txtFields_MouseMove(int index)
{
    TextBox* box = ui.txtFields[index];
    if (box->Text().isEmpty()) {
        setLinkPointer(index, QStringLiteral("NoHyperlink"));
    } else {
        // The pointer and the colour change only over a box with text; an empty one has nothing to
        // open and keeps its colour.
        setLinkPointer(index, QStringLiteral("Hyperlink"));
        // Red also marks the box as hovered: ChangeLinkColors looks for this colour to find what
        // it must put back.
        box->SetForeColor(Red);
    }
    LinkHoverActive = true;
}

void frmRebate::surface_MouseMove(QWidget* surface, const QPoint& where)
{
    // A move that came up from a child control still has that child under the point, so childAt is
    // not null and the move is dropped. Before the first hover over a link there is no colour to
    // put back.
    if (!LinkHoverActive || surface->childAt(where))
        return;
    platform::IgnoreFailure([this] { ChangeLinkColors(); });
}

void frmRebate::ChangeLinkColors()
{
    const std::pair<int, bool> links[] = {{WebSiteBox, WebLinkVisited},
                                          {EmailBox, EmailLinkVisited}};
    // Each box has its own guard, so a failure at the web-site box does not keep the e-mail box
    // red.
    for (const auto& [index, visited] : links)
        platform::IgnoreFailure([&] {
            TextBox* box = ui.txtFields[index];
            // Only a red box is changed. With the e-mail link visited and the web site not, a red
            // e-mail box turns magenta and a red web-site box blue.
            if (box->ForeColor() == Red)
                box->SetForeColor(visited ? Magenta : Blue);
        });
}

void frmRebate::setLinkPointer(int index, const QString& key)
{
    // The hot spot is counted in pixels from the picture's top left corner, so both pictures need
    // their fingertip at the same place.
    ui.txtFields[index]->editor()->setCursor(
        QCursor(ui.imlToolbarIcons.image(key), HotSpotX, HotSpotY));
}
