// The switchboard's reports: the selected rebates and one rebate by its key on the printer, both
// reports in the word processor, the printed statistics, the frame's Print button on every tab
// and the report files that closing the switchboard deletes.
#include "platform/commondialog.h"
#include "platform/printer.h"
#include "platform/statusline.h"
#include "platform/toolbar.h"
#include "support/pdfwords.h"
#include "support/rtfreader.h"
#include "switchboardfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>

using platform::ListView;
using platform::Printer;
using Answer = platform::PrinterDialogScript::Answer;
using Fields = QMap<QString, QVariant>;

namespace {

// Expected flags of the printer dialog call for a record report. The statistics value below
// differs from it only in bit 0x8, which lets framePrintButtonByTab tell from the dialog which of
// the two reports ran.
constexpr int RecordFlags = 0x140004;
constexpr int StatisticsFlags = 0x14000C;
// Compared as a whole, time included, so the statistics tests hold only while the program's clock
// reads exactly this moment.
const QString Title = QStringLiteral("Pennivox Statistics as of 12/18/2026 12:00:00 PM");

// Three unsent rebates and one more; All lists them Apple, Birch, Cedar, Dogwood.
void fourUnsent(SwitchboardFixture& f)
{
    // The names run against the keys: Apple is K2, Birch K3, Cedar K1. A report in key order would
    // begin with Cedar and so differ from one in list order.
    f.insert("K1", {{"RebateName", "Cedar"}});
    f.insert("K2", {{"RebateName", "Apple"}});
    f.insert("K3", {{"RebateName", "Birch"}});
    f.insert("K4", {{"RebateName", "Dogwood"}});
}

// Replaces the selection instead of adding to it. The indexes count from 1, and the order they are
// given in is the order in which the items become selected.
void select(ListView* list, const QList<int>& indexes)
{
    list->ClearSelection();
    for (int i : indexes)
        list->ListItems().Item(i)->SetSelected(true);
}

// The titles of the printed records: the line before each first heading.
QStringList titlesOf(const testsupport::PdfText& pdf)
{
    const QStringList lines = pdf.lines();
    QStringList titles;
    // Starts at 1 because each match reads the line before it. Titles come back in print order,
    // and a record printed twice would be listed twice.
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i] == QLatin1String("Rebate Contact Info"))
            titles << lines[i - 1];
    return titles;
}

// The same for the word processor's file, where one more paragraph stands between title and
// heading. The title is therefore two back, and the loop starts at 2: a heading at paragraph 2
// takes its title from paragraph 0.
QStringList titlesOf(const testsupport::RtfDocument& doc)
{
    QStringList titles;
    for (qsizetype i = 2; i < doc.paragraphs.size(); ++i)
        if (doc.paragraphs[i].text == QLatin1String("Rebate Contact Info"))
            titles << doc.paragraphs[i - 2].text;
    return titles;
}

