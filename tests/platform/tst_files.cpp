/*
 * Runs the file operations on real files, links, folders and pipes, with a fresh temporary folder
 * for each test or data row. The rule behind most of the cases is that an operation may not
 * overwrite, follow or lose what already stands at a name, and that it throws Error when it would
 * have to. The tests build a situation with the small helpers, call one operation, then read the
 * files back to see that a refusal changed nothing.
 */
#include "platform/error.h"
#include "platform/files.h"
#include "support/fixtures.h"

#include <QtTest>
#include <sys/stat.h>

using namespace platform;
using files::Entry;

namespace {

// WriteOnly empties an existing file first, and the bytes are flushed when f closes at the end of
// the function.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker text keeps a file that cannot be opened apart from one that is merely empty.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Two names with the same inode number on one file system are hard links to one file. stat follows
// symbolic links, and st starts zeroed, so a failed call gives 0.
ino_t inodeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

} // namespace

class tst_Files : public QObject {
    Q_OBJECT
private slots:
    void examine_data();
    void examine();
    void openNoFollow();
    void renameNeverReplaces_data();
    void renameNeverReplaces();
    void copyIsWholeOrAbsent();
    void keepAsLinksOrCopies();
    void moveAsideNeverDeletes();
    void replaceInOneStep();
};

void tst_Files::examine_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("entry");
    QTest::newRow("nothing") << "nothing" << int(Entry::None);
    QTest::newRow("in a missing folder") << "missing folder" << int(Entry::None);
    QTest::newRow("file") << "file" << int(Entry::File);
    QTest::newRow("link to a file") << "link" << int(Entry::File);
    QTest::newRow("link to a link to a file") << "link link" << int(Entry::File);
    // The name is taken although nothing can be opened through it, so the answer is Other and not
    // None. A caller that took it for free would run into the link.
    QTest::newRow("dangling link") << "dangling" << int(Entry::Other);
    QTest::newRow("folder") << "folder" << int(Entry::Other);
    QTest::newRow("link to a folder") << "link folder" << int(Entry::Other);
    QTest::newRow("pipe") << "pipe" << int(Entry::Other);
    QTest::newRow("folder that may not be searched") << "denied" << int(Entry::Unreachable);
}

