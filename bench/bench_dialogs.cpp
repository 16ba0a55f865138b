// Times the upkeep dialogs at scale: the deleted-record manager's list against a bare scan of its
// query, its purge and recovery against bare keyed statements, and the error-log viewer and the
// log's mail body on a long log against reading it.
#include "core/cLogErr.h"
#include "core/deletedrebates.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/rebatesschema.h"
#include "dialogs/frmLicense.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmPurge.h"
#include "platform/form.h"
#include "platform/listview.h"
#include "platform/mail.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/textbox.h"
#include "rebategen.h"
#include "support/fixtures.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

using benchtiming::median;
using benchtiming::msSince;

namespace {

// One connection of the engine's own, for the floors.
class Bare {
public:
    // Opens an existing file only: without SQLITE_OPEN_CREATE a wrong path throws instead of
    // giving an empty database that would be timed as a floor.
    explicit Bare(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &mDb, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open the database");
    }
    ~Bare() { sqlite3_close(mDb); }
    // A copy would close the same handle twice.
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    void exec(const char* sql) { sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr); }

    // The deleted rows stepped through, with the columns the manager reads.
    qint64 scanDeleted()
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(mDb,
                           "SELECT RebateName, ProductName, DateSent, RebateID, AmountReceived, "
                           "Rejected, FollowupDate, DateDue, DateReceived FROM Rebates WHERE "
                           "Deleted = 1",
                           -1, &stmt, nullptr);
        // Columns count from 0, so 4 and 5 are AmountReceived and Rejected, read as integers; the
        // others add their length in bytes. Touching every column makes SQLite fetch the values,
        // as a reader of the rows would have to.
        qint64 sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < 9; ++c)
                sum += c == 4 || c == 5 ? sqlite3_column_int64(stmt, c)
                                        : sqlite3_column_bytes(stmt, c);
        sqlite3_finalize(stmt);
        return sum;
    }

    // One prepared keyed statement run for every key, in one transaction when asked.
    void keyed(const char* sql, const QStringList& keys, bool transaction)
    {
        // Without the transaction SQLite commits after each statement, so a long key list would
        // mostly time commits.
        if (transaction)
            exec("BEGIN");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(mDb, sql, -1, &stmt, nullptr);
        for (const QString& key : keys) {
            const QByteArray utf8 = key.toUtf8();
            // SQLITE_TRANSIENT has SQLite take its own copy of the key, as utf8 lasts for one pass
            // of the loop only.
            sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            // A statement that has been stepped must be reset before the next key can be bound to
            // it.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        if (transaction)
            exec("COMMIT");
    }

private:
    sqlite3* mDb = nullptr;
};

