/*
 * Runs a separate probe program as real processes and checks that a second start wakes the running
 * one and ends, instead of starting twice. The tests follow the probes through standard output,
 * where "ready" marks a finished start and "restored" an activation. The lock tests give their
 * probes a private runtime directory, so that a stale or impossible lock can be laid there before
 * the first start. A first probe must have printed "ready" before the second is started, or either
 * of them could win the lock.
 */
#include "support/fixtures.h"

#include <QProcess>
#include <QtTest>
#include <unistd.h>

class tst_SingleInstance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UsePrivateRuntimeDir(); }
    void secondStartActivatesFirst_data();
    void secondStartActivatesFirst();
    void damagedLockTakenOver_data();
    void damagedLockTakenOver();
    void noPlaceForTheLock();
};

namespace {

QString probe()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pvx_instanceprobe");
}

// Output is gathered over all reads of one call, so a line that arrives in two pieces, "rea" and
// then "dy", is still found. False means the time ran out or the process ended without the line.
bool waitForLine(QProcess& p, const QByteArray& line, int ms)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray seen;
    while (timer.elapsed() < ms) {
        p.waitForReadyRead(100);
        seen += p.readAllStandardOutput();
        if (seen.split('\n').contains(line))
            return true;
        // Tested after the read, so that the last output of a process that has just ended is still
        // searched.
        if (p.state() == QProcess::NotRunning)
            break;
    }
    return false;
}

// A start of the probe whose lock and socket lie in the given runtime directory.
void startIn(QProcess& p, const QString& runtime, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime);
    p.setProcessEnvironment(env);
    p.start(probe(), args);
}

QString runtimeDir(const QTemporaryDir& dir)
{
    // Access for the owner alone is what the XDG rules ask of a runtime directory.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir.path();
}

QString lockIn(const QString& runtime)
{
    // Must give the same name as the program does, user number included: user 1000 gets
    // "Pennivox-1000.lock".
    return runtime + QStringLiteral("/Pennivox-%1.lock").arg(::getuid());
}

} // namespace

void tst_SingleInstance::secondStartActivatesFirst_data()
{
    QTest::addColumn<QString>("firstCaption");
    QTest::addColumn<bool>("restored");
    QTest::newRow("frame found") << "Pennivox" << true;
    // The second start asks for "Pennivox", so this row needs a match that ignores case and allows
    // more text after the name.
    QTest::newRow("any letter case") << "PENNIVOX Tip of the Day" << true;
    QTest::newRow("no matching window") << "Rebates" << false;
}

void tst_SingleInstance::secondStartActivatesFirst()
{
    QFETCH(QString, firstCaption);
    QFETCH(bool, restored);
    testsupport::AppDir firstDir;
    QTemporaryDir secondDir; // holds no database: a start that got past the check would fail

    QProcess first;
    first.start(probe(), {firstDir.path(), firstCaption});
    QVERIFY(waitForLine(first, "ready", 10000));

    QProcess second;
    second.start(probe(), {secondDir.path(), "Pennivox"});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // No output means that the second start ended before it could report "ready".
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    QVERIFY(QDir(secondDir.path()).isEmpty());

    // The row without a match spends its whole wait, hence the shorter 1500 ms.
    QCOMPARE(waitForLine(first, "restored", restored ? 10000 : 1500), restored);
    // waitForLine also gives false for a process that has ended, so the first must be shown to be
    // still running.
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

void tst_SingleInstance::damagedLockTakenOver_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x01\x7f not a lock at all\n\n\n");
    // Process number 2147483647 lies above any that Linux gives out, and the host name is this
    // machine's own, so the owner can be looked up here and found gone.
    QTest::newRow("left by an instance that ended")
        << (QByteArray::number(std::numeric_limits<int>::max()) + "\nPennivox\n" +
            QSysInfo::machineHostName().toUtf8() + "\n");
}

void tst_SingleInstance::damagedLockTakenOver()
{
    QFETCH(QByteArray, lock);
    QTemporaryDir dir;
    const QString runtime = runtimeDir(dir);
    {
        // The inner block closes the file, which puts its bytes on disk before the probe looks at
        // them.
        QFile f(lockIn(runtime));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lock);
    }
    testsupport::AppDir firstDir;
    QProcess first;
    startIn(first, runtime, {firstDir.path(), "Pennivox"});
    // No instance answers: the lock is stale, and this start takes it over.
    QVERIFY(waitForLine(first, "ready", 10000));
    QFile taken(lockIn(runtime));
    QVERIFY(taken.open(QIODevice::ReadOnly));
    // The first line of a lock holds its owner's process number; the new one must have replaced
    // the damaged content.
    QCOMPARE(taken.readLine().trimmed(), QByteArray::number(first.processId()));

    // From then on a second start raises the first and ends.
    QTemporaryDir secondDir;
    QProcess second;
    startIn(second, runtime, {secondDir.path(), "Pennivox"});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(waitForLine(first, "restored", 10000));
    first.kill();
    first.waitForFinished();
}

void tst_SingleInstance::noPlaceForTheLock()
{
    QTemporaryDir dir;
    const QString runtime = runtimeDir(dir);
    // A folder where the lock file belongs: no lock can be made, and none removed.
    QVERIFY(QDir().mkdir(lockIn(runtime)));
    testsupport::AppDir firstDir;
    QProcess first;
    startIn(first, runtime, {firstDir.path(), "Pennivox"});
    QVERIFY(waitForLine(first, "ready", 10000));
    QFile log(firstDir.file("Pennivox.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString record = QString::fromUtf8(log.readAll());
    QVERIFY(record.contains("Started without the single-instance check: the lock file '" +
                            lockIn(runtime) + "' cannot be made"));
    QVERIFY(record.contains("Error Location:\t\tCheckPrevInstance()"));
    // The start went on without a lock, and must not have cleared the folder out of its way.
    QVERIFY(QFileInfo(lockIn(runtime)).isDir());
    first.kill();
    first.waitForFinished();
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