void tst_Files::examine()
{
    QFETCH(QString, what);
    QFETCH(int, entry);
    QTemporaryDir dir;
    QString path = dir.filePath("Pennivox.mdb");
    // The target and the folder exist in every row, but under names other than the examined one,
    // so the first row still finds nothing there.
    write(dir.filePath("target"), "x");
    QDir(dir.path()).mkdir("sub");
    if (what == "missing folder")
        path = dir.filePath("no/Pennivox.mdb");
    else if (what == "file")
        write(path, "x");
    else if (what == "link")
        QFile::link(dir.filePath("target"), path);
    else if (what == "link link")
        QFile::link(dir.filePath("target"), dir.filePath("first")),
            QFile::link(dir.filePath("first"), path);
    else if (what == "dangling")
        QFile::link(dir.filePath("gone"), path);
    else if (what == "folder")
        QDir(dir.path()).mkdir("Pennivox.mdb");
    else if (what == "link folder")
        QFile::link(dir.filePath("sub"), path);
    else if (what == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // The file is written before access to its folder is denied, and Examine runs while denied is
    // alive. The file does exist, so the expected answer is Unreachable rather than None.
    if (what == "denied") {
        path = dir.filePath("sub/Pennivox.mdb");
        write(path, "x");
        testsupport::DeniedAccess denied(dir.filePath("sub"));
        QCOMPARE(int(files::Examine(path)), entry);
        return;
    }
    QCOMPARE(int(files::Examine(path)), entry);
}

void tst_Files::openNoFollow()
{
    QTemporaryDir dir;
    const QString log = dir.filePath("Pennivox.log");
    // The first call creates the log and the second adds to it, so opening for writing neither
    // needs an existing file nor empties one.
    files::OpenNoFollow(log, true)->write("one\n");
    files::OpenNoFollow(log, true)->write("two\n");
    QCOMPARE(read(log), QByteArray("one\ntwo\n"));
    QCOMPARE(files::OpenNoFollow(log, false)->readAll(), QByteArray("one\ntwo\n"));

    // A link at the name is refused, whether it leads to a file or nowhere yet.
    write(dir.filePath("target"), "kept\n");
    const QString linked = dir.filePath("linked.log");
    QFile::link(dir.filePath("target"), linked);
    QVERIFY_THROWS_EXCEPTION(Error, files::OpenNoFollow(linked, true));
    QVERIFY_THROWS_EXCEPTION(Error, files::OpenNoFollow(linked, false));
    QCOMPARE(read(dir.filePath("target")), QByteArray("kept\n"));
    const QString dangling = dir.filePath("dangling.log");
    QFile::link(dir.filePath("made-through-link"), dangling);
    QVERIFY_THROWS_EXCEPTION(Error, files::OpenNoFollow(dangling, true));
    // Opening for writing through a dangling link would normally create the file that the link
    // names. Its absence shows that the refusal came before anything was made.
    QVERIFY(!QFile::exists(dir.filePath("made-through-link")));
}

void tst_Files::renameNeverReplaces_data()
{
    QTest::addColumn<QString>("atTarget");
    QTest::newRow("file") << "file";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("folder") << "folder";
}

void tst_Files::renameNeverReplaces()
{
    QFETCH(QString, atTarget);
    QTemporaryDir dir;
    const QString from = dir.filePath("Pvxtemp.mdb");
    const QString to = dir.filePath("Pennivox.mdb");
    write(from, "new");
    if (atTarget == "file")
        write(to, "old");
    else if (atTarget == "dangling")
        QFile::link(dir.filePath("gone"), to);
    else
        QDir(dir.path()).mkdir("Pennivox.mdb");
    // A plain POSIX rename would silently replace the file or the link, so these rows need a
    // rename that refuses a taken name.
    QVERIFY_THROWS_EXCEPTION(Error, files::RenameNoReplace(from, to));
    QCOMPARE(read(from), QByteArray("new"));
    // Examine is used because it also sees a dangling link, which still counts as Other. An exists
    // check would follow the link and report nothing.
    QCOMPARE(int(files::Examine(to)), int(atTarget == "file" ? Entry::File : Entry::Other));

    // The same source is used again, so the refused rename must have left it in place under its
    // old name.
    const QString free = dir.filePath("free.mdb");
    files::RenameNoReplace(from, free);
    QCOMPARE(read(free), QByteArray("new"));
    QVERIFY(!QFile::exists(from));
}

void tst_Files::copyIsWholeOrAbsent()
{
    QTemporaryDir dir;
    const QString from = dir.filePath("Pennivox.rdb");
    // The content is 200003 bytes, about twice the limit set below, so the limited copy fails
    // partway. The different ending shows up a copy that lost its tail.
    const QByteArray content = QByteArray(200000, 'r') + "end";
    write(from, content);
    const QString to = dir.filePath("Pennivox.mdb");
    files::CopyNoReplace(from, to);
    QCOMPARE(read(to), content);
    QVERIFY_THROWS_EXCEPTION(Error, files::CopyNoReplace(from, to));

    // A disk that fills up halfway leaves nothing under the name, and no part copy.
    const QString other = dir.filePath("Other.mdb");
    {
        // The limit is held in a block of its own, so that it covers just the copy that has to
        // fail.
        testsupport::FileSizeLimit limit(100000);
        QVERIFY_THROWS_EXCEPTION(Error, files::CopyNoReplace(from, other));
    }
    QVERIFY(!QFile::exists(other));
    // The two files are the source and the first copy. Hidden files are counted too, so a leftover
    // part copy with a leading dot would make it three.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void tst_Files::keepAsLinksOrCopies()
{
    QTemporaryDir dir;
    const QString database = dir.filePath("Pennivox.mdb");
    const QString backup = dir.filePath("Pvxtmpbu.mdb");
    write(database, "rows");
    files::KeepAs(database, backup);
    QCOMPARE(read(backup), QByteArray("rows"));
    // Equal inode numbers show that the kept file is a hard link here and not a second copy of the
    // data.
    QCOMPARE(inodeOf(backup), inodeOf(database));
    QVERIFY_THROWS_EXCEPTION(Error, files::KeepAs(database, backup));

    // Replacing the database leaves the kept file as it was.
    write(dir.filePath("Pvxtemp.mdb"), "compacted");
    // Replace must put another file under the database's name. Writing into the existing one would
    // change the backup as well, because both names lead to the same inode.
    files::Replace(dir.filePath("Pvxtemp.mdb"), database);
    QCOMPARE(read(database), QByteArray("compacted"));
    QCOMPARE(read(backup), QByteArray("rows"));
}

void tst_Files::moveAsideNeverDeletes()
{
    QTemporaryDir dir;
    const QString journal = dir.filePath("Pennivox.mdb-journal");
    // With nothing at the name there is nothing to move, and the empty result says so without an
    // error.
    QCOMPARE(files::MoveAside(journal), QString());
    write(journal, "first");
    const QString first = files::MoveAside(journal);
    QVERIFY(first.startsWith(journal + ".aside-"));
    write(journal, "second");
    const QString second = files::MoveAside(journal);
    // Both files are moved from the same name, so the new names must differ or the second move
    // would overwrite the first.
    QVERIFY(second != first);
    QVERIFY(!QFile::exists(journal));
    QCOMPARE(read(first), QByteArray("first"));
    QCOMPARE(read(second), QByteArray("second"));
    QFile::link(dir.filePath("gone"), journal);
    // The dangling link itself is moved. Examine then has to answer None, since an exists check
    // would be false even if the link were still there.
    QVERIFY(!files::MoveAside(journal).isEmpty());
    QCOMPARE(int(files::Examine(journal)), int(Entry::None));
}

void tst_Files::replaceInOneStep()
{
    QTemporaryDir dir;
    write(dir.filePath("a"), "a");
    write(dir.filePath("b"), "b");
    files::Replace(dir.filePath("a"), dir.filePath("b"));
    QCOMPARE(read(dir.filePath("b")), QByteArray("a"));
    // The first Replace moved "a" away, so the source is now missing and the call must throw.
    QVERIFY_THROWS_EXCEPTION(Error, files::Replace(dir.filePath("a"), dir.filePath("b")));
}

QTEST_GUILESS_MAIN(tst_Files)
#include "tst_files.moc"