// A log that cannot be opened reads as empty, so a test that looks for an entry fails on its own
// check.
QByteArray logText(SwitchboardFixture& f)
{
    QFile log(f.app.file("Pennivox.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// A switchboard over a temporary directory of its own, printing to PDF files there.
struct Reports {
    // The order of these two members matters: the directory is constructed before the fixture that
    // works in it and destroyed after it.
    testsupport::ScratchTempDir tmp;
    SwitchboardFixture f;
    // Null until open() has run. showTab(), figure() and clickFramePrint() use it without a check,
    // so a test calls open() first.
    frmSwitchboard* board = nullptr;
    // One printer object serves the whole process. A backend set by one test would stay in force
    // for the next if the destructor did not clear it.
    Printer& printer = Printer::Instance();

    Reports()
    {
        // The jobs get a subdirectory so that files(), which looks at the top level alone, does
        // not mix them with the report files. It has to exist before the backend is pointed at it.
        QDir(tmp.path()).mkdir("jobs");
        printer.SetTestBackend(jobsDir());
        platform::PrinterDialogScript::start();
    }
    // Runs before the members are destroyed, so the printer lets go of the directory while it is
    // still there. It also runs when a failed check returns early from a test, which keeps one
    // failure from spreading to the next test.
    ~Reports()
    {
        printer.ClearTestBackend();
        platform::PrinterDialogScript::stop();
    }
    // Rows a test wants listed from the start are inserted before this call. Rows inserted later
    // reach the page only when the program reads the database again.
    frmSwitchboard* open()
    {
        board = f.open();
        f.settle();
        return board;
    }
    void showTab(const QString& caption) { board->ui.tbsSwitch->Item(caption)->SetSelected(true); }

    QString jobsDir() const { return tmp.filePath("jobs"); }
    // Sorted by name, not by number: job-10.pdf would come before job-2.pdf. The tests stay at
    // three jobs or fewer, where both orders agree.
    QStringList jobs() const
    {
        return QDir(jobsDir()).entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
    }
    testsupport::PdfText job(int n) const
    {
        return testsupport::ReadPdf(QDir(jobsDir()).filePath(QString("job-%1.pdf").arg(n)));
    }
    // Lists the top level of the directory without its subdirectories. QDir matches names without
    // regard to case unless told otherwise, so "~pv*.TMP" finds lower-case endings too.
    QStringList files(const QString& pattern) const
    {
        return QDir(tmp.path()).entryList({pattern}, QDir::Files, QDir::Name);
    }
    QList<platform::PrinterDialogScript::Call> dialogs() const
    {
        return platform::PrinterDialogScript::calls();
    }
    // The report handed to the desktop, read back.
    testsupport::RtfDocument opened(int index = 0) const
    {
        // value() yields a default entry for an index out of range instead of asserting. The file
        // is read at the time of the call, so a test has to call this before closing the
        // switchboard deletes the reports.
        return testsupport::ReadRtf(
            testsupport::FileContent(platform::Shell::Recorded().value(index)));
    }
    // The index is that of the label on the Statistics page. The printed page ties two of them to
    // their meaning: 0 is the total spent on products and 14 the total savings from all.
    QString figure(int index) const { return board->ui.lblStatFigures[index]->text(); }

    void clickFramePrint()
    {
        frmMDI* frame = frmMDI::Instance();
        // The switchboard is made the active child first, so that the frame's command has it in
        // front. The click handler is then called directly, which runs it whatever the enabled
        // state of the button.
        frame->mdiArea()->setActiveSubWindow(board->subWindow());
        frame->tbToolBar_ButtonClick(&frame->ui.tbToolBar->Buttons("Print"));
    }
    // The command of a route to the selected rebates; a disabled menu item is enabled first, so
    // that the command's own guards are what is tried.
    void run(const QString& route)
    {
        // QAction::trigger() does nothing on a disabled action. Without the first line,
        // nothingToReport() could pass with the command not having run at all.
        const auto trigger = [](QAction* item) {
            item->setEnabled(true);
            item->trigger();
        };
        // QFAIL in the last branch returns from run() but not from the calling test, which goes on
        // to its next checks already marked as failed. A new route therefore needs a branch here
        // as well as a row in a table.
        if (route == "PrintToPrinter")
            board->PrintToPrinter();
        else if (route == "Print Selected")
            trigger(board->ui.mnuPrintSelected);
        else if (route == "pop-up Print")
            trigger(board->ui.mnuPopupPrint);
        else if (route == "frame's Print")
            clickFramePrint();
        else if (route == "View Selected")
            trigger(board->ui.mnuPrintPreview);
        else
            QFAIL(qPrintable(route));
    }
};

} // namespace

// Each test builds its own Reports, so database rows, jobs, files and the document start afresh.
// The usual course is to insert rows, open the switchboard, choose a tab and a selection, start
// recording status and messages, and run one command. The checks then cover what came out (PDF
// jobs or files handed to the desktop) and what must be left behind: an empty document, the
// default mouse pointer and a final status text. A slot ending in _data supplies the rows for the
// slot of the same name without that ending.
class tst_SwitchboardReports : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots, so it takes effect before any switchboard
    // opens.
    void initTestCase() { testsupport::UsePrivateRuntimeDir(); }
    void nothingToReport_data();
    void nothingToReport();
    void selectedRebates_data();
    void selectedRebates();
    void oneRebateByItsKey_data();
    void oneRebateByItsKey();
    void aKeyWithNoRow_data();
    void aKeyWithNoRow();
    void theDocumentIsEmptyAfterEveryEnd_data();
    void theDocumentIsEmptyAfterEveryEnd();
    void aDatabaseFailureIsLogged_data();
    void aDatabaseFailureIsLogged();
    void aFailedWriteOpensNothing();
    void eachReportStartsEmpty();
    void statisticsReport_data();
    void statisticsReport();
    void aFailedStatisticsReport();
    void printedStatisticsThreeCopies();
    void printedStatisticsCancel();
    void statisticsTabPrintsWhatItShows();
    void aPrinterFailureInTheSecondCopy();
    void labelsThatAreNoAmounts();
    void framePrintButtonByTab_data();
    void framePrintButtonByTab();
    void closingDeletesTheReportFilesOnly();
};

void tst_SwitchboardReports::nothingToReport_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("route");
    // Three routes on three tabs make nine rows. The values are streamed in the order of the
    // columns, tab first, although the row's name starts with the route.
    for (const char* route : {"PrintToPrinter", "Print Selected", "View Selected"}) {
        for (const char* tab : {"New", "Statistics", "Unsent"})
            QTest::newRow(qPrintable(QString("%1 on %2").arg(route, tab))) << tab << route;
    }
}

