/*
 * Runs the printer and help dialogs from prepared answers and checks what they leave behind:
 * options derived from flags, copy counts, raised errors and printed files. Script::start queues
 * answers, each ShowPrinter uses the next one and is logged, and Script::calls hands back the log.
 * The script, the printer instance and the help recorder outlive a single test, so each test sets
 * up what it uses.
 */
#include "platform/commondialog.h"
#include "platform/errors.h"
#include "platform/help.h"
#include "platform/printer.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using platform::CommonDialog;
using Answer = platform::PrinterDialogScript::Answer;
namespace Script = platform::PrinterDialogScript;

class TestCommonDialog : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function, also after a failed one, so a leftover queue
    // can't answer the next test's dialogs.
    void cleanup() { Script::stop(); }

    void optionsFollowTheFlags_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("pageRange");
        QTest::newRow("records") << 0x140004 << true;
        // The two values differ only in bit 0x8: 0x14000C is 0x140004 plus 0x8, and that bit takes
        // the page range away.
        QTest::newRow("statistics, no page numbers") << 0x14000C << false;
    }
    void optionsFollowTheFlags()
    {
        QFETCH(int, flags);
        QFETCH(bool, pageRange);
        const auto options = platform::PrintDialogOptions(flags);
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
        QCOMPARE(options.testFlag(QAbstractPrintDialog::PrintPageRange), pageRange);
        // Print to File stays: without it a machine with no printer could not print.
        QVERIFY(options.testFlag(QAbstractPrintDialog::PrintToFile));
        QVERIFY(options.testFlag(QAbstractPrintDialog::PrintCollateCopies));
    }

    void scriptedAnswers()
    {
        // Taken in order: the first call gives 3 copies, the second and third cancel, the fourth
        // fails, and the fifth finds the queue empty.
        Script::start({Answer::print(3), Answer::cancel(), Answer::cancel(),
                       Answer::fail(QStringLiteral("No printers are installed."))});
        CommonDialog dialog;
        dialog.Flags = 0x140004;
        dialog.CancelError = true;
        dialog.ShowPrinter();
        QCOMPARE(dialog.Copies, 3);

        try {
            dialog.ShowPrinter();
            QFAIL("Cancel raises");
        } catch (const platform::Error& e) {
            QCOMPARE(e.number(), 32755);
        }
        dialog.CancelError = false;
        dialog.Flags = 0x14000C;
        dialog.ShowPrinter(); // a quiet Cancel
        QCOMPARE(dialog.Copies, 3);

        try {
            dialog.ShowPrinter();
            QFAIL("the failure is raised");
        } catch (const platform::Error& e) {
            // CancelError is still false here: it silences a Cancel, not a failure, whose text
            // arrives as the description.
            QCOMPARE(e.number(), platform::errors::PrinterDialogFailed.number);
            QCOMPARE(e.description(), QStringLiteral("No printers are installed."));
        }
        // An empty queue prints one copy.
        dialog.ShowPrinter();
        QCOMPARE(dialog.Copies, 1);

        const QList<Script::Call> calls = Script::calls();
        // Cancelled and failed calls are logged too, so index 2 is the quiet Cancel, with the
        // settings it had at that moment.
        QCOMPARE(calls.size(), 5);
        QCOMPARE(calls[0].flags, 0x140004);
        QVERIFY(calls[0].cancelError);
        QVERIFY(calls[0].printerDefault);
        QVERIFY(calls[0].options.testFlag(QAbstractPrintDialog::PrintPageRange));
        QCOMPARE(calls[2].flags, 0x14000C);
        QVERIFY(!calls[2].cancelError);
        QVERIFY(!calls[2].options.testFlag(QAbstractPrintDialog::PrintPageRange));
    }

    void theChoiceStartsANewRunOfCopies()
    {
        QTemporaryDir dir;
        platform::Printer& printer = platform::Printer::Instance();
        printer.ClearTestBackend();
        printer.Device().setOutputFormat(QPrinter::PdfFormat);
        printer.Device().setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
        Script::start();
        CommonDialog dialog;
        for (int run = 0; run < 2; ++run) {
            dialog.ShowPrinter();
            printer.Print(QStringLiteral("x"));
            printer.EndDoc();
        }
        // Each run's first job goes to the chosen name.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));
        // This name would mean the second ShowPrinter had carried on the first run's numbering
        // instead of starting afresh.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out-2.pdf"))));
        printer.ClearTestBackend();
    }

    void helpGoesToTheViewer()
    {
        platform::Help::StartRecording();
        CommonDialog dialog;
        dialog.HelpFile = QStringLiteral("pennivox.hlp");
        dialog.HelpCommand = platform::Help::HELP_CONTEXT;
        dialog.HelpContext = 7;
        dialog.ShowHelp();
        const auto calls = platform::Help::Recorded();
        // Stopped before the comparisons, since a failing one returns at once and would leave
        // recording on.
        platform::Help::StopRecording();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].context, 7);
        QCOMPARE(calls[0].file, QStringLiteral("pennivox.hlp"));
    }
};

QTEST_MAIN(TestCommonDialog)
#include "tst_commondialog.moc"
