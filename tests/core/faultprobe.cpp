// Runs one step of the program in a process of its own, so that a fault test can kill it at a
// chosen moment, as a crash or a power cut would, or read its exit status:
//   pvx_faultprobe start <app dir>         start-up with a stand-in frame; prints the title of
//                                          every box shown, and "started" when it got through
//   pvx_faultprobe compact <app dir> <text> compaction of the database, killed the moment the
//                                          status line shows the text ("" runs to the end)
//   pvx_faultprobe crash-write <database>  a write of every row, killed half way
#include "core/cLogErr.h"
#include "core/compaction.h"
#include "core/modMain.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/statusline.h"

#include <QApplication>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <sqlite3.h>

namespace {

class StandInFrame : public platform::Form {
public:
    StandInFrame() : Form(QStringLiteral("frmMDI"), Kind::MdiFrame) {}

protected:
    void Form_Load() override { SetCaption(QStringLiteral("Pennivox")); }
};

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void sayBoxes()
{
    for (const auto& box : platform::MsgBoxScript::take())
        say(QStringLiteral("box: ") + box.title);
}

int start()
{
    platform::Forms::Register(QStringLiteral("frmMDI"), [] { return new StandInFrame; });
    // The real end follows: the boxes are told first.
    platform::SetEndHook([](int) { sayBoxes(); });
    modMain::Main();
    sayBoxes();
    say(QStringLiteral("started"));
    return 0;
}

int compact(const QString& killAt)
{
    modMain::gobjLogErr = std::make_unique<cLogErr>();
    modMain::gobjLogErr->Init();
    modMain::gwsMain = platform::dao::Workspace::Create({}, QStringLiteral("Admin"), {});
    modMain::gdbMain = modMain::gwsMain->OpenDatabase(modMain::DatabasePath());
    platform::StatusLine::SetSink([killAt](const QString& text) {
        if (text == killAt)
            std::raise(SIGKILL);
    });
    const bool done = modUtilities::CompactRebateDatabase();
    sayBoxes();
    say(done ? QStringLiteral("compacted") : QStringLiteral("failed"));
    return 0;
}

int crashWrite(const QString& database)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // A small cache makes the engine write pages to the file before the write ends; the schema
    // change puts the first page in the journal.
    sqlite3_exec(db,
                 "PRAGMA cache_size=5; BEGIN; CREATE TABLE Scratch (x);"
                 "UPDATE Rebates SET Remarks = hex(randomblob(160));",
                 nullptr, nullptr, nullptr);
    std::raise(SIGKILL);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() >= 2 && args.at(0) == QLatin1String("crash-write"))
        return crashWrite(args.at(1));
    if (args.size() < 2)
        return 2;
    platform::App::SetPathForTests(args.at(1));
    platform::MsgBoxScript::start();
    if (args.at(0) == QLatin1String("start"))
        return start();
    if (args.at(0) == QLatin1String("compact") && args.size() == 3)
        return compact(args.at(2));
    return 2;
}
