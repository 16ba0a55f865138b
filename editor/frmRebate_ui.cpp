// The record form's controls, menus and pictures as designed.
#include "editor/frmRebate_ui.h"

#include "editor/frmRebate.h"
#include "editor/rebatefieldtable.h"
#include "platform/mdiframe.h"
#include "platform/tabstrip.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "platform/validation.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

using platform::PlaceInTwips;
using platform::TwipsToPixels;

namespace {

// The text colour of the two boxes that hold links, the e-mail address (7) and the web site (22).
const QColor LinkBlue(0, 0, 255);

// Stores a control's status text and designed tab index as dynamic properties. setupTabOrder sorts
// by TabIndex, and the form's tbsTabs_Click looks for the lowest one to place the focus on a newly
// shown panel; there a negative index keeps a control out.
void setTag(QWidget* w, const QString& status, int tabIndex)
{
    w->setProperty("Tag", status);
    w->setProperty("TabIndex", tabIndex);
}

QAction* item(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    // Items made without a shortcut pass the empty default, and the action is then left with none.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QGroupBox* frame(QWidget* panel, const QString& caption, int left, int top, int width, int height)
{
    auto* box = new QGroupBox(caption, panel);
    PlaceInTwips(box, left, top, width, height);
    return box;
}

// Makes a 480-twip picture label at the same top left spot of its frame. The accessible name
// stands in for the text that a picture lacks.
QLabel* picture(QWidget* frame, const QString& file, const QString& name)
{
    auto* label = new QLabel(frame);
    // The icon is asked for a pixmap at the size in pixels that the label gets, so the drawing is
    // rendered for that size and not stretched.
    label->setPixmap(QIcon(file).pixmap(TwipsToPixels(480), TwipsToPixels(480)));
    label->setAccessibleName(name);
    PlaceInTwips(label, 120, 300, 480, 480);
    return label;
}

} // namespace

// The order of the steps matters. setupTabs makes the panels that the three info steps fill, and
// setupTabOrder reads controls and TabIndex properties that the steps before it have set.
// Connecting signals is left to the form, which does it after this returns.
void frmRebateUi::setupUi(frmRebate& form)
{
    auto* client = new QWidget(&form);
    // The form's Form_Load sizes the outer window from this widget's width and height, so the size
    // is fixed here before loading.
    client->setFixedSize(TwipsToPixels(ClientWidth), TwipsToPixels(ClientHeight));
    form.setCentralWidget(client);

    // The two pointer pictures are stored under text keys, so code that looks one up must use the
    // same spelling.
    imlToolbarIcons.add(QStringLiteral("Hyperlink"), QStringLiteral(":/editor/pointer-link.svg"));
    imlToolbarIcons.add(QStringLiteral("NoHyperlink"),
                        QStringLiteral(":/editor/pointer-nolink.svg"));

    setupTabs(client);
    setupProductInfo();
    setupRebateInfo();
    setupFollowupInfo();
    setupButtons(client);
    setupStatusStrip(client);
    setupTabOrder();
    setupMenus(form);
}

// Makes the tab strip and one panel per tab. The panels are siblings of the strip, not its
// children, so switching tabs does not show or hide them by itself; the form's tbsTabs_Click does
// that.
void frmRebateUi::setupTabs(QWidget* client)
{
    tbsTabs = new platform::TabStrip(client);
    tbsTabs->setObjectName(QStringLiteral("tbsTabs"));
    tbsTabs->Move(90, 90, 7035, 5985);
    const std::pair<const QString*, const char*> tabs[] = {
        {&rebatefields::ProductInfo, "View Product Information"},
        {&rebatefields::RebateInfo, "View RebateInformation"},
        {&rebatefields::FollowupInfo, "View Followup Information"},
    };
    // The same text serves as key and caption, so the form's selectTab finds a tab by its
    // caption's text. A changed caption changes the key too.
    for (const auto& [caption, toolTip] : tabs)
        tbsTabs->Add(*caption, *caption)->SetToolTipText(QString::fromLatin1(toolTip));
    tbsTabs->tabBar()->setAccessibleName(QStringLiteral("Tabs"));

    const int heights[] = {5490, 5505, 5505};
    const int widths[] = {6825, 6855, 6825};
    // Panels count from 0 and tabs from 1, so panel i belongs to Item(i + 1); the form relies on
    // the same offset. Made after the strip, the panels are stacked above it and cover its page
    // area.
    for (int i = 0; i < 3; ++i) {
        picTabs[i] = new QWidget(client);
        picTabs[i]->setObjectName(QStringLiteral("picTabs%1").arg(i));
        picTabs[i]->setAccessibleName(tbsTabs->Item(i + 1)->Caption());
        PlaceInTwips(picTabs[i], 180, 480, widths[i], heights[i]);
        // Shows the first panel alone until Form_Load matches the panels to the selected tab.
        picTabs[i]->setVisible(i == 0);
    }
}

// Makes one box with its label from the box's row in the field table; the caller supplies only the
// places. The index is the one by which the form fills, reads and handles the box.
void frmRebateUi::addField(QWidget* frame, int index, int labelLeft, int boxLeft, int top,
                           int width, int height)
{
    // The result is dereferenced unchecked, so an index passed to addField must have an entry in
    // the field table.
    const rebatefields::Field& f = *rebatefields::FieldOf(index);
    auto* box = new platform::TextBox(frame, f.multiLine);
    box->setObjectName(QStringLiteral("txtFields"));
    box->SetIndex(index);
    // The form's FocusedMoneyBox reads this property back to tell whether the focused box holds
    // money.
    box->setProperty("DataField", QString::fromLatin1(f.dataField));
    setTag(box, QString::fromLatin1(f.status), f.tabIndex);
    PlaceInTwips(box, boxLeft, top, width, height);
    // The cast relies on the multiLine flag given to the constructor above: such a box has a
    // QPlainTextEdit as its editor.
    if (f.multiLine)
        static_cast<QPlainTextEdit*>(box->editor())
            ->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (rebatefields::KindOf(QString::fromLatin1(f.dataField)) == rebatefields::Kind::Money)
        box->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtFields[index] = box;

    auto* label = new QLabel(QString::fromLatin1(f.label), frame);
    label->setObjectName(QStringLiteral("lblLabels"));
    label->setProperty("Index", index);
    // The label takes the tab index just before its box's. Labels are not part of setupTabOrder's
    // chain.
    label->setProperty("TabIndex", f.tabIndex - 1);
    box->SetBuddyLabel(label);
    // The label ends 30 twips short of the box and starts 30 lower, nearer the box's line of text.
    // With label 720 and box 2400 it is 1650 wide and ends at 2370.
    PlaceInTwips(label, labelLeft, top + 30, boxLeft - labelLeft - 30, 255);
    lblLabels[index] = label;
}

// A small button of 345 by 285 twips to stand beside a box. It gets no tab index here, so the
// caller must follow with setTag.
QPushButton* frmRebateUi::addPictureButton(QWidget* frame, const char* file, const char* toolTip,
                                           int left, int top)
{
    auto* button = new QPushButton(frame);
    button->setIcon(QIcon(QStringLiteral(":/editor/%1.svg").arg(QLatin1String(file))));
    button->setToolTip(QString::fromLatin1(toolTip));
    // A button without a caption is named by its tool tip.
    button->setAccessibleName(button->toolTip());
    PlaceInTwips(button, left, top, 345, 285);
    return button;
}

// Fills the first panel. Rows step by 360 twips, from 960 to 2400. Box 14, the product name, comes
// first and is the one the form focuses when it is first activated.
void frmRebateUi::setupProductInfo()
{
    QWidget* panel = picTabs[0];
    Frame2 = frame(panel, QStringLiteral("Product Information"), 0, 0, 6825, 5460);
    Image1 = picture(Frame2, QStringLiteral(":/editor/product.svg"),
                     QStringLiteral("Product Information"));
    lblProductLine =
        new QLabel(QStringLiteral("Enter information on the product you purchased."), Frame2);
    PlaceInTwips(lblProductLine, 720, 420, 5900, 255);
    const int label = 720, box = 2400;
    addField(Frame2, 14, label, box, 960, 4200);
    addField(Frame2, 1, label, box, 1320, 1200);
    addField(Frame2, 2, label, box, 1680, 1200);
    addField(Frame2, 3, label, box, 2040, 1200);
    addField(Frame2, 15, label, box, 2400, 4200, 1500);
}

// Fills the second panel with two frames side by side: 4230 wide, a gap of 75, then 2520, which
// ends at 6825.
void frmRebateUi::setupRebateInfo()
{
    QWidget* panel = picTabs[1];
    Frame1 = frame(panel, QStringLiteral("Rebate Contact Information"), 0, 0, 4230, 5460);
    // A narrow box leaves room for its button: 1410 + 2310 = 3720, then 45 of space, and the
    // button from 3765 to 4110. A wide box ends at 4110 too, so the right edges line up.
    const int label = 105, box = 1410, wide = 2700, narrow = 2310, button = 3765;
    addField(Frame1, 20, label, box, 315, wide);
    addField(Frame1, 0, label, box, 690, wide, 630);
    addField(Frame1, 13, label, box, 1395, narrow);
    cmdDial = addPictureButton(Frame1, "button-dial", "Dial the number", button, 1395);
    // The empty status text still goes through setTag, because the button needs its TabIndex for
    // setupTabOrder.
    setTag(cmdDial, QString(), 6);
    addField(Frame1, 7, label, box, 1755, narrow);
    cmdEditEmail =
        addPictureButton(Frame1, "button-edit-email", "Edit the email address", button, 1755);
    setTag(cmdEditEmail, QString(), 9);
    addField(Frame1, 22, label, box, 2115, narrow);
    cmdEditWeb = addPictureButton(Frame1, "button-edit-web", "Edit the web site URL", button, 2115);
    setTag(cmdEditWeb, QString(), 12);
    addField(Frame1, 4, label, box, 2475, 1200);
    addField(Frame1, 19, label, box, 2835, 1200);
    addField(Frame1, 17, label, box, 3195, wide, 2145);
    for (int link : {7, 22})
        txtFields[link]->SetForeColor(LinkBlue);

    Frame3 = frame(panel, QStringLiteral("Submission Information"), 4305, 0, 2520, 2190);
    const int label3 = 105, box3 = 1305, width3 = 1110;
    addField(Frame3, 5, label3, box3, 315, width3);
    addField(Frame3, 6, label3, box3, 675, width3);
    addField(Frame3, 9, label3, box3, 1035, width3);
    addField(Frame3, 10, label3, box3, 1395, width3);
    addField(Frame3, 8, label3, box3, 1755, width3);
}

// Fills the third panel with two frames, one above the other; the lower starts 120 twips below the
// upper, at 1320 + 120 = 1440.
void frmRebateUi::setupFollowupInfo()
{
    QWidget* panel = picTabs[2];
    const int label = 720, box = 2400;
    Frame4 = frame(panel, QStringLiteral("Followup Information"), 0, 0, 6825, 1320);
    imgFollowup = picture(Frame4, QStringLiteral(":/editor/followup.svg"),
                          QStringLiteral("Followup Information"));
    addField(Frame4, 11, label, box, 420, 1200);
    addField(Frame4, 12, label, box, 780, 1200);

    fraRejected = frame(panel, QStringLiteral("Rejection Information"), 0, 1440, 6825, 4020);
    imgRejected = picture(fraRejected, QStringLiteral(":/editor/rejected.svg"),
                          QStringLiteral("Rejection Information"));
    // Check boxes share the numbering of the fields: 21 is this box and has no text box, so
    // txtFields[21] stays null. Number 0 exists in both arrays, as the address and as the deleted
    // mark.
    chkFields[21] = new QCheckBox(QStringLiteral("Rebate &Rejected"), fraRejected);
    PlaceInTwips(chkFields[21], label, 420, 3000, 285);
    addField(fraRejected, 16, label, box, 840, 4200, 3000);
    chkFields[0] = new QCheckBox(QStringLiteral("&Delete"), fraRejected);
    PlaceInTwips(chkFields[0], label, 3720, 3000, 285);
    // Never offered to the user, but it must exist: the form's fillFields sets it from the record.
    // Tab index -1 and its absence from setupTabOrder keep it out of the focus order.
    chkFields[0]->hide();
    chkFields[0]->setEnabled(false);
    setTag(chkFields[21], QStringLiteral("Rejection status..."), 43);
    setTag(chkFields[0], QStringLiteral("Deleted..."), -1);
    for (int i : {0, 21}) {
        chkFields[i]->setObjectName(QStringLiteral("chkFields"));
        chkFields[i]->setProperty("Index", i);
        chkFields[i]->setProperty("DataField",
                                  i == 0 ? QStringLiteral("Deleted") : QStringLiteral("Rejected"));
    }
}

// Makes the button row under the tab strip, which ends at 90 + 5985 = 6075. The buttons are 1095
// wide on a pitch of 1200.
void frmRebateUi::setupButtons(QWidget* client)
{
    picButtons = new QWidget(client);
    PlaceInTwips(picButtons, 0, 6165, 7155, 345);
    const auto button = [this](const QString& caption, const QString& status, int left,
                               int tabIndex) {
        auto* b = new QPushButton(caption, picButtons);
        b->setAutoDefault(false);
        setTag(b, status, tabIndex);
        PlaceInTwips(b, left, 0, 1095, 330);
        return b;
    };
    cmdOK = button(QStringLiteral("&OK"), QStringLiteral("Save and close..."), 3630, 49);
    cmdDelete = button(QStringLiteral("Delete"), QStringLiteral("Delete this record..."), 4830, 50);
    cmdCancel =
        button(QStringLiteral("&Cancel"), QStringLiteral("Close without saving..."), 6030, 51);
    // Both start disabled; the form's EnableSave turns OK on, and Form_Load turns Delete on for an
    // existing record.
    cmdOK->setEnabled(false);
    cmdDelete->setEnabled(false);
    // Leaving a box for Cancel runs no check.
    platform::Validation::SetCausesValidation(cmdCancel, false);
}

void frmRebateUi::setupStatusStrip(QWidget* client)
{
    picStatBox = new QWidget(client);
    PlaceInTwips(picStatBox, 0, ClientHeight - 300, ClientWidth, 300);
    addField(picStatBox, 18, 30, 825, 0, 2025);
    // Replaces the index that addField derived from the field table.
    lblLabels[18]->setProperty("TabIndex", 46);
    platform::TextBox* key = txtFields[18];
    // The user cannot type a key; code sets it through the form's SetRebateKeyText or fillFields.
    // The button colour makes the box look like part of the strip.
    key->setEnabled(false);
    key->SetBackColor(key->palette().color(QPalette::Button));

    // The form's showStatus and its busy steps write their messages into this label.
    lblStatus = new QLabel(QStringLiteral("Ready..."), picStatBox);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblStatus->setAccessibleName(QStringLiteral("Status"));
    PlaceInTwips(lblStatus, 2910, 0, 4245, 270);
}

// Collects the controls with their indexes, sorts them and links each to the next. A control whose
// TabIndex was never set would read as 0 and move to the front.
void frmRebateUi::setupTabOrder()
{
    // By the designed tab indexes; Qt passes over the panels it hides.
    std::vector<std::pair<int, QWidget*>> order;
    for (QWidget* w : {static_cast<QWidget*>(cmdDial), static_cast<QWidget*>(cmdEditEmail),
                       static_cast<QWidget*>(cmdEditWeb), static_cast<QWidget*>(chkFields[21]),
                       static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdDelete),
                       static_cast<QWidget*>(cmdCancel)})
        order.emplace_back(w->property("TabIndex").toInt(), w);
    for (platform::TextBox* box : txtFields)
        if (box)
            order.emplace_back(box->property("TabIndex").toInt(), box);
    // The tab strip comes last, so that the form opens with the focus in its first box.
    order.emplace_back(52, tbsTabs);
    // std::sort does not keep the order of equal elements, so two controls with the same index
    // could come out either way round. The end of the chain is OK 49, Delete 50, Cancel 51 and the
    // tab strip 52.
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

// Builds the menus on the form's own bar, which Form_Load hides because the frame's bar carries
// them. Actions are only made here; the form connects them and switches Save and Print on and off.
void frmRebateUi::setupMenus(frmRebate& form)
{
    QMenuBar* bar = form.menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuSaveRecord =
        item(mnuFile, QStringLiteral("&Save Record"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The doubled ampersand shows as one; the single one marks the access key.
    mnuSaveRecordAndCloseForm = item(mnuFile, QStringLiteral("Save Record && &Close Form"));
    mnuCloseWOSave = item(mnuFile, QStringLiteral("Close &without Saving"));
    mnuFile->addSeparator();
    mnuDeleteRecord = item(mnuFile, QStringLiteral("&Delete Record"));
    mnuFile->addSeparator();
    mnuPrint = item(mnuFile, QStringLiteral("&Print Record"), QKeySequence(Qt::CTRL | Qt::Key_P));

    mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    // The form's eventFilter keeps Ctrl+X, C and V from the text boxes, so these shortcuts reach
    // the menu items even while a box has the focus.
    mnuCut = item(mnuEdit, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuCopy = item(mnuEdit, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuPaste = item(mnuEdit, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));

    mnuView = bar->addMenu(QStringLiteral("&View"));
    mnuToolbar = item(mnuView, QStringLiteral("&Toolbar"));
    // A checkable action flips its mark by itself when chosen, so a handler finds the new state
    // already set.
    mnuToolbar->setCheckable(true);
    mnuToolbar->setChecked(true);
    mnuView->addSeparator();
    mnuOptions = item(mnuView, QStringLiteral("&Options..."));

    mnuWindow = bar->addMenu(QStringLiteral("&Window"));
    mnuTileHorizontally = item(mnuWindow, QStringLiteral("Tile &Horizontally"));
    mnuTileVertically = item(mnuWindow, QStringLiteral("Tile &Vertically"));
    mnuCascade = item(mnuWindow, QStringLiteral("&Cascade"));
    platform::MdiFrame::SetWindowListMenu(mnuWindow);

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuContents = item(mnuHelp, QStringLiteral("&Contents..."));
    mnuSearchForHelpOn = item(mnuHelp, QStringLiteral("&Search For Help On..."));
    mnuHelp->addSeparator();
    mnuAbout = item(mnuHelp, QStringLiteral("&About Pennivox..."));
    mnuHelp->addSeparator();
    mnuTipOfTheDay = item(mnuHelp, QStringLiteral("Show &Tip of the Day..."));
    mnuHelp->addSeparator();
    mnuSVT = item(mnuHelp, QStringLiteral("Savorant on the web..."));
}