void tst_SwitchboardReports::nothingToReport()
{
    QFETCH(QString, tab);
    QFETCH(QString, route);
    Reports r;
    fourUnsent(r.f);
    frmSwitchboard* board = r.open();
    r.showTab(tab);
    // GetCurrentLV() may be null on a tab without a list. On Unsent the four rebates stay listed,
    // so the case there is an unselected list, not an empty one.
    if (ListView* list = board->GetCurrentLV())
        list->ClearSelection();
    // What the document held stays: these ends do not touch it.
    board->ui.RTF1.SetSelText("left over");
    // A text the program would not set by itself, so that even a status change that ends in
    // "Ready..." would be noticed.
    platform::StatusLine::Set("Before...");
    // Takes away messages from opening the switchboard, so that the check below sees those of the
    // command alone.
    platform::MsgBoxScript::take();
    r.run(route);
    QVERIFY(r.dialogs().isEmpty());
    QVERIFY(r.jobs().isEmpty());
    QVERIFY(platform::Shell::Recorded().isEmpty());
    QVERIFY(r.files("*.rtf").isEmpty());
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QCOMPARE(platform::StatusLine::Text(), QString("Before..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QCOMPARE(board->ui.RTF1.Text(), QString("left over"));
}

void tst_SwitchboardReports::selectedRebates_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QStringList>("gone");
    // Five routes with all records present, then two routes with one record gone and with all
    // gone: nine rows.
    for (const char* route :
         {"PrintToPrinter", "Print Selected", "pop-up Print", "frame's Print", "View Selected"})
        QTest::newRow(qPrintable(QString("%1, all there").arg(route))) << route << QStringList();
    for (const char* route : {"Print Selected", "View Selected"}) {
        QTest::newRow(qPrintable(QString("%1, one gone").arg(route))) << route << QStringList{"K2"};
        QTest::newRow(qPrintable(QString("%1, all gone").arg(route)))
            << route << QStringList{"K1", "K2", "K3"};
    }
}

void tst_SwitchboardReports::selectedRebates()
{
    QFETCH(QString, route);
    QFETCH(QStringList, gone);
    Reports r;
    fourUnsent(r.f);
    frmSwitchboard* board = r.open();
    r.showTab("All");
    // Fixes the starting point for the indexes below: 1 is Apple, 2 Birch, 3 Cedar and 4 Dogwood.
    QCOMPARE(SwitchboardFixture::keysOf(board->ui.lvAll), QStringList({"K2", "K3", "K1", "K4"}));
    // Selected in another order than the list's: the reports follow the list.
    select(board->ui.lvAll, {3, 1, 2});
    // Deleted after the list was filled, so the items are still listed and selected while their
    // rows are missing. The report has to skip them without a message.
    for (const QString& key : gone)
        modMain::gdbMain->Execute("DELETE FROM Rebates WHERE RebateID = ?", {key});
    // With K2 gone this leaves Birch and Cedar. With three gone, Apple is removed first and
    // clear() drops the other two.
    QStringList expected{"Apple", "Birch", "Cedar"};
    if (gone.contains("K2"))
        expected.removeOne("Apple");
    if (gone.size() == 3)
        expected.clear();

    // Recording starts right before the command, so first() is the command's own first status and
    // not one left from opening.
    testsupport::StatusTrail status;
    platform::MsgBoxScript::take();
    r.run(route);
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    QCOMPARE(board->ui.RTF1.Length(), 0);
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QCOMPARE(status.texts.last(), QString("Ready..."));
    // The word processor route shows no printer dialog. It leaves one file and hands one to the
    // desktop, even when none of the records was found.
    if (route == "View Selected") {
        QVERIFY(r.dialogs().isEmpty());
        QCOMPARE(status.texts.first(), QString("Preparing export..."));
        QCOMPARE(platform::Shell::Recorded().size(), 1);
        QCOMPARE(r.files("~pv*.rtf").size(), 1);
        const testsupport::RtfDocument doc = r.opened();
        QCOMPARE(titlesOf(doc), expected);
        // titlesOf() returning nothing would not prove the report blank, since text without
        // headings would pass too. Hence the check on each paragraph.
        if (expected.isEmpty()) {
            for (const testsupport::RtfParagraph& p : doc.paragraphs)
                QCOMPARE(p.text, QString());
        }
        // The checks after this point concern the printer, which this route does not use.
        return;
    }
    QVERIFY(platform::Shell::Recorded().isEmpty());
    // The frame sets a status of its own before the switchboard's command runs, so its route
    // begins with a different text.
    QCOMPARE(status.texts.first(), route == "frame's Print" ? QString("Preparing to print...")
                                                            : QString("Preparing report..."));
    // Record reports pass through this status too, so the text does not tell which report is
    // printing. The dialog flags do.
    QVERIFY(status.texts.contains("Printing statistics..."));
    QCOMPARE(r.dialogs().size(), 1);
    QCOMPARE(r.dialogs()[0].flags, RecordFlags);
    QCOMPARE(r.jobs(), QStringList{"job-1.pdf"});
    const testsupport::PdfText pdf = r.job(1);
    QCOMPARE(titlesOf(pdf), expected);
    if (expected.isEmpty()) {
        // Nothing found still prints: a blank sheet.
        QCOMPARE(pdf.pages, 1);
        QCOMPARE(pdf.text().trimmed(), QString());
    }
}

void tst_SwitchboardReports::oneRebateByItsKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tab");
    QTest::newRow("a rebate, from the Statistics tab") << "K1"
                                                       << "Statistics";
    QTest::newRow("a key with quotes") << "K'2' OR '1'='1"
                                       << "All";
    QTest::newRow("a deleted rebate") << "K3"
                                      << "New";
}

