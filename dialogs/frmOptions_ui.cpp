// The Options dialog's controls as designed.
#include "dialogs/frmOptions_ui.h"

#include "dialogs/dialogcontrols.h"
#include "dialogs/frmOptions.h"
#include "platform/tabstrip.h"
#include "platform/textbox.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

using platform::PlaceInTwips;

namespace {

// Frames of a page, one above the other, each with its picture at the left.
constexpr int FrameLeft = 120;
constexpr int FrameWidth = 5430;
constexpr int FrameHeight = 1560;
constexpr int ControlLeft = 780;
constexpr int ControlWidth = 4530;

QGroupBox* frame(QWidget* page, const char* name, const QString& caption, int index,
                 const char* picture)
{
    auto* box = new QGroupBox(caption, page);
    box->setObjectName(QLatin1String(name));
    PlaceInTwips(box, FrameLeft, 120 + index * (FrameHeight + 120), FrameWidth, FrameHeight);
    dialogcontrols::AddPicture(box, QStringLiteral(":/dialogs/%1.svg").arg(QLatin1String(picture)),
                               150, 360, 480, 480, caption);
    return box;
}

// The caption broken into lines of at most that many pixels, at its blanks.
QString wrapped(const QString& caption, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() &&
            metrics.horizontalAdvance(QString(longer).remove(QLatin1Char('&'))) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

// A check box whose caption wraps within its width, as the runtime's do; Qt's keep one line.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int top)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    const QStyle* style = box->style();
    const int textWidth = platform::TwipsToPixels(ControlWidth) -
                          style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) - 4;
    box->setText(wrapped(caption, box->fontMetrics(), textWidth));
    box->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    PlaceInTwips(box, ControlLeft, top, ControlWidth,
                 std::max(330, platform::PixelsToTwips(box->sizeHint().height())));
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width)
{
    QPushButton* b = dialogcontrols::AddButton(parent, caption, left, top, width, 375);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

void frmOptionsUi::setupUi(frmOptions& form)
{
    auto* central = new QWidget(&form);
    form.setCentralWidget(central);

    tbsTabs = new platform::TabStrip(central);
    tbsTabs->setObjectName(QStringLiteral("tbsTabs"));
    tbsTabs->Move(120, 120, 5730, 5640);
    tbsTabs->Add(QStringLiteral("Startup"), QStringLiteral("Startup"));
    tbsTabs->Add(QStringLiteral("General"), QStringLiteral("General"));
    for (size_t i = 0; i < picOptions.size(); ++i) {
        picOptions[i] = new QWidget(central);
        picOptions[i]->setObjectName(QStringLiteral("picOptions"));
        PlaceInTwips(picOptions[i], tbsTabs->ClientLeft(), tbsTabs->ClientTop(),
                     tbsTabs->ClientWidth(), tbsTabs->ClientHeight());
    }
    picOptions[1]->hide();

    QWidget* startup = picOptions[0];
    fraTips = frame(startup, "fraTips", QStringLiteral("Tip of the Day"), 0, "tip");
    chkTips = checkBox(fraTips, "chkTips", QStringLiteral("Show &Tip of the Day at startup."), 510);
    fraSound = frame(startup, "fraSound", QStringLiteral("Sound"), 1, "sound");
    chkSound = checkBox(fraSound, "chkSound",
                        QStringLiteral("Play &Music on Startup and in the About Pennivox Dialog "
                                       "Box."),
                        510);
    fraAlarms = frame(startup, "fraAlarms", QStringLiteral("Alarms"), 2, "alarm");
    chkAlarm = checkBox(fraAlarms, "chkAlarm",
                        QStringLiteral("&When starting Pennivox, display overdue rebates."), 510);

    QWidget* general = picOptions[1];
    fraPostage = frame(general, "fraPostage", QStringLiteral("Postage"), 0, "postage");
    lblPostage = new QLabel(QStringLiteral("&Default postage amount:"), fraPostage);
    lblPostage->setObjectName(QStringLiteral("lblPostage"));
    PlaceInTwips(lblPostage, ControlLeft, 555, 2280, 285);
    Postage = new platform::TextBox(fraPostage);
    Postage->setObjectName(QStringLiteral("Postage"));
    PlaceInTwips(Postage, 3120, 495, 1095, 345);
    static_cast<QLineEdit*>(Postage->editor())->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Postage->SetMaxLength(5);
    Postage->SetBuddyLabel(lblPostage);

    fraErrorLogging =
        frame(general, "fraErrorLogging", QStringLiteral("Error Logging"), 1, "errorlog");
    chkErrorLogging = checkBox(fraErrorLogging, "chkErrorLogging",
                               QStringLiteral("&Log Errors (bugs!) for tech support."), 390);
    cmdViewLog = button(fraErrorLogging, "cmdViewLog", QStringLiteral("&View Error Log..."),
                        ControlLeft, 900, 1935);

    fraRecovery =
        frame(general, "fraRecovery", QStringLiteral("Record Recovery and Purging"), 2, "database");
    lblRecovery = new QLabel(QStringLiteral("You can compact and repair your database, purge "
                                            "deleted records, or recover deleted records if they "
                                            "haven't been purged yet."),
                             fraRecovery);
    lblRecovery->setObjectName(QStringLiteral("lblRecovery"));
    lblRecovery->setWordWrap(true);
    lblRecovery->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceInTwips(lblRecovery, ControlLeft, 330, ControlWidth, 600);
    cmdRepair = button(fraRecovery, "cmdRepair", QStringLiteral("Compact/Repair Database..."),
                       ControlLeft, 1020, 2415);
    cmdRecordMgr = button(fraRecovery, "cmdRecordMgr", QStringLiteral("&Deleted Records..."), 3315,
                          1020, 1935);
    cmdRecordMgr->setToolTip(QStringLiteral("Open the deleted record manager"));

    // The bar along the bottom edge, its buttons at its right end.
    cmdOK = button(central, "cmdOK", QStringLiteral("&OK"), 2325, 5895, 1095);
    cmdCancel = button(central, "cmdCancel", QStringLiteral("&Cancel"), 3540, 5895, 1095);
    cmdApply = button(central, "cmdApply", QStringLiteral("&Apply"), 4755, 5895, 1095);
    cmdApply->setEnabled(false);

    // Tab order: the pages as they read, then the bar.
    QWidget::setTabOrder(tbsTabs, chkTips);
    QWidget::setTabOrder(chkTips, chkSound);
    QWidget::setTabOrder(chkSound, chkAlarm);
    QWidget::setTabOrder(chkAlarm, Postage);
    QWidget::setTabOrder(Postage, chkErrorLogging);
    QWidget::setTabOrder(chkErrorLogging, cmdViewLog);
    QWidget::setTabOrder(cmdViewLog, cmdRepair);
    QWidget::setTabOrder(cmdRepair, cmdRecordMgr);
    QWidget::setTabOrder(cmdRecordMgr, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdCancel);
    QWidget::setTabOrder(cmdCancel, cmdApply);
}
