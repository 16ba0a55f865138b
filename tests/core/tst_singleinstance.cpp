#include "support/fixtures.h"

#include <QProcess>
#include <QtTest>

class tst_SingleInstance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UsePrivateRuntimeDir(); }
    void secondStartActivatesFirst_data();
    void secondStartActivatesFirst();
};

namespace {

QString probe()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pvx_instanceprobe");
}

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
        if (p.state() == QProcess::NotRunning)
            break;
    }
    return false;
}

} // namespace

void tst_SingleInstance::secondStartActivatesFirst_data()
{
    QTest::addColumn<QString>("firstCaption");
    QTest::addColumn<bool>("restored");
    QTest::newRow("frame found") << "Pennivox" << true;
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
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    QVERIFY(QDir(secondDir.path()).isEmpty());

    QCOMPARE(waitForLine(first, "restored", restored ? 10000 : 1500), restored);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