// Three rebates are stored and one is asked for by key. The tabs vary because the result must not
// depend on which one is showing.
void tst_SwitchboardReports::oneRebateByItsKey()
{
    QFETCH(QString, key);
    QFETCH(QString, tab);
    Reports r;
    r.f.insert("K1", {{"RebateName", "Cedar"}});
    // The key has to reach the database as one value. Split at its quotes it would match other
    // rows, and the single title would not be Quoted.
    r.f.insert("K'2' OR '1'='1", {{"RebateName", "Quoted"}});
    // Marked as deleted but still a row in the table, so a report by key finds it.
    r.f.insert("K3", {{"RebateName", "Gone"}, {"Deleted", 1}});
    frmSwitchboard* board = r.open();
    r.showTab(tab);
    // Everything in All is selected to show that a key given to PrintToPrinter() overrides the
    // selection: one title is expected, not several.
    board->ui.lvAll->SelectAll();
    testsupport::StatusTrail status;
    // The record form's route: the switchboard's printing interface.
    auto* print = platform::Forms::FindAs<SwitchboardPrintCommands>(formnames::frmSwitchboard);
    QVERIFY(print);
    print->PrintToPrinter(key);
    QCOMPARE(status.texts.first(), QString("Preparing report..."));
    QCOMPARE(status.texts.last(), QString("Ready..."));
    QCOMPARE(r.dialogs().size(), 1);
    const QMap<QString, QString> names{
        {"K1", "Cedar"}, {"K'2' OR '1'='1", "Quoted"}, {"K3", "Gone"}};
    QCOMPARE(titlesOf(r.job(1)), QStringList{names[key]});
    QCOMPARE(board->ui.RTF1.Length(), 0);
}

void tst_SwitchboardReports::aKeyWithNoRow_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("no such key") << "20260101120000";
    QTest::newRow("a key with a quote") << "O'Neil";
}

// The table holds four other rebates, so the lookup fails for this key and not for want of rows.
void tst_SwitchboardReports::aKeyWithNoRow()
{
    QFETCH(QString, key);
    Reports r;
    fourUnsent(r.f);
    frmSwitchboard* board = r.open();
    platform::MsgBoxScript::take();
    board->PrintToPrinter(key);
    const auto shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    // The key appears in the message as given, so O'Neil stands there with its own quote between
    // the two around it. A lookup upset by that quote would bring up the "Pennivox Error" box
    // instead of this one.
    QCOMPARE(shown[0].text, "Unable to locate Record ID '" + key +
                                "' in the database. Please try printing the record from the "
                                "Switchboard.");
    QCOMPARE(shown[0].style, 48);
    QCOMPARE(shown[0].title, QString("Unable to Print"));
    QVERIFY(r.dialogs().isEmpty());
    QVERIFY(r.jobs().isEmpty());
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
}

void tst_SwitchboardReports::theDocumentIsEmptyAfterEveryEnd_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("route");
    // Two rows end inside the building of the document, one per route, and two end at the printer,
    // where the document is already complete.
    for (const char* route : {"Print Selected", "View Selected"})
        QTest::newRow(qPrintable(QString("%1, a Null name").arg(route))) << "null name" << route;
    QTest::newRow("Cancel in the printer dialog") << "cancel"
                                                  << "Print Selected";
    QTest::newRow("a printer failure, then Cancel") << "printer failure"
                                                    << "Print Selected";
}

void tst_SwitchboardReports::theDocumentIsEmptyAfterEveryEnd()
{
    QFETCH(QString, end);
    QFETCH(QString, route);
    Reports r;
    // Listed Apple first: its record is in the document when the nameless one fails.
    r.f.insert("K1", {{"RebateName", "Apple"}, {"DateSent", "2026-01-05"}});
    // No RebateName is given, so the column is Null. Building this record's part of the report
    // stops there.
    r.f.insert("K2", {{"DateSent", "2026-02-05"}});
    r.f.insert("K3", {{"RebateName", "Birch"}});
    frmSwitchboard* board = r.open();
    r.showTab("All");
    // All lists Apple, the nameless rebate and Birch. The Null case takes the first two, so that
    // Apple's text is already written when the second record fails; the printer cases need Apple
    // alone.
    select(board->ui.lvAll, end == "null name" ? QList<int>{1, 2} : QList<int>{1});
    if (end == "cancel")
        platform::PrinterDialogScript::start({Answer::cancel()});
    if (end == "printer failure") {
        // The very first output fails, so no job file is left behind.
        Printer::TestBackend failing(r.jobsDir());
        failing.failAt = 1;
        failing.failure = "The printer is out of paper.";
        r.printer.SetTestBackend(failing);
    }
    // This answers the message that a printer failure brings up. The other ends show no message,
    // so the answer stays unused there.
    platform::MsgBoxScript::start({platform::vbCancel});
    r.run(route);
    const auto shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), end == "printer failure" ? 1 : 0);
    // A Null name ends the report before the printer dialog is reached.
    QCOMPARE(r.dialogs().size(), end == "null name" ? 0 : 1);
    QVERIFY(r.jobs().isEmpty());
    QVERIFY(platform::Shell::Recorded().isEmpty());
    QVERIFY(r.files("*.rtf").isEmpty());
    QCOMPARE(board->ui.RTF1.Length(), 0);
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);

    // The next report holds only what it was asked for.
    r.printer.SetTestBackend(r.jobsDir());
    platform::PrinterDialogScript::start();
    // Birch is item 3. If Apple's text had stayed in the document, the next report would list two
    // titles instead of one.
    select(board->ui.lvAll, {3});
    board->mnuPrintSelected_Click();
    QCOMPARE(titlesOf(r.job(1)), QStringList{"Birch"});
}

