#include "dialogs/frmLicense.h"

#include "core/addresses.h"
#include "core/cLogErr.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "dialogs/dialogsresources.h"
#include "platform/errors.h"
#include "platform/mail.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/statusbar.h"
#include "platform/statusline.h"
#include "platform/textbox.h"
#include "platform/twips.h"

#include <QFile>
#include <QIcon>
#include <QPushButton>

using platform::IgnoreFailure;
using platform::StatusLine::Set;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// What a command line carries safely: a longer mail body is cut.
constexpr qsizetype MailLimit = 32768;

qsizetype utf8Size(QStringView text)
{
    return text.toUtf8().size();
}

} // namespace

frmLicense::frmLicense() : Form(formnames::frmLicense)
{
    InitDialogsResources();
    SetCaption(QStringLiteral("Pennivox License Agreement"));
    setWindowIcon(QIcon(QStringLiteral(":/dialogs/licence.svg")));
    setFont(platform::FormFont());
    SetBorderStyle(platform::vbSizable);
    SetStartUpPosition(platform::vbStartUpScreen);
    SetHelpContextID(2000);
    ui.setupUi(*this);
    resize(platform::TwipsToPixels(frmLicenseUi::DesignWidth),
           platform::TwipsToPixels(frmLicenseUi::DesignHeight));
    SetMinimumOuterSize(7755, 4470);
    SetDefaultButton(ui.cmdOK);
    SetCancelButton(ui.cmdOK);
    // The text is named as the window that shows it, in either mode.
    ui.txtLicense->editor()->setAccessibleName(Caption());
    connect(this, &QWidget::windowTitleChanged, this,
            [this](const QString& title) { ui.txtLicense->editor()->setAccessibleName(title); });

    connect(ui.cmdOK, &QPushButton::clicked, this, &frmLicense::cmdOK_Click);
    connect(ui.cmdPurge, &QPushButton::clicked, this, &frmLicense::cmdPurge_Click);
    connect(ui.cmdEmailLog, &QPushButton::clicked, this, &frmLicense::cmdEmailLog_Click);
}

void frmLicense::Form_Load()
{
    try {
        // The Options dialog sets the window up as its log viewer.
        if (modUtilities::IsFormLoaded(formnames::frmOptions))
            return;
        const QString path = modMain::AppPath() + QStringLiteral("license.txt");
        if (!modUtilities::FileExists(path)) {
            platform::MsgBox(QStringLiteral("The Pennivox license file (License.txt) was not "
                                            "found in the application directory."),
                             platform::vbExclamation, QStringLiteral("License File Missing"));
            Unload();
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            platform::Raise(platform::errors::PathFileAccess, name(), file.errorString());
        ui.txtLicense->SetText(QString::fromUtf8(file.readAll()));
        Show(platform::vbModal);
    } catch (const std::exception&) {
        IgnoreFailure([this] { Unload(); });
    }
}

void frmLicense::Form_Resize()
{
    if (WindowState() == platform::vbMinimized)
        return;
    using platform::PixelsToTwips;
    using platform::PlaceInTwips;
    // The smallest size (7755 by 4470 twips) is the window's own minimum. The text box's left
    // and top margins as designed space everything.
    constexpr int m = 120;
    constexpr int t = 150;
    const int boxWidth = Width() - 3 * m;
    const int okWidth = PixelsToTwips(ui.cmdOK->width());
    const int okHeight = PixelsToTwips(ui.cmdOK->height());
    const int boxHeight = Height() - (PixelsToTwips(ui.StatusBar1->height()) + 3 * t + okHeight);
    IgnoreFailure([&] { PlaceInTwips(ui.txtLicense, m, t, boxWidth, boxHeight); });
    const int okTop = 2 * t + boxHeight;
    const int okLeft = m + boxWidth - okWidth;
    IgnoreFailure([&] { PlaceInTwips(ui.cmdOK, okLeft, okTop, okWidth, okHeight); });
    int left = okLeft;
    for (QPushButton* b : {ui.cmdEmailLog, ui.cmdPurge}) {
        if (b->isHidden())
            continue;
        const int width = PixelsToTwips(b->width());
        left -= width + m;
        IgnoreFailure([&] { PlaceInTwips(b, left, okTop, width, PixelsToTwips(b->height())); });
    }
}

void frmLicense::cmdOK_Click()
{
    IgnoreFailure([this] { Unload(); });
}

void frmLicense::cmdPurge_Click()
{
    IgnoreFailure([] { Set(QStringLiteral("Purge log...")); });
    IgnoreFailure([this] {
        if (modMain::gobjLogErr->PurgeIt())
            ui.txtLicense->SetText({});
    });
    IgnoreFailure([] { Set(QStringLiteral("Ready...")); });
}

void frmLicense::cmdEmailLog_Click()
{
    IgnoreFailure([this] { SendLog(); });
}

QString frmLicense::MailBody(const QString& log)
{
    const QString head = QStringLiteral("Please review my error log. The problem I am") +
                         QStringLiteral(" having is: [describe problem here!]") + CrLf + CrLf +
                         QStringLiteral("Error Log for Pennivox") + CrLf + CrLf;
    const qsizetype headSize = utf8Size(head);
    // Every character is at least one byte: a longer log is over the limit uncounted.
    if (log.size() <= MailLimit && headSize + utf8Size(log) <= MailLimit)
        return head + log;

    const QString note = QStringLiteral("(The error log was too long to send whole; its oldest "
                                        "records were left out.)") +
                         CrLf + CrLf;
    const QString end = QString(50, QLatin1Char('*')) + CrLf;
    qsizetype budget = MailLimit - headSize - utf8Size(note);
    // From the newest record back, only as far as the records fit: a long log is never read
    // whole again.
    qsizetype kept = log.size();
    while (kept > 0) {
        // The end of the record before: not this record's own, which ends at `kept`.
        const qsizetype from = kept - end.size() - 1;
        const qsizetype previousEnd = from < 0 ? -1 : log.lastIndexOf(end, from);
        const qsizetype start = previousEnd < 0 ? 0 : previousEnd + end.size();
        if (kept - start > budget)
            break;
        const qsizetype size = utf8Size(QStringView(log).sliced(start, kept - start));
        if (size > budget)
            break;
        budget -= size;
        kept = start;
    }
    return head + note + log.sliced(kept);
}

void frmLicense::SendLog()
{
    try {
        Set(QStringLiteral("Getting error log..."));
        const QString log = modMain::gobjLogErr->Display();
        if (log.isEmpty()) {
            platform::MsgBox(QStringLiteral("No logged errors found."), platform::vbInformation,
                             QStringLiteral("Error Log Not Found"));
        } else {
            const QString body = MailBody(log);
            Set(QStringLiteral("Opening default e-mail client..."));
            // The client's own window shows the message, to describe the problem in place of
            // the bracketed request and to send it. Linux clients offer no cancel to report.
            platform::Mail::Compose(addresses::SupportEmail,
                                    QStringLiteral("Bug Report - Error Log for Pennivox"), body);
            Set(QStringLiteral("Signing off..."));
        }
    } catch (const std::exception& failure) {
        LogError(failure, name(), QStringLiteral("SendLog()"));
    }
    IgnoreFailure([] { Set(QStringLiteral("Ready...")); });
}
