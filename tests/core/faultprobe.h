#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// What became of one run of pvx_faultprobe.
struct ProbeRun {
    bool killed = false;
    int exitCode = -1;
    QStringList lines;
};

// Runs pvx_faultprobe with the arguments and waits for its end. It gets a runtime directory of
// its own, so that it never meets this test's single-instance lock.
inline ProbeRun runFaultProbe(const QStringList& args)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pvx_faultprobe"), args);
    ProbeRun run;
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished();
        return run;
    }
    run.killed = probe.exitStatus() == QProcess::CrashExit;
    run.exitCode = probe.exitCode();
    run.lines = QString::fromUtf8(probe.readAllStandardOutput())
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}