void tst_SwitchboardReports::aDatabaseFailureIsLogged_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("selected rebates printed") << "Print Selected";
    QTest::newRow("one rebate printed") << "key";
    QTest::newRow("selected rebates in the word processor") << "View Selected";
}

void tst_SwitchboardReports::aDatabaseFailureIsLogged()
{
    QFETCH(QString, route);
    Reports r;
    fourUnsent(r.f);
    frmSwitchboard* board = r.open();
    r.showTab("All");
    select(board->ui.lvAll, {1, 2});
    // The list is already filled, so its items can still be selected, but the next query for a
    // record finds no table. This makes the failure happen inside the report and not while
    // listing.
    modMain::gdbMain->Execute("ALTER TABLE Rebates RENAME TO Elsewhere");
    testsupport::StatusTrail status;
    platform::MsgBoxScript::take();
    // "key" is not a route that run() knows; it would end in QFAIL there.
    if (route == "key")
        board->PrintToPrinter("K1");
    else
        r.run(route);
    const auto shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("Pennivox Error"));
    QCOMPARE(shown[0].style, 48);
    const QByteArray log = logText(r.f);
    QVERIFY(log.contains("Error Source:\t\tfrmSwitchboard\r\n"));
    // All three routes are logged under the same location, printing by key included.
    QVERIFY(log.contains("Error Location:\t\tPrintPreviewSelected()\r\n"));
    QVERIFY(status.texts.contains("Error..."));
    QCOMPARE(status.texts.last(), QString("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    QVERIFY(r.dialogs().isEmpty());
    QVERIFY(platform::Shell::Recorded().isEmpty());
    QCOMPARE(board->ui.RTF1.Length(), 0);
}

void tst_SwitchboardReports::aFailedWriteOpensNothing()
{
    Reports r;
    // 6000 characters of remarks push the report past the limit of 4096 bytes set below, while the
    // log's entry still fits.
    r.f.insert("K1", {{"RebateName", "Long"}, {"Remarks", QString(6000, QLatin1Char('x'))}});
    frmSwitchboard* board = r.open();
    r.showTab("All");
    select(board->ui.lvAll, {1});
    platform::MsgBoxScript::take();
    {
        // Room for the log's record, not for the report.
        testsupport::FileSizeLimit limit(4096);
        // The limit ends with this block, before the log is read and the directory examined.
        board->ui.mnuPrintPreview->trigger();
    }
    const auto shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("Pennivox Error"));
    QVERIFY(logText(r.f).contains("Error Location:\t\tPrintPreviewSelected()\r\n"));
    // A report cut short by the limit must not stay behind under its .rtf name.
    QVERIFY(r.files("*.rtf").isEmpty());
    QVERIFY(platform::Shell::Recorded().isEmpty());
    QCOMPARE(board->ui.RTF1.Length(), 0);
    QCOMPARE(platform::StatusLine::Text(), QString("Ready..."));
}

void tst_SwitchboardReports::eachReportStartsEmpty()
{
    Reports r;
    fourUnsent(r.f);
    frmSwitchboard* board = r.open();
    r.showTab("All");
    select(board->ui.lvAll, {1, 2});
    board->ui.mnuPrintPreview->trigger();
    // Dogwood alone. If the second report were added to the first, it would list Apple and Birch
    // as well.
    select(board->ui.lvAll, {4});
    board->ui.mnuPrintPreview->trigger();
    board->mnuPrintSelected_Click();
    board->ui.mnuPrintPrevewStats->trigger();
    // Two record reports and the statistics. The printed report between them goes to job 1 and
    // leaves no entry here, so the statistics are entry 2.
    QCOMPARE(platform::Shell::Recorded().size(), 3);
    QCOMPARE(titlesOf(r.opened(0)), QStringList({"Apple", "Birch"}));
    QCOMPARE(titlesOf(r.opened(1)), QStringList{"Dogwood"});
    QCOMPARE(titlesOf(r.job(1)), QStringList{"Dogwood"});
    QCOMPARE(r.opened(2).paragraphs.value(0).text, Title);
    // Two runs, two files, each beside its empty name.
    QCOMPARE(r.files("~pv*.rtf").size(), 3);
    QCOMPARE(r.files("~pv*.TMP").size(), 3);
}

void tst_SwitchboardReports::statisticsReport_data()
{
    QTest::addColumn<Fields>("rebate");
    QTest::addColumn<QString>("spent");
    QTest::addColumn<QString>("purchased");
    // Spending is 100.00 + 0.37 = 100.37. The 20.00 not yet received counts as savings as well,
    // which leaves 80.37.
    QTest::newRow("one rebate") << Fields{{"PurchasePrice", 100.0},
                                          {"PostagePrice", 0.37},
                                          {"RebateAmount", 20.0},
                                          {"AmountReceived", 0.0},
                                          {"DateSent", "2026-12-01"}}
                                << "$80.37"
                                << "$100.00";
    // 10.00 - 25.50 = -15.50, shown in brackets instead of with a minus sign. A rebate received in
    // full counts once: adding it as outstanding too would give ($41.00).
    QTest::newRow("savings above spending")
        << Fields{{"PurchasePrice", 10.0}, {"AmountReceived", 25.5}, {"RebateAmount", 25.5}}
        << "($15.50)"
        << "$10.00";
    // Empty fields mean that no row is inserted, so the totals are worked out over an empty table.
    QTest::newRow("no rebates") << Fields() << "$0.00"
                                << "$0.00";
}

