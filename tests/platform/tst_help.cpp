/*
 * Drives the help viewer through WinHelp, the one entry point, and reads the result back through
 * Help's static functions and the viewer's child widgets. The viewer and the topic shown are
 * shared by all the tests, so cleanup quits the viewer after each of them. One test reads the help
 * file directly to check its topics, and the last one records the calls instead of showing them.
 */
#include "platform/errors.h"
#include "platform/help.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace platform;

namespace {
// The folder comes from a macro that must be a string literal, since it is joined to the file name
// while compiling.
const QString HelpFile = QStringLiteral(PVX_APP_DIR "/pennivox.hlp");
}

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row. The events are processed so
    // that the viewer is gone before the next one starts.
    void cleanup()
    {
        Help::WinHelp(nullptr, HelpFile, Help::HELP_QUIT);
        QCoreApplication::processEvents();
    }

    // Every window's help context number and the introduction have a topic of their own.
    void everyContextNumberHasATopic_data()
    {
        QTest::addColumn<int>("context");
        for (int n : {1000, 2000, 2502, 2503, 2504, 5000, 5001, 5100, 7500, 7601, 8700})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void everyContextNumberHasATopic()
    {
        QFETCH(int, context);
        Help::WinHelp(nullptr, HelpFile, Help::HELP_CONTEXT, context);
        QVERIFY(Help::Viewer() && Help::Viewer()->isVisible());
        QCOMPARE(Help::ShownContext(), context);
        QVERIFY(!Help::ShownTitle().isEmpty());
        const auto* page = Help::Viewer()->findChild<QTextBrowser*>();
        // The page has to be at least 41 characters longer than the title, so a topic with a
        // heading and no real text fails.
        QVERIFY(page->toPlainText().size() > Help::ShownTitle().size() + 40);
    }

    void fileIsWellFormed()
    {
        const QList<Help::Topic> topics = Help::ReadHelpFile(HelpFile);
        QSet<int> seen;
        for (const Help::Topic& t : topics) {
            // A context number used twice would leave one of the two topics out of reach by
            // number.
            QVERIFY2(!seen.contains(t.context), qPrintable(QString::number(t.context)));
            seen.insert(t.context);
            QVERIFY(!t.keywords.isEmpty());
            QVERIFY(!t.body.isEmpty());
        }
        QCOMPARE(topics.first().context, 1000);
    }

    void contentsSearchAndQuit()
    {
        Help::WinHelp(nullptr, HelpFile, Help::HELP_FINDER);
        QWidget* viewer = Help::Viewer();
        QVERIFY(viewer);
        // Tab 0 is the contents and tab 1 the index.
        QCOMPARE(viewer->findChild<QTabWidget*>()->currentIndex(), 0);
        QCOMPARE(Help::ShownContext(), 1000);

        // Partial-key search: opens on the index with nothing typed, then finds as one types.
        Help::WinHelp(nullptr, HelpFile, Help::HELP_PARTIALKEY, 0, QString());
        QCOMPARE(Help::Viewer(), viewer);
        QCOMPARE(viewer->findChild<QTabWidget*>()->currentIndex(), 1);
        auto* key = viewer->findChild<QLineEdit*>();
        QCOMPARE(key->text(), QString());
        // Three capitals are enough to make the lower-case keyword current, so the search ignores
        // case and matches beginnings.
        QTest::keyClicks(key, QStringLiteral("PUR"));
        const auto lists = viewer->findChildren<QListWidget*>();
        // The keyword list is taken as the last list widget found, so this depends on the order of
        // the viewer's children.
        QListWidget* keywords = lists.last();
        QVERIFY(keywords->currentItem());
        QCOMPARE(keywords->currentItem()->text(), QStringLiteral("purge"));
        QTest::keyClick(keywords, Qt::Key_Return);
        QCOMPARE(Help::ShownContext(), 7601);

        // The contents command opens the same viewer on its contents.
        Help::WinHelp(nullptr, HelpFile, Help::HELP_CONTENTS);
        QCOMPARE(Help::Viewer(), viewer);
        QCOMPARE(viewer->findChild<QTabWidget*>()->currentIndex(), 0);

        Help::WinHelp(nullptr, HelpFile, Help::HELP_QUIT);
        QCoreApplication::processEvents();
        QVERIFY(!Help::Viewer());
    }

    void damagedOrMissingFileShowsInTheViewer()
    {
        QTemporaryDir dir;
        // WinHelp turns an unreadable file into text in the viewer, with context 0 for no topic,
        // whereas ReadHelpFile throws to its caller.
        Help::WinHelp(nullptr, dir.filePath(QStringLiteral("missing.hlp")), Help::HELP_FINDER);
        QVERIFY(Help::Viewer());
        QCOMPARE(Help::ShownContext(), 0);
        QVERIFY(Help::Viewer()->findChild<QTextBrowser*>()->toPlainText().contains(
            QStringLiteral("could not be opened")));
        QVERIFY_THROWS_EXCEPTION(Error, Help::ReadHelpFile(dir.filePath(QStringLiteral("x"))));
        QVERIFY_THROWS_EXCEPTION(Error, Help::WinHelp(nullptr, HelpFile, 99));
    }

    // Qt blocks every window but a modal one's own: help asked for over a modal window stands
    // on it, and alone again when it closes.
    void viewerStandsOnAModalWindow()
    {
        QWidget modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        Help::WinHelp(nullptr, HelpFile, Help::HELP_CONTEXT, 7500);
        QCOMPARE(Help::Viewer()->parentWidget(), &modal);
        QCOMPARE(Help::ShownContext(), 7500);
        // No events are processed after this, so the viewer must be detached while the window
        // hides. A change of parent hides a widget in Qt, which is why visibility is checked too.
        modal.hide();
        QVERIFY(Help::Viewer());
        QVERIFY(!Help::Viewer()->parentWidget());
        QVERIFY(Help::Viewer()->isVisible());
    }

    void recordingBackend()
    {
        QWidget parent;
        Help::StartRecording();
        Help::WinHelp(&parent, HelpFile, Help::HELP_CONTEXT, 2503);
        // The calls are copied before recording stops. No viewer appears, so a recorded call
        // replaces the display.
        const QList<Help::Call> calls = Help::Recorded();
        Help::StopRecording();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].command, int(Help::HELP_CONTEXT));
        QCOMPARE(calls[0].context, 2503);
        QCOMPARE(calls[0].parent.data(), &parent);
        QVERIFY(!Help::Viewer());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
