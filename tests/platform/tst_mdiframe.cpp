/*
 * Checks how an MDI frame and its child forms share activation, menus, shortcuts, the window list
 * and closing. The forms Child and Frame write their event handler calls to one shared log, and
 * the tests compare its order with the expected one. Most of the setup is in open(), which shows a
 * frame with children A and B and leaves B active; cleanup() deletes the forms after each test.
 * Where a result may arrive through the event loop, the tests process events before they look.
 */
#include "platform/mdiframe.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {

// Shared by all forms, so it shows the order of events across them. open() empties it, and a test
// empties it again when only later events matter.
QStringList gLog;

// A child form with one menu and one command. With askNo set it refuses to close when asked.
class Child : public Form {
public:
    Child(const QString& name, QString shortcut, bool askNo = false)
        : Form(name, Kind::MdiChild), mShortcut(std::move(shortcut)), mAskNo(askNo)
    {
    }
    QMenu* file = nullptr;
    QAction* command = nullptr;
    int fired = 0;
    // Stays -1 until Form_QueryUnload runs, then holds the mode it was given.
    int queryMode = -1;

protected:
    void Form_Load() override
    {
        SetCaption(name());
        // The name is part of the title, as in "&File A", so a test can tell whose menus stand in
        // the frame's bar.
        file = menuBar()->addMenu(QStringLiteral("&File ") + name());
        command = file->addAction(QStringLiteral("Command"));
        command->setShortcut(QKeySequence(mShortcut));
        connect(command, &QAction::triggered, this, [this] { ++fired; });
    }
    void Form_Activate() override { gLog << name() + QStringLiteral(" Activate"); }
    void Form_Deactivate() override { gLog << name() + QStringLiteral(" Deactivate"); }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        queryMode = mode;
        gLog << name() + QStringLiteral(" QueryUnload");
        // A nonzero cancel refuses the unload. The mode and the log entry are written first, so a
        // refusal is recorded too.
        if (mAskNo)
            cancel = 1;
    }
    void Form_Unload(int&) override { gLog << name() + QStringLiteral(" Unload"); }

private:
    QString mShortcut;
    bool mAskNo;
};

class Frame : public MdiFrame {
public:
    Frame() : MdiFrame(QStringLiteral("frmFrame")) {}
    QAction* exit = nullptr;
    int exits = 0;

protected:
    void Form_Load() override
    {
        QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
        exit = file->addAction(QStringLiteral("E&xit"));
        exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
        connect(exit, &QAction::triggered, this, [this] { ++exits; });
        QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
        window->addAction(QStringLiteral("&Cascade"));
        // The menu already holds "&Cascade", so the list of children has to be added after the
        // frame's own entry.
        SetWindowListMenu(window);
    }
    void Form_QueryUnload(int&, int) override { gLog << QStringLiteral("frame QueryUnload"); }
    void Form_Unload(int&) override { gLog << QStringLiteral("frame Unload"); }
};

// Titles come in bar order and keep their & marks, so expected values must contain them.
QStringList menuTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    return titles;
}

} // namespace

class TestMdiFrame : public QObject {
    Q_OBJECT

    Frame* frame = nullptr;
    Child* a = nullptr;
    Child* b = nullptr;

    // Builds the starting state for a test. The frame must be the active window before the
    // children open, since activation and shortcuts depend on it. B is shown last and so ends up
    // active, and both children get Ctrl+P on purpose, to make their shortcuts compete.
    void open(bool bSaysNo = false)
    {
        gLog.clear();
        frame = new Frame;
        frame->Load();
        frame->resize(800, 600);
        frame->show();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        a = new Child(QStringLiteral("A"), QStringLiteral("Ctrl+P"));
        b = new Child(QStringLiteral("B"), QStringLiteral("Ctrl+P"), bSaysNo);
        a->Show();
        b->Show();
        QCoreApplication::processEvents();
    }

private slots:
    void cleanup()
    {
        // Children are deleted first and the frame is skipped, so that it is deleted exactly once,
        // after the loop.
        for (Form* f : Forms::Loaded())
            if (f != frame)
                delete f;
        delete frame;
        frame = nullptr;
    }

    void activationOnlyBetweenChildren()
    {
        open();
        QCOMPARE(frame->ActiveForm(), b);
        // A is activated when it is shown, then gives way as B is shown.
        QCOMPARE(gLog, QStringList({"A Activate", "A Deactivate", "B Activate"}));
        gLog.clear();

        // A modal box over the frame takes activation away from the area, not from the child.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"),
                        QMessageBox::Ok, frame);
        box.exec();
        QCoreApplication::processEvents();
        QCOMPARE(gLog, QStringList());
        QCOMPARE(frame->ActiveForm(), b);