void tst_SwitchboardReports::statisticsReport()
{
    QFETCH(Fields, rebate);
    QFETCH(QString, spent);
    QFETCH(QString, purchased);
    Reports r;
    if (!rebate.isEmpty()) {
        rebate.insert("RebateName", "One");
        r.f.insert("K1", rebate);
    }
    frmSwitchboard* board = r.open();
    r.showTab("All");
    // Not yet worked out on a list tab; the report does it.
    QCOMPARE(r.figure(0), QString("Label1"));
    testsupport::StatusTrail status;
    platform::MsgBoxScript::take();
    board->ui.mnuPrintPrevewStats->trigger();
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    // The first pair of texts comes from working out the figures and the second from writing the
    // report. The order shows that the figures are ready before they are written.
    QCOMPARE(status.texts,
             QStringList({"Gathering stats...", "Ready...", "Preparing export...", "Ready..."}));
    QCOMPARE(r.figure(0), purchased);
    QCOMPARE(board->ui.RTF1.Length(), 0);
    QCOMPARE(platform::Shell::Recorded().size(), 1);

    QStringList texts;
    // Binding the loop to a member of the returned document keeps the whole temporary alive until
    // the loop ends.
    for (const testsupport::RtfParagraph& p : r.opened().paragraphs)
        texts << p.text;
    // Paragraph 0 is the title, 3 to 22 are the figures compared for one row of data, and 25 to 28
    // are the four closing lines.
    QCOMPARE(texts.size(), 29);
    QCOMPARE(texts[0], Title);
    QCOMPARE(texts.mid(25),
             QStringList({"Congratulations!", "You've purchased " + purchased + " worth of",
                          "products, and you only had to spend " + spent,
                          "of your hard earned money!"}));
    if (QTest::currentDataTag() == QLatin1String("one rebate")) {
        QCOMPARE(texts.mid(3, 20), QStringList({"Expenditures",
                                                "Total spent on products: \t\t$100.00",
                                                "Total cost of postage: \t\t\t$0.37",
                                                "Total cost of followup postage: \t\t$0.00",
                                                "Total Expenditures \t\t\t$100.37",
                                                "",
                                                "Savings",
                                                "Total value of rebates received: \t\t$0.00",
                                                "Total rebates outstanding: \t\t$20.00",
                                                "Total Rebates \t\t\t\t$20.00",
                                                "Total savings from coupons: \t\t$0.00",
                                                "Total savings from all: \t\t\t$20.00",
                                                "",
                                                "Other",
                                                "Number of products purchased: \t\t1",
                                                "Number of rebate payments received: \t0",
                                                "Number of rebates pending: \t\t1",
                                                "Number of followups sent: \t\t0",
                                                "Number of rejections: \t\t\t0",
                                                "Total value of rebates rejected: \t\t$0.00"}));
    }
}

