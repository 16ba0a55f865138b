// The switchboard's reports: rebates and statistics on the printer and in the word processor,
// assembled in the scratch document RTF1.
#include "core/cLogErr.h"
#include "frmMDI.h"
#include "frmSwitchboard.h"
#include "platform/commondialog.h"
#include "platform/dao/recordset.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "reports/printedstatistics.h"
#include "reports/printrtf.h"
#include "reports/recordwriter.h"
#include "reports/reportfile.h"
#include "reports/statisticsreport.h"

#include <QAction>
#include <QScopeGuard>

using platform::ListView;

namespace {

enum class Appended { Done, Missing, Failed };

// Appends the rebate of the key at the end of the document. A key with no row appends nothing.
Appended appendRebate(platform::RichTextBox& RTF1, const QString& key)
{
    const auto rs = reports::OpenRebateRecord(key);
    if (rs->Eof() || rs->Bof())
        return Appended::Missing;
    rs->MoveFirst();
    if (!reports::AddRecordToRTF1(RTF1, *rs))
        return Appended::Failed;
    rs->Close();
    RTF1.SetSelStart(RTF1.Length());
    return Appended::Done;
}

// The record reports' handler of an unexpected failure. Both name the procedure of the
// word-processor report, as the program always has.
void logReportFailure(const std::exception& failure, const QString& source)
{
    platform::SetMousePointer(platform::MousePointer::Default);
    platform::StatusLine::Set(QStringLiteral("Error..."));
    LogError(failure, source, QStringLiteral("PrintPreviewSelected()"));
}

// The frame's common dialog, or the given one while there is no frame.
platform::CommonDialog& printerDialog(platform::CommonDialog& own)
{
    frmMDI* frame = frmMDI::Instance();
    return frame ? frame->ui.dlgDialog : own;
}

} // namespace

void frmSwitchboard::connectReportCommands()
{
    quietly(ui.mnuPrintSelected, &frmSwitchboard::mnuPrintSelected_Click);
    quietly(ui.mnuPopupPrint, &frmSwitchboard::mnuPrintSelected_Click);
    quietly(ui.mnuPrintPreview, &frmSwitchboard::PrintPreviewSelected);
    quietly(ui.mnuPrintPrevewStats, &frmSwitchboard::PrintPreviewStats);
    quietly(ui.mnuPrintStats, &frmSwitchboard::mnuPrintStats_Click);
}

const ListView* frmSwitchboard::reportedList() const
{
    const QString caption = SelectedTabCaption();
    if (caption == QLatin1String("Statistics") || caption == QLatin1String("New"))
        return nullptr;
    const ListView* list = GetCurrentLV();
    return list && list->SelectedCount() > 0 ? list : nullptr;
}

bool frmSwitchboard::AppendSelectedRebates(const ListView& list)
{
    for (const platform::ListItem* item : list.SelectedItems())
        if (appendRebate(ui.RTF1, item->SubItems(3)) == Appended::Failed)
            return false;
    return true;
}

void frmSwitchboard::PrintToPrinter(const QString& pstrRebateID)
{
    const ListView* list = nullptr;
    if (pstrRebateID.isEmpty() && !(list = reportedList()))
        return;
    // However the call ends, the document is left empty for the next report.
    const auto empty =
        qScopeGuard([this] { platform::IgnoreFailure([this] { reports::EmptyRTF1(ui.RTF1); }); });
    platform::BusyScope busy(QStringLiteral("Preparing report..."));
    try {
        if (list) {
            if (!AppendSelectedRebates(*list))
                return;
        } else {
            const Appended appended = appendRebate(ui.RTF1, pstrRebateID);
            if (appended == Appended::Missing)
                platform::MsgBox(QStringLiteral("Unable to locate Record ID '") + pstrRebateID +
                                     QStringLiteral("' in the database. Please try printing the "
                                                    "record from the Switchboard."),
                                 platform::vbExclamation, QStringLiteral("Unable to Print"));
            if (appended != Appended::Done)
                return;
        }
        ui.RTF1.SetSelStart(0);
        PrintRTF1(1440, 1440, 1440, 1440);
    } catch (const std::exception& failure) {
        logReportFailure(failure, name());
    }
}

void frmSwitchboard::mnuPrintSelected_Click()
{
    platform::IgnoreFailure([this] { PrintToPrinter(); });
}

bool frmSwitchboard::PrintRTF1(qint32 plngLeftMarginWidth, double pvarTopMarginHeight,
                               double pvarRightMarginWidth, double pvarBottomMarginHeight)
{
    platform::CommonDialog own(this);
    return reports::PrintRTF1(
        ui.RTF1, platform::Printer::Instance(), printerDialog(own), [this] { repaint(); },
        plngLeftMarginWidth, pvarTopMarginHeight, pvarRightMarginWidth, pvarBottomMarginHeight);
}

void frmSwitchboard::PrintPreviewSelected()
{
    const ListView* list = reportedList();
    if (!list)
        return;
    const auto empty =
        qScopeGuard([this] { platform::IgnoreFailure([this] { reports::EmptyRTF1(ui.RTF1); }); });
    platform::BusyScope busy(QStringLiteral("Preparing export..."));
    try {
        // A record that could not be written leaves no file and opens nothing.
        if (AppendSelectedRebates(*list))
            reports::OpenReportFile(ui.RTF1);
    } catch (const std::exception& failure) {
        logReportFailure(failure, name());
    }
}

void frmSwitchboard::PrintPreviewStats()
{
    reports::PrintPreviewStats(ui.RTF1, *this);
}

void frmSwitchboard::mnuPrintStats_Click()
{
    // On the Statistics tab the figures shown are printed; elsewhere they are worked out first.
    platform::IgnoreFailure([this] {
        if (SelectedTabCaption() != QLatin1String("Statistics"))
            ShowStatistics();
    });
    platform::IgnoreFailure([this] {
        platform::CommonDialog own(this);
        reports::PrintStats(platform::Printer::Instance(), printerDialog(own), *this,
                            [this] { repaint(); });
    });
}