        frame->mdiArea()->setActiveSubWindow(a->subWindow());
        // Read without processing events: the handlers must have run by the time
        // setActiveSubWindow returns, the old child's Deactivate first.
        QCOMPARE(gLog, QStringList({"B Deactivate", "A Activate"}));
    }

    // The active child hidden (a save that closes its window) and shown again is active again.
    void hiddenChildShownAgain()
    {
        open();
        gLog.clear();
        b->Hide();
        // A does not take over when B is hidden, so the log has no entry for A.
        QCOMPARE(frame->ActiveForm(), nullptr);
        b->Show();
        QCOMPARE(frame->ActiveForm(), b);
        QCOMPARE(gLog, QStringList({"B Deactivate", "B Activate"}));
    }

    void activeChildMenusStandInTheFrame()
    {
        open();
        QCOMPARE(menuTitles(frame->menuBar()), QStringList({"&File B"}));
        // The child's own bar stays hidden while its menus stand in the frame, or they would
        // appear twice.
        QVERIFY(!b->menuWidget()->isVisible());
        frame->mdiArea()->setActiveSubWindow(a->subWindow());
        QCOMPARE(menuTitles(frame->menuBar()), QStringList({"&File A"}));
        // A child's added menu shows while it is active.
        a->menuBar()->addMenu(QStringLiteral("&Help A"));
        QCoreApplication::processEvents();
        QCOMPARE(menuTitles(frame->menuBar()), QStringList({"&File A", "&Help A"}));

        b->Unload();
        a->Unload();
        QCoreApplication::processEvents();
        QCOMPARE(frame->ActiveForm(), nullptr);
        // The frame's own menus come back only when no child is left.
        QCOMPARE(menuTitles(frame->menuBar()), QStringList({"&File", "&Window"}));
    }

    void onlyTheActiveChildsShortcutsAct()
    {
        open();
        // The key goes to the widget with the focus, as real typing would, or to the frame when
        // nothing has it.
        QTest::keyClick(frame->focusWidget() ? frame->focusWidget() : frame, Qt::Key_P,
                        Qt::ControlModifier);
        // Were both Ctrl+P actions live, Qt would find the shortcut ambiguous and trigger neither,
        // so a count of 1 shows that A's was out of play.
        QCOMPARE(b->fired, 1);
        QCOMPARE(a->fired, 0);
        frame->mdiArea()->setActiveSubWindow(a->subWindow());
        QTest::keyClick(frame->focusWidget() ? frame->focusWidget() : frame, Qt::Key_P,
                        Qt::ControlModifier);
        QCOMPARE(a->fired, 1);
        QCOMPARE(b->fired, 1);
        // The frame's own Ctrl+Q is dead while a child's menus stand in.
        QTest::keyClick(frame->focusWidget() ? frame->focusWidget() : frame, Qt::Key_Q,
                        Qt::ControlModifier);
        QCOMPARE(frame->exits, 0);
        b->Unload();
        a->Unload();
        QCoreApplication::processEvents();
        // With the children gone the same key works again, taking exits from 0 to 1.
        QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(frame->exits, 1);
    }

    void windowListNamesTheChildren()
    {
        open();
        // Both children are closed and one new A is opened, so the list has exactly one known
        // entry.
        b->Unload();
        a->Unload();
        QCoreApplication::processEvents();
        a = new Child(QStringLiteral("A"), QStringLiteral("Ctrl+P"));
        a->Show();
        QCoreApplication::processEvents();
        frame->mdiArea()->setActiveSubWindow(nullptr);
        // With a child open its menus stand in; the frame's Window menu lists children.
        QMenu* window = nullptr;
        // The menu is searched for among the frame's descendants because it is not in the bar
        // while a child's menus stand in.
        for (QMenu* m : frame->findChildren<QMenu*>())
            if (m->title() == QLatin1String("&Window"))
                window = m;
        QVERIFY(window);
        // The list is brought up to date when the menu is about to show, so the signal is sent by
        // hand instead of opening a popup.
        emit window->aboutToShow();
        QStringList items;
        for (QAction* act : window->actions())
            items << act->text();
        // The empty text is the separator before the list, and "&1 A" is the child's number and
        // its caption.
        QCOMPARE(items, QStringList({"&Cascade", "", "&1 A"}));
    }

    void closeAsksEveryoneBeforeAnyUnloads()
    {
        open(true);
        QVERIFY(!frame->Unload(vbFormControlMenu));
        // The filter matches both "QueryUnload" and "Unload" entries, so three queries and nothing
        // else prove that B's refusal came before any form unloaded.
        QCOMPARE(gLog.filter("Unload"),
                 QStringList({"frame QueryUnload", "A QueryUnload", "B QueryUnload"}));
        // The frame was closed with vbFormControlMenu, but its children are told that the MDI form
        // is closing.
        QCOMPARE(a->queryMode, int(vbFormMDIForm));
        QVERIFY(a->isLoaded() && b->isLoaded() && frame->isLoaded());
    }

    void closeUnloadsChildrenThenTheFrame()
    {
        open();
        QVERIFY(frame->Unload(vbAppWindows));
        // Unlike the control menu mode, vbAppWindows reaches the children unchanged.
        QCOMPARE(a->queryMode, int(vbAppWindows));
        // The log is cut at the frame's query to drop the activations from open(). All queries
        // come first, then the children unload, and the frame goes last.
        QCOMPARE(gLog.mid(gLog.indexOf("frame QueryUnload")),
                 QStringList({"frame QueryUnload", "A QueryUnload", "B QueryUnload", "A Unload",
                              "B Unload", "frame Unload"}));
    }

    void arrangeTiles()
    {
        open();
        // Horizontal tiles take the full width and differ in y; vertical ones take the full height
        // and differ in x.
        frame->Arrange(vbTileHorizontal);
        QCOMPARE(a->subWindow()->width(), frame->mdiArea()->viewport()->width());
        QVERIFY(a->subWindow()->y() != b->subWindow()->y());
        frame->Arrange(vbTileVertical);
        QCOMPARE(a->subWindow()->height(), frame->mdiArea()->viewport()->height());
        QVERIFY(a->subWindow()->x() != b->subWindow()->x());
    }
};

QTEST_MAIN(TestMdiFrame)
#include "tst_mdiframe.moc"