void tst_SwitchboardReports::aFailedStatisticsReport()
{
    Reports r;
    frmSwitchboard* board = r.open();
    testsupport::StatusTrail status;
    platform::MsgBoxScript::take();
    {
        // 64 bytes are fewer than the closing lines alone need, so writing the report fails even
        // with no rebates stored.
        testsupport::FileSizeLimit limit(64);
        board->ui.mnuPrintPrevewStats->trigger();
    }
    const auto shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    // The statistics report has an error box of its own. It speaks of the printer even for the
    // word processor, and its title and style differ from the box for record reports.
    QCOMPARE(shown[0].text, QString("There was an error, please check your printer."));
    QCOMPARE(shown[0].style, 0);
    QCOMPARE(shown[0].title, QString("Error"));
    QVERIFY(platform::Shell::Recorded().isEmpty());
    QVERIFY(r.files("*.rtf").isEmpty());
    QCOMPARE(board->ui.RTF1.Length(), 0);
    QCOMPARE(status.texts.last(), QString("Ready..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
}

void tst_SwitchboardReports::printedStatisticsThreeCopies()
{
    Reports r;
    // Outstanding: nothing received yet, the amount saved as 0.
    r.f.insert("K1", {{"RebateName", "One"},
                      {"PurchasePrice", 100.0},
                      {"RebateAmount", 20.0},
                      {"AmountReceived", 0.0}});
    frmSwitchboard* board = r.open();
    r.showTab("Statistics");
    // Three copies come out as three separate jobs of one page, not as one job with repeated
    // pages.
    platform::PrinterDialogScript::start({Answer::print(3)});
    testsupport::StatusTrail status;
    board->ui.mnuPrintStats->trigger();
    // No "Gathering stats..." here: the figures were worked out when the Statistics tab was shown,
    // before recording began.
    QCOMPARE(status.texts,
             QStringList({"Preparing to print...", "Printing statistics...", "Ready..."}));
    QCOMPARE(r.dialogs().size(), 1);
    QCOMPARE(r.dialogs()[0].flags, StatisticsFlags);
    QCOMPARE(r.jobs(), QStringList({"job-1.pdf", "job-2.pdf", "job-3.pdf"}));
    for (int copy = 1; copy <= 3; ++copy) {
        const testsupport::PdfText pdf = r.job(copy);
        QCOMPARE(pdf.pages, 1);
        const QStringList lines = pdf.lines();
        QCOMPARE(lines.first(), Title);
        QCOMPARE(lines.value(1), QString("Expenditures"));
        QCOMPARE(lines.value(2), "Total spent on products: " + r.figure(0));
        QVERIFY(lines.contains("Total savings from all: " + r.figure(14)));
        // 100.00 spent less 20.00 outstanding gives 80.00. Each copy ends with "Page 1", so the
        // page number starts again with each job.
        QCOMPARE(lines.mid(lines.size() - 5),
                 QStringList({"Congratulations!", "You've purchased $100.00 worth of",
                              "products, and you only had to spend $80.00",
                              "of your hard earned money!", "Page 1"}));
    }
}

void tst_SwitchboardReports::printedStatisticsCancel()
{
    Reports r;
    r.f.insert("K1", {{"RebateName", "One"}, {"PurchasePrice", 5.0}});
    frmSwitchboard* board = r.open();
    r.showTab("Unsent");
    platform::PrinterDialogScript::start({Answer::cancel()});
    board->mnuPrintStats_Click();
    QVERIFY(r.jobs().isEmpty());
    // Cancelling comes before anything is sent to the printer, so not even a heading is counted.
    QCOMPARE(r.printer.Outputs(), 0);
    // Unlike a cancelled record report, which ends with "Ready...", cancelled statistics leave
    // this text standing.
    QCOMPARE(platform::StatusLine::Text(), QString("Cancelled print job..."));
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    // From a list tab the page was worked out before the dialog.
    QCOMPARE(r.figure(0), QString("$5.00"));
}

void tst_SwitchboardReports::statisticsTabPrintsWhatItShows()
{
    Reports r;
    r.f.insert("K1", {{"RebateName", "One"}, {"PurchasePrice", 100.0}});
    frmSwitchboard* board = r.open();
    r.showTab("Statistics");
    // Inserted while the Statistics tab is already showing, so the page still holds 100.00.
    // Printing from there must match the page and not the database.
    r.f.insert("K2", {{"RebateName", "Two"}, {"PurchasePrice", 50.0}});
    board->mnuPrintStats_Click();
    QCOMPARE(r.job(1).lines().value(2), QString("Total spent on products: $100.00"));
    QCOMPARE(r.figure(0), QString("$100.00"));
    // From a list tab the figures are worked out again before printing: 100.00 + 50.00 = 150.00.
    r.showTab("All");
    board->mnuPrintStats_Click();
    QCOMPARE(r.job(2).lines().value(2), QString("Total spent on products: $150.00"));
    QCOMPARE(r.figure(0), QString("$150.00"));
}

void tst_SwitchboardReports::aPrinterFailureInTheSecondCopy()
{
    Reports r;
    r.f.insert("K1", {{"RebateName", "One"}, {"PurchasePrice", 100.0}});
    frmSwitchboard* board = r.open();
    r.showTab("Statistics");
    // One copy's outputs, counted on a first run.
    board->mnuPrintStats_Click();
    // Counting the outputs on a real run keeps the test independent of how many calls a page
    // takes.
    const int perCopy = r.printer.Outputs();
    QDir(r.tmp.path()).mkdir("failing");
    Printer::TestBackend failing(r.tmp.filePath("failing"));
    // Ten outputs into the second copy, so the first is complete and the second has begun. A
    // separate directory keeps the earlier run's job-1.pdf from being taken for this one's.
    failing.failAt = perCopy + 10;
    failing.failure = "Paper jam";
    r.printer.SetTestBackend(failing);
    platform::PrinterDialogScript::start({Answer::print(3)});
    platform::MsgBoxScript::take();
    board->mnuPrintStats_Click();
    const auto shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("There was an error, please check your printer."));
    QCOMPARE(shown[0].title, QString("Error"));
    QCOMPARE(platform::StatusLine::Text(), QString("Printing error..."));
    // The new backend counts from zero and includes the output that failed. Equality also shows
    // that nothing more was sent after the failure.
    QCOMPARE(r.printer.Outputs(), perCopy + 10);
    const QStringList jobs =
        QDir(r.tmp.filePath("failing")).entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
    // The unfinished second copy leaves no file, and the third is not started.
    QCOMPARE(jobs, QStringList{"job-1.pdf"});
    const testsupport::PdfText first =
        testsupport::ReadPdf(QDir(r.tmp.filePath("failing")).filePath("job-1.pdf"));
    QCOMPARE(first.lines().last(), QString("Page 1"));
    // A job left open after the error would stand in the way of the next print.
    QVERIFY(!r.printer.JobActive());
}

void tst_SwitchboardReports::labelsThatAreNoAmounts()
{
    Reports r;
    frmSwitchboard* board = r.open();
    r.showTab("Statistics");
    board->mnuPrintStats_Click();
    const int perCopy = r.printer.Outputs();
    // Sets the backend again so that the count starts from zero and can be compared with a full
    // copy.
    r.printer.SetTestBackend(r.jobsDir());
    // As the page reads when the statistics could not be worked out.
    board->ui.lblStatFigures[12]->setText("Label1");
    platform::MsgBoxScript::take();
    board->mnuPrintStats_Click();
    QCOMPARE(platform::MsgBoxScript::take().size(), 1);
    QCOMPARE(platform::StatusLine::Text(), QString("Printing error..."));
    // Everything up to the second closing line; not the third, the footer or the end.
    QCOMPARE(r.printer.Outputs(), perCopy - 5);
    QVERIFY(!r.printer.JobActive());
}

void tst_SwitchboardReports::framePrintButtonByTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("printed");
    QTest::newRow("New") << "New"
                         << "statistics";
    QTest::newRow("Statistics") << "Statistics"
                                << "statistics";
    QTest::newRow("Unsent") << "Unsent"
                            << "Unsent one";
    QTest::newRow("Pending") << "Pending"
                             << "Pending one";
    QTest::newRow("Overdue") << "Overdue"
                             << "Overdue one";
    QTest::newRow("Paid") << "Paid"
                          << "Paid one";
    QTest::newRow("Active Followups") << "Active Followups"
                                      << "Followup one";
    QTest::newRow("Rejected") << "Rejected"
                              << "Rejected one";
    // All lists every rebate: the first one there.
    QTest::newRow("All") << "All" << QString();
}

