/*
 * Opens the help viewer and the printer dialog for a CommonDialog. ShowPrinter first looks at a
 * shared script: while it is on, the call is recorded and answered from the queue, with no dialog
 * built. Otherwise a QPrintDialog runs on the program's printer or on a temporary one, and the
 * copies chosen go back into Copies.
 */
#include "commondialog.h"

#include "errors.h"
#include "help.h"
#include "printer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <optional>

namespace platform {

namespace {

struct Script {
    bool on = false;
    QList<PrinterDialogScript::Answer> answers;
    QList<PrinterDialogScript::Call> calls;
};
Script& script()
{
    static Script s;
    return s;
}

[[noreturn]] void cancelled()
{
    Raise(errors::CancelSelected, QStringLiteral("CommonDialog"));
}

} // namespace

void CommonDialog::ShowHelp()
{
    Help::WinHelp(mOwner, HelpFile, HelpCommand, HelpContext, HelpKey);
}

QAbstractPrintDialog::PrintDialogOptions PrintDialogOptions(int flags)
{
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintShowPageSize |
                                                       QAbstractPrintDialog::PrintCollateCopies;
    // Flags 0x8 leaves the page range out; flags 0 offers it.
    if (!(flags & CommonDialog::cdlPDNoPageNums))
        options |= QAbstractPrintDialog::PrintPageRange;
    return options;
}

void CommonDialog::ShowPrinter()
{
    Printer& printer = Printer::Instance();
    const bool apply = PrinterDefault;
    if (script().on) {
        // Recorded before the answer is taken, so cancelled and failed calls are listed too.
        script().calls.append({Flags, PrintDialogOptions(Flags), PrinterDefault, CancelError});
        const PrinterDialogScript::Answer answer = script().answers.isEmpty()
                                                       ? PrinterDialogScript::Answer::print()
                                                       : script().answers.takeFirst();
        switch (answer.kind) {
        case PrinterDialogScript::Answer::Cancel:
            if (CancelError)
                cancelled();
            return;
        case PrinterDialogScript::Answer::Fail:
            Raise(errors::PrinterDialogFailed, QStringLiteral("CommonDialog"), answer.failure);
        case PrinterDialogScript::Answer::Print:
            Copies = answer.copies;
            if (apply)
                printer.ChosenInDialog();
            return;
        }
    }

    // A choice that is not to stay is made on a printer of its own, starting from the current.
    std::optional<QPrinter> scratch;
    QPrinter* target = &printer.Device();
    // While a job is active the shared device is not handed to the dialog, even with
    // PrinterDefault set.
    if (!apply || printer.JobActive()) {
        scratch.emplace(QPrinter::HighResolution);
        scratch->setPrinterName(printer.Device().printerName());
        target = &*scratch;
    }
    // Copies of 0 or below opens the dialog at 1.
    target->setCopyCount(std::max(Copies, 1));
    QPrintDialog dialog(target, mOwner);
    dialog.setOptions(PrintDialogOptions(Flags));
    if (dialog.exec() != QDialog::Accepted) {
        if (CancelError)
            cancelled();
        return;
    }
    Copies = target->copyCount();
    // A scratch printer ends with this call: only its copy count is kept.
    if (target == &printer.Device())
        printer.ChosenInDialog();
}

namespace PrinterDialogScript {

void start(QList<Answer> answers)
{
    // Starting again drops the calls recorded by an earlier script.
    script() = Script{true, std::move(answers), {}};
}

void stop()
{
    // The recorded calls go too, so read calls() before this.
    script() = Script{};
}

bool active()
{
    return script().on;
}

QList<Call> calls()
{
    return script().calls;
}

} // namespace PrinterDialogScript

} // namespace platform
