#pragma once

#include <QAbstractPrintDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

// The runtime's common dialog control: the help viewer and the printer dialog.
class CommonDialog {
public:
    // Printer dialog flags, as the runtime sums them.
    enum PrinterFlags {
        cdlPDNoSelection = 0x4,
        cdlPDNoPageNums = 0x8,
        cdlPDUseDevModeCopies = 0x40000,
        cdlPDHidePrintToFile = 0x100000,
    };

    explicit CommonDialog(QWidget* owner = nullptr) : mOwner(owner) {}

    QString HelpFile;
    int HelpCommand = 0;
    int HelpContext = 0;
    QString HelpKey;
    void ShowHelp();

    int Flags = 0;
    // The printer chosen becomes the program's printer (Printer::Instance) for the run; the
    // desktop's default printer stays as it is.
    bool PrinterDefault = true;
    // Cancel raises errors::CancelSelected.
    bool CancelError = false;
    // Asked for in the dialog, and shown in it.
    int Copies = 1;
    // Shows the printer dialog modally over the owner. Print to File (PDF) is always offered,
    // as a machine without a printer could print nothing else; Selection never is.
    void ShowPrinter();

private:
    QPointer<QWidget> mOwner;
};

// The printer dialog's options for the flags.
QAbstractPrintDialog::PrintDialogOptions PrintDialogOptions(int flags);

// Test seam: while a script runs, ShowPrinter shows nothing; each call is recorded and answered
// from the queue (printing one copy when it is empty).
namespace PrinterDialogScript {

struct Answer {
    enum Kind { Print, Cancel, Fail };
    Kind kind = Print;
    int copies = 1;
    QString failure;

    static Answer print(int copies = 1) { return {Print, copies, {}}; }
    static Answer cancel() { return {Cancel, 1, {}}; }
    static Answer fail(const QString& description) { return {Fail, 1, description}; }
};

struct Call {
    int flags = 0;
    QAbstractPrintDialog::PrintDialogOptions options;
    bool printerDefault = false;
    bool cancelError = false;
};

void start(QList<Answer> answers = {});
void stop();
bool active();
QList<Call> calls();

} // namespace PrinterDialogScript

} // namespace platform