void tst_SwitchboardReports::framePrintButtonByTab()
{
    QFETCH(QString, tab);
    QFETCH(QString, printed);
    Reports r;
    // One rebate for each list, with dates set around December 18, 2026: the pending one is due in
    // January 2027, the overdue one was due in November.
    r.f.insert("K1", {{"RebateName", "Unsent one"}});
    r.f.insert(
        "K2",
        {{"RebateName", "Pending one"}, {"DateSent", "2026-12-01"}, {"DateDue", "2027-01-26"}});
    r.f.insert(
        "K3",
        {{"RebateName", "Overdue one"}, {"DateSent", "2026-10-01"}, {"DateDue", "2026-11-26"}});
    r.f.insert("K4",
               {{"RebateName", "Paid one"}, {"DateSent", "2026-10-02"}, {"AmountReceived", 5.0}});
    r.f.insert("K5", {{"RebateName", "Followup one"},
                      {"DateSent", "2026-09-01"},
                      {"FollowupDate", "2026-12-10"}});
    r.f.insert("K6", {{"RebateName", "Rejected one"}, {"DateSent", "2026-10-03"}, {"Rejected", 1}});
    frmSwitchboard* board = r.open();
    r.showTab(tab);
    // New is left out even if it has a current list. With nothing selected there, the frame's
    // button is expected to print the statistics.
    if (ListView* list = board->GetCurrentLV(); list && tab != "New") {
        select(list, {1});
        // Items in All carry a prefix ending in ": " before the name. section() takes everything
        // after the first such separator, so a name that contains one itself stays whole.
        if (printed.isEmpty())
            printed = list->ListItems().Item(1)->Text().section(": ", 1);
    }
    testsupport::StatusTrail status;
    r.clickFramePrint();
    QCOMPARE(status.texts.first(), QString("Preparing to print..."));
    QCOMPARE(r.dialogs().size(), 1);
    QCOMPARE(r.jobs(), QStringList{"job-1.pdf"});
    const testsupport::PdfText pdf = r.job(1);
    if (printed == "statistics") {
        QCOMPARE(r.dialogs()[0].flags, StatisticsFlags);
        QCOMPARE(pdf.lines().first(), Title);
        // The six rebates inserted above.
        QCOMPARE(r.figure(5), QString("6"));
    } else {
        QCOMPARE(r.dialogs()[0].flags, RecordFlags);
        QCOMPARE(titlesOf(pdf), QStringList{printed});
    }
}

void tst_SwitchboardReports::closingDeletesTheReportFilesOnly()
{
    Reports r;
    fourUnsent(r.f);
    frmSwitchboard* board = r.open();
    r.showTab("All");
    select(board->ui.lvAll, {1});
    board->ui.mnuPrintPreview->trigger();
    // The same selection again makes a second file instead of replacing the first, so three
    // reports exist together with the statistics.
    board->ui.mnuPrintPreview->trigger();
    board->ui.mnuPrintPrevewStats->trigger();
    // A file that shares the ending but not the "~pv" prefix. Deleting by ending alone would
    // remove it too.
    QFile notes(r.tmp.filePath("notes.rtf"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    QCOMPARE(r.files("~pv*.rtf").size(), 3);
    // Supplies the Yes that lets closing go ahead.
    platform::MsgBoxScript::start({platform::vbYes});
    QVERIFY(board->Unload());
    QVERIFY(r.files("~pv*.rtf").isEmpty());
    // Only the .rtf reports are deleted; the empty files that reserved their names stay.
    QCOMPARE(r.files("~pv*.TMP").size(), 3);
    QCOMPARE(r.files("*.rtf"), QStringList{"notes.rtf"});
}

// Supplies main() with the application object the widgets need. The include below it brings in the
// meta-object code, needed here because the Q_OBJECT class is defined in a source file and not in
// a header.
QTEST_MAIN(tst_SwitchboardReports)
#include "tst_switchboardreports.moc"
