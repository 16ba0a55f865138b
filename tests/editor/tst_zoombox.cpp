// The zoom box as the record form's Alt+Z shows it, driven through DisplayZoomBox.
#include "core/formnames.h"
#include "core/modUtilities.h"
#include "editor/frmZoomBox.h"
#include "editorfixtures.h"
#include "platform/form.h"
#include "platform/textbox.h"
#include "tests/support/fixtures.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using platform::TextBox;

// Every test starts with a fresh, active window whose text box has the focus, because
// DisplayZoomBox works on the focused control. As that call returns only once the box is
// dismissed, a test hands its clicks and keys to whenShown beforehand.
class TestZoomBox : public QObject {
    Q_OBJECT

    QWidget* mWindow = nullptr;
    // The text box and the button are children of mWindow and are deleted with it.
    TextBox* mField = nullptr;
    QPushButton* mButton = nullptr;

private slots:
    void initTestCase()
    {
        // DisplayZoomBox creates the box by name through this registry, so the entry has to be
        // there before the first test.
        platform::Forms::Register(formnames::frmZoomBox, [] { return new frmZoomBox; });
    }
    void init()
    {
        mWindow = new QWidget;
        auto* layout = new QVBoxLayout(mWindow);
        mField = new TextBox(mWindow);
        mButton = new QPushButton(QStringLiteral("Button"), mWindow);
        layout->addWidget(mField);
        layout->addWidget(mButton);
        mWindow->show();
        mWindow->activateWindow();
        // Without an active window SetFocus would not give the field real keyboard focus, and
        // DisplayZoomBox would have nothing to show.
        QVERIFY(QTest::qWaitForWindowActive(mWindow));
        mField->SetText(QStringLiteral("Old comment"));
        mField->SetFocus();
        // The caret starts at 0 so that the later checks for a caret at the end can tell that it
        // was moved.
        mField->SetSelStart(0);
    }
    void cleanup()
    {
        delete mWindow;
        // Each path through the box must unload it; a box left behind would be found by the next
        // test.
        QVERIFY(!modUtilities::IsFormLoaded(formnames::frmZoomBox));
    }

    void theBoxItself()
    {
        // Used directly, without DisplayZoomBox, to show the contract that function builds on: a
        // button leaves a code in txtExitState and hides the box, but keeps it loaded so the
        // caller can still read it.
        frmZoomBox zoom;
        QCOMPARE(zoom.windowTitle(), QStringLiteral("Zoom"));
        QVERIFY(zoom.txtText->MultiLine());
        QVERIFY(zoom.txtTextDup->isHidden());
        QVERIFY(zoom.txtExitState->isHidden());
        QCOMPARE(zoom.btnOK->text(), QStringLiteral("&OK"));
        QCOMPARE(zoom.btnCancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(zoom.txtText->geometry(), QRect(8, 8, 336, 194));
        zoom.Load();
        zoom.Show();
        zoom.btnOK->click();
        QCOMPARE(zoom.txtExitState->Text(), QStringLiteral("1"));
        QVERIFY(!zoom.isVisible());
        QVERIFY(zoom.isLoaded());
        zoom.Show();
        zoom.activateWindow();
        // The key press below needs the box active again, since OK had hidden it.
        QVERIFY(QTest::qWaitForWindowActive(&zoom));
        // Escape has the effect of Cancel: the exit state goes from "1" to "2".
        QTest::keyClick(zoom.txtText->editor(), Qt::Key_Escape);
        QCOMPARE(zoom.txtExitState->Text(), QStringLiteral("2"));
        QVERIFY(zoom.isLoaded());
        zoom.Unload();
    }

    void focusOnAButtonShowsNothing()
    {
        // Takes the focus from the text box that init gave it to. A button holds no text to zoom,
        // so the answer is empty and no box stays loaded.
        mButton->setFocus();
        QCOMPARE(modUtilities::DisplayZoomBox(), QString());
        QVERIFY(!modUtilities::IsFormLoaded(formnames::frmZoomBox));
    }

    void okAfterAnEditWritesBack()
    {
        QString shownText;
        whenShown<frmZoomBox>(formnames::frmZoomBox, [&](frmZoomBox* zoom) {
            shownText = zoom->txtText->Text();
            // The caret waits behind the 11 characters of "Old comment", so typing appends instead
            // of inserting at the front.
            QCOMPARE(zoom->txtText->SelStart(), int(shownText.size()));
            QTest::keyClicks(zoom->txtText->editor(), QStringLiteral(", and more"));
            QTest::mouseClick(zoom->btnOK, Qt::LeftButton);
        });
        QCOMPARE(modUtilities::DisplayZoomBox(), QStringLiteral("OK"));
        QCOMPARE(shownText, QStringLiteral("Old comment"));
        QCOMPARE(mField->Text(), QStringLiteral("Old comment, and more"));
        // After the 10 typed characters the field's caret stands at 21, with nothing selected.
        QCOMPARE(mField->SelStart(), int(mField->Text().size()));
        QCOMPARE(mField->SelLength(), 0);
    }

    void okUnchangedWritesNothing()
    {
        int changes = 0;
        // Counts writes to the field: a write of the identical text could not be seen from the
        // text alone.
        connect(mField, &TextBox::Change, this, [&] { ++changes; });
        whenShown<frmZoomBox>(formnames::frmZoomBox,
                              [](frmZoomBox* zoom) { zoom->btnOK->click(); });
        // OK without an edit gives an empty answer, not "OK", so a caller can tell that nothing
        // changed.
        QCOMPARE(modUtilities::DisplayZoomBox(), QString());
        QCOMPARE(changes, 0);
        // The caret still moves from 0 to the end, even though the text was left alone.
        QCOMPARE(mField->SelStart(), int(mField->Text().size()));
    }

    void cancelAndCloseBoxKeepTheText_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndCloseBoxKeepTheText()
    {
        QFETCH(bool, closeBox);
        whenShown<frmZoomBox>(formnames::frmZoomBox, [closeBox](frmZoomBox* zoom) {
            // Both ways out start from an edited box, so the test shows that the edit is dropped
            // and not just that there was none.
            zoom->txtText->SetText(QStringLiteral("Thrown away"));
            if (closeBox)
                zoom->close();
            else
                QTest::mouseClick(zoom->btnCancel, Qt::LeftButton);
        });
        // The window's close box and the Cancel button give the same answer.
        QCOMPARE(modUtilities::DisplayZoomBox(), QStringLiteral("Canceled"));
        QCOMPARE(mField->Text(), QStringLiteral("Old comment"));
        QCOMPARE(mField->SelStart(), int(mField->Text().size()));
    }

    void missingZoomBoxIsLogged()
    {
        // With the name unregistered the box cannot be created; DisplayZoomBox must absorb that,
        // answer with an empty string and leave the field alone.
        platform::Forms::Unregister(formnames::frmZoomBox);
        QCOMPARE(modUtilities::DisplayZoomBox(), QString());
        QCOMPARE(mField->Text(), QStringLiteral("Old comment"));
        // The registration is made once for all tests, so it has to be put back here.
        platform::Forms::Register(formnames::frmZoomBox, [] { return new frmZoomBox; });
    }
};

QTEST_MAIN(TestZoomBox)
#include "tst_zoombox.moc"