// A log of records as the logger writes them, of about the given size.
QString longLog(qint64 bytes)
{
    const QString record = QStringLiteral(
        "Date:\t\t\t04-Mar-05 15:07:09\r\nProgram:\t\tPennivox Ver: 1.0.0\r\nError "
        "Number:\t\t3005\r\n"
        "Description:\t\tdatabase is locked\r\nError Source:\t\tfrmSwitchboard\r\nError "
        "Location:\t\tAddAllListItems()\r\nMemory Load:\t\t41%\r\nTotal Virtual: "
        "\t\t140,737,488,355,328\r\nAvailable Virtual: \t140,737,100,000,000\r\nTotal Page "
        "File: \t2,147,479,552\r\nAvailable Page File: \t2,147,479,552\r\nTotal Physical: "
        "\t25,769,803,776\r\nAvailable Physical: \t12,000,000,000\r\n"
        "**************************************************\r\n");
    QString log;
    // Room for the whole text at once, so appending never regrows it. The loop stops at the first
    // whole record that reaches the size, so the result overshoots by less than one record. The
    // text is plain ASCII, so its character count is also its size in UTF-8.
    log.reserve(bytes + record.size());
    while (log.size() < bytes)
        log += record;
    return log;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const testsupport::ScratchSettings settings;
    QTemporaryDir dir;
    // At least 10 rows, which guarantees one deleted rebate. An argument that is not a number
    // reads as 0 and so also gives 10.
    const int rows = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int deleted = rows / 10;

    // Every tenth rebate deleted, and nothing else.
    const QString database = benchgen::MakeProgramDatabase(dir.path(), rows);
    const QString pristine = dir.filePath(QStringLiteral("pristine.mdb"));
    {
        // The inner scope closes this connection before the file is copied, so the copy holds the
        // finished update.
        Bare db(database);
        // Sets the flag on every row, to 1 for rowids 10, 20, 30 and so on and to 0 for the rest.
        // The key list below counts from 0 and picks indexes 9, 19, 29, which relies on rowids
        // following the generator's order from 1.
        db.exec("UPDATE Rebates SET Deleted = (rowid % 10 = 0)");
    }
    QFile::copy(database, pristine);

    platform::MsgBoxScript::start();
    platform::Mail::StartRecording();
    platform::SetEndHook([](int code) { throw platform::ProgramEnd{code}; });
    testsupport::OpenDatabase opened(database);
    platform::Forms::Register(formnames::frmPurge, [] { return new frmPurge; });
    platform::Forms::Register(formnames::frmOptions, [] { return new frmOptions; });
    platform::Forms::Register(formnames::frmLicense, [] { return new frmLicense; });
    // The database as it was before a run that changes it.
    const auto restore = [&] {
        // The order matters: the program's connection is closed before its file is replaced, the
        // old file is removed because QFile::copy refuses to overwrite, and gdbMain is then
        // pointed at the fresh copy.
        modMain::gdbMain->Close();
        QFile::remove(database);
        QFile::copy(pristine, database);
        modMain::gdbMain = modMain::gwsMain->OpenDatabase(database, rebatesschema::TableName);
    };
    QStringList deletedKeys;
    // With 100000 rows this gives the indexes 9 to 99999, 10000 keys in all.
    for (int i = 9; i < rows; i += 10)
        deletedKeys << benchgen::KeyOf(i);

    // The list.
    auto* purge = platform::Forms::GetAs<frmPurge>(formnames::frmPurge);
    purge->Show();
    // Lets the first showing finish before anything is timed.
    QCoreApplication::processEvents();
    double bare = 0;
    double load = 0;
    {
        // Both sides are measured on the same unchanged file, and the scope closes the bare
        // connection before restore replaces that file.
        Bare floor(database);
        floor.scanDeleted(); // warm the page caches
        bare = median(7, [&](int) { floor.scanDeleted(); });
        load = median(7, [&](int) { purge->AddDeletedRecords(); });
    }
    const int listed = purge->ui.lvwRecords->ListItems().Count();

    // Purge and recovery of every deleted rebate, and of one: the row work alone, and the
    // whole command with its reload of the manager.
    const auto rowWork = [&](void (*change)(platform::dao::Database&, const QStringList&),
                             const QStringList& keys) {
        std::vector<double> times;
        for (int run = 0; run < 3; ++run) {
            restore();
            QElapsedTimer timer;
            timer.start();
            change(*modMain::gdbMain, keys);
            times.push_back(msSince(timer));
        }
        return benchtiming::middle(times);
    };
    // A key from the middle of the list: of 10000 keys it takes number 5000 counting from 0, which
    // is the rebate of index 50009.
    const QStringList one{deletedKeys.at(deletedKeys.size() / 2)};
    const double purgeAll = rowWork(&deletedrebates::Purge, deletedKeys);
    const double recoverAll = rowWork(&deletedrebates::Recover, deletedKeys);
    const double purgeOne = rowWork(&deletedrebates::Purge, one);
    // Times a button's whole handler. The list is reloaded after the restore so that it shows the
    // restored rows, everything in it is selected, and the Yes is queued before the click because
    // the handler asks its question while it runs. None of this preparation is timed.
    const auto command = [&](void (frmPurge::*click)()) {
        std::vector<double> times;
        for (int run = 0; run < 3; ++run) {
            restore();
            purge->AddDeletedRecords();
            purge->ui.lvwRecords->SelectAll();
            platform::MsgBoxScript::answer(platform::vbYes);
            QElapsedTimer timer;
            timer.start();
            (purge->*click)();
            times.push_back(msSince(timer));
        }
        return benchtiming::middle(times);
    };
    const double purgeCommand = command(&frmPurge::cmdPurge_Click);
    const double recoverCommand = command(&frmPurge::cmdRecover_Click);

    const auto bareRun = [&](const char* sql, const QStringList& keys, bool transaction) {
        std::vector<double> times;
        for (int run = 0; run < 3; ++run) {
            restore();
            // Opened after restore, since a connection made earlier would still refer to the
            // replaced file, and closed again at the end of each pass.
            Bare floor(database);
            QElapsedTimer timer;
            timer.start();
            floor.keyed(sql, keys, transaction);
            times.push_back(msSince(timer));
        }
        return benchtiming::middle(times);
    };
    const double bareDeleteAll =
        bareRun("DELETE FROM Rebates WHERE RebateID = ?", deletedKeys, true);
    const double bareUpdateAll =
        bareRun("UPDATE Rebates SET Deleted = 0 WHERE RebateID = ?", deletedKeys, true);
    // A single statement commits by itself, so no explicit transaction is needed for one key.
    const double bareDeleteOne = bareRun("DELETE FROM Rebates WHERE RebateID = ?", one, false);
    purge->Unload();

    // A 20 MB log: the viewer, and the mail body.
    {
        // The scope closes the file, which flushes it, before Display reads it. WriteOnly also
        // truncates what an earlier log held.
        QFile log(modMain::gobjLogErr->LogFile);
        log.open(QIODevice::WriteOnly);
        log.write(longLog(20 * 1024 * 1024).toUtf8());
    }
    const double reading = median(5, [&](int) { modMain::gobjLogErr->Display(); });
    auto* options = platform::Forms::GetAs<frmOptions>(formnames::frmOptions);
    options->Show();
    QCoreApplication::processEvents();
    // In turns, so both see the machine alike; each until its text is up, its closing untimed.
    std::vector<double> plainTimes;
    std::vector<double> viewerTimes;
    for (int run = 0; run < 5; ++run) {
        {
            // The widget is destroyed after its time is stored, so tearing down its text is not
            // counted.
            auto text = std::make_unique<QPlainTextEdit>();
            QElapsedTimer timer;
            timer.start();
            text->setPlainText(modMain::gobjLogErr->Display());
            plainTimes.push_back(msSince(timer));
        }
        QElapsedTimer timer;
        // A zero timer fires only once events are processed, so it takes its reading when
        // cmdViewLog_Click first lets them run, then unloads the viewer. It can be set up before
        // timer.start() because no events run between the two. It captures locals of this pass by
        // reference, so it must fire before the pass ends.
        QTimer::singleShot(0, [&] {
            viewerTimes.push_back(msSince(timer));
            if (platform::Form* shown = platform::Forms::Find(formnames::frmLicense))
                shown->Unload();
        });
        timer.start();
        options->cmdViewLog_Click();
        // Objects released with deleteLater are freed here, so one run's viewer does not linger
        // into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const double readAndShow = benchtiming::middle(plainTimes);
    const double viewer = benchtiming::middle(viewerTimes);
    auto* mailer = platform::Forms::GetAs<frmLicense>(formnames::frmLicense);
    // Read again: the first reads paid for fresh memory pages, which these reuse.
    const double rereading = median(5, [&](int) { modMain::gobjLogErr->Display(); });
    const double sending = median(5, [&](int) { mailer->SendLog(); });
    // The same work as SendLog without handing the mail over, which shows how much of its time
    // goes into reading and cutting the text.
    const double cutting =
        median(5, [&](int) { frmLicense::MailBody(modMain::gobjLogErr->Display()); });
    // Measured in UTF-8 bytes, as QString::size would count UTF-16 units. last() needs a recorded
    // mail, which the SendLog runs above provide.
    const qsizetype bodySize = platform::Mail::Recorded().last().body.toUtf8().size();

    std::printf("%d rebates, %d deleted, %d listed in the manager\n", rows, deleted, listed);
    std::printf("%-40s %10.3f ms\n", "bare scan of the deleted rows", bare);
    // Each ratio is the program's time over its floor: 30 ms against a bare 10 ms prints 3.00x.
    // The goals are only printed, and missing one does not change the exit code.
    std::printf("%-40s %10.3f ms   %5.2fx   (goal 3x)\n", "AddDeletedRecords", load, load / bare);
    std::printf("%-40s %10.3f ms\n", "bare keyed DELETE of all, one commit", bareDeleteAll);
    std::printf("%-40s %10.3f ms   %5.2fx   (goal 2x)\n", "Purge of all, row work", purgeAll,
                purgeAll / bareDeleteAll);
    std::printf("%-40s %10.3f ms\n", "  the whole command, reload included", purgeCommand);
    std::printf("%-40s %10.3f ms\n", "bare keyed UPDATE of all, one commit", bareUpdateAll);
    std::printf("%-40s %10.3f ms   %5.2fx   (goal 2x)\n", "Recover of all, row work", recoverAll,
                recoverAll / bareUpdateAll);
    std::printf("%-40s %10.3f ms\n", "  the whole command, reload included", recoverCommand);
    std::printf("%-40s %10.3f ms\n", "bare keyed DELETE of one", bareDeleteOne);
    std::printf("%-40s %10.3f ms   %5.2fx   (goal 3x)\n", "Purge of one, row work", purgeOne,
                purgeOne / bareDeleteOne);
    std::printf("%-40s %10.3f ms\n", "20 MB log: Display", reading);
    std::printf("%-40s %10.3f ms\n", "  Display + setPlainText", readAndShow);
    std::printf("%-40s %10.3f ms   %5.2fx   (goal 1.5x)\n", "View Error Log until shown", viewer,
                viewer / readAndShow);
    std::printf("%-40s %10.3f ms\n", "  Display once more", rereading);
    std::printf("%-40s %10.3f ms   %5.2fx   (goal 2x; body %lld bytes)\n", "SendLog", sending,
                sending / rereading, static_cast<long long>(bodySize));
    std::printf("%-40s %10.3f ms   %5.2fx\n", "  of it Display + MailBody", cutting,
                cutting / rereading);

    // Forms go first, while mail recording and the message box script are still on, in case
    // unloading one uses them.
    testsupport::UnloadAllForms();
    platform::Mail::StopRecording();
    platform::MsgBoxScript::stop();
    return 0;
}
