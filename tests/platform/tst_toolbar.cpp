/*
 * Checks the toolbar both through the button objects that Buttons() hands out and through the Qt
 * widgets, actions and signals behind them. Each test builds its own Toolbar, adds buttons,
 * changes one side and reads the other, so a setter that failed to reach the widget would show up.
 * The tests that send mouse events or accessible actions show the bar first and gather the keys
 * from ButtonClick in a local list. No state passes from one test to the next.
 */
#include "platform/errors.h"
#include "platform/imagelist.h"
#include "platform/toolbar.h"

#include <QAccessible>
#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace platform;

class TestToolbar : public QObject {
    Q_OBJECT

    static QPixmap filled(QColor colour)
    {
        // One solid colour means that a single pixel tells which list a picture came from. The 32
        // by 32 size is also the icon size the bar is expected to take over.
        QPixmap p(32, 32);
        p.fill(colour);
        return p;
    }

private slots:
    void buttonsByIndexAndKey()
    {
        Toolbar bar;
        bar.AddButton(QStringLiteral("Exit"), QStringLiteral("Exit it"));
        // The separator takes up an index like a button, which is why Save is number 3 although it
        // is only the second button with a key.
        bar.AddButton(QString(), QString(), tbrSeparator);
        bar.AddButton(QStringLiteral("Save"), QStringLiteral("Save it"));
        QCOMPARE(bar.ButtonCount(), 3);
        QCOMPARE(bar.Buttons(3).Key(), QStringLiteral("Save"));
        QCOMPARE(bar.Buttons(QStringLiteral("Save")).Index(), 3);
        QCOMPARE(bar.Buttons(2).Style(), int(tbrSeparator));
        QCOMPARE(bar.Buttons(1).ToolTipText(), QStringLiteral("Exit it"));
        // The change is made through the key and read back through the index, so both lookups must
        // reach the same button.
        bar.Buttons(QStringLiteral("Save")).SetEnabled(false);
        QVERIFY(!bar.Buttons(3).Enabled());
        bar.Buttons(3).SetToolTipText(QStringLiteral("Other"));
        QCOMPARE(bar.buttonWidget(3)->toolTip(), QStringLiteral("Other"));
    }

    void missingButtonsRaise_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("number");
        QTest::newRow("index 0") << 0 << QString() << platform::errors::IndexOutOfBounds.number;
        // An index of 0 or more is looked up as a number. The rows with -1 go by key instead.
        QTest::newRow("index past the end")
            << 3 << QString() << platform::errors::IndexOutOfBounds.number;
        QTest::newRow("unknown key")
            << -1 << QStringLiteral("Nope") << platform::errors::ElementNotFound.number;
        QTest::newRow("key in other case")
            << -1 << QStringLiteral("exit") << platform::errors::ElementNotFound.number;
        // The separator is added with an empty key, yet a search for the empty key must not find
        // it.
        QTest::newRow("empty key of a separator")
            << -1 << QString() << platform::errors::ElementNotFound.number;
    }
    void missingButtonsRaise()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(int, number);
        Toolbar bar;
        // With two buttons the valid indexes are 1 and 2, so 0 and 3 lie just outside. The key
        // differs from the "exit" row only in case, which must be enough to miss it.
        bar.AddButton(QStringLiteral("Exit"), QString());
        bar.AddButton(QString(), QString(), tbrSeparator);
        try {
            if (index >= 0)
                bar.Buttons(index);
            else
                bar.Buttons(key);
            // Reached only when the lookup raised nothing. QFAIL records a failure instead of
            // throwing an Error, so the handler below cannot mistake it for the expected one.
            QFAIL("no error");
        } catch (const Error& e) {
            QCOMPARE(e.number(), number);
        }
    }

    void normalAndHotImages()
    {
        // The bar is given pointers to these lists. Declared before it, they are destroyed after
        // it.
        ImageList grey, colour;
        grey.add(QStringLiteral("Exit"), filled(Qt::gray));
        colour.add(QStringLiteral("Exit"), filled(Qt::red));
        Toolbar bar;
        // The button is added before either list is attached, and its picture is chosen by key
        // only after both are, so the reference must stay good across those calls.
        ToolbarButton& exit = bar.AddButton(QStringLiteral("Exit"), QString());
        bar.SetImageList(&grey);
        bar.SetHotImageList(&colour);
        exit.SetImage(QStringLiteral("Exit"));
        // One icon carries both pictures: the normal list supplies the Normal mode and the hot
        // list the Active mode.
        const QIcon icon = exit.action()->icon();
        QCOMPARE(icon.pixmap(32, QIcon::Normal).toImage().pixelColor(5, 5), QColor(Qt::gray));
        QCOMPARE(icon.pixmap(32, QIcon::Active).toImage().pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(bar.iconSize(), QSize(32, 32));
        // Detaching the lists leaves the buttons without pictures.
        bar.SetHotImageList(nullptr);
        // The icon is checked only once both lists are gone.
        bar.SetImageList(nullptr);
        QVERIFY(exit.action()->icon().isNull());
    }

    void captionsShowUnderThePicture()
    {
        Toolbar bar;
        ToolbarButton& exit = bar.AddButton(QStringLiteral("Exit"), QStringLiteral("Tip"));
        // A separator takes no caption: the "x" is dropped, so the caption reads back empty and
        // the bar stays in its icon-only style.
        bar.AddButton(QString(), QString(), tbrSeparator).SetCaption(QStringLiteral("x"));
        QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonIconOnly);
        // A caption on one button switches the style of the whole bar, and clearing the only
        // caption switches it back. The tool tip keeps its own text, while the accessible name
        // prefers the caption.
        exit.SetCaption(QStringLiteral("Exit"));
        QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(bar.Buttons(2).Caption(), QString());
        QCOMPARE(exit.ToolTipText(), QStringLiteral("Tip"));
        QCOMPARE(bar.buttonWidget(1)->accessibleName(), QStringLiteral("Exit"));
        exit.SetCaption(QString());
        QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonIconOnly);
        // Without a caption the tool tip names the button.
        QCOMPARE(bar.buttonWidget(1)->accessibleName(), QStringLiteral("Tip"));
    }

    void clickAndMouseUp()
    {
        Toolbar bar;
        bar.AddButton(QStringLiteral("Exit"), QString());
        bar.AddButton(QStringLiteral("Help"), QString());
        bar.show();
        QStringList clicks;
        connect(&bar, &Toolbar::ButtonClick, this, [&](ToolbarButton* b) { clicks << b->Key(); });
        QSignalSpy ups(&bar, &Toolbar::MouseUp);
        QWidget* help = bar.buttonWidget(2);
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(clicks, QStringList({"Help"}));
        // A release without a press before it reports MouseUp but must not count as a click, so
        // the click list stays at one entry.
        QTest::mouseRelease(help, Qt::RightButton, Qt::ShiftModifier, QPoint(3, 4));
        QTest::mouseRelease(help, Qt::MiddleButton);
        QCOMPARE(clicks.size(), 1);
        // The count is two, not three: the left click on Help above reported no MouseUp.
        QCOMPARE(ups.count(), 2);
        QCOMPARE(ups.at(0).at(0).toInt(), int(vbRightButton));
        // The second argument holds the modifier keys, and Shift alone reads as 1.
        QCOMPARE(ups.at(0).at(1).toInt(), 1);
        QCOMPARE(ups.at(1).at(0).toInt(), int(vbMiddleButton));
    }

    // Every way of pressing a group button runs its click once, and the group shows one pressed;
    // a value set from code clicks nothing.
    void groupButtonsPressedEveryWay()
    {
        Toolbar bar;
        bar.AddButton(QStringLiteral("Large"), QStringLiteral("Large Icons"), tbrButtonGroup);
        bar.AddButton(QStringLiteral("Small"), QStringLiteral("Small Icons"), tbrButtonGroup);
        bar.show();
        QStringList clicks;
        connect(&bar, &Toolbar::ButtonClick, this, [&](ToolbarButton* b) { clicks << b->Key(); });
        // The keys of the buttons shown pressed, and of their actions checked.
        const auto pressed = [&] {
            QStringList keys;
            for (int i = 1; i <= 2; ++i) {
                // The widget and the button object are asked separately. If they disagreed, a key
                // would appear without its "shown" partner, or the other way round.
                if (qobject_cast<QToolButton*>(bar.buttonWidget(i))->isChecked())
                    keys << QStringLiteral("shown ") + bar.Buttons(i).Key();
                if (bar.Buttons(i).Value())
                    keys << bar.Buttons(i).Key();
            }
            return keys;
        };
        // Runs the named action on the widget's accessible interface, the way assistive software
        // presses a button, with no mouse event involved.
        const auto accessibly = [&](int index, const QString& action) {
            QAccessible::queryAccessibleInterface(bar.buttonWidget(index))
                ->actionInterface()
                ->doAction(action);
        };
        // Set from code, so Large shows as pressed but leaves no entry in the click list checked
        // further down.
        bar.Buttons(1).SetValue(true);
        QCOMPARE(pressed(), QStringList({"shown Large", "Large"}));
        QTest::mouseClick(bar.buttonWidget(2), Qt::LeftButton);
        QCOMPARE(pressed(), QStringList({"shown Small", "Small"}));
        accessibly(1, QAccessibleActionInterface::toggleAction());
        QCOMPARE(pressed(), QStringList({"shown Large", "Large"}));
        // Toggling the pressed button presses it again: it stays pressed.
        accessibly(1, QAccessibleActionInterface::toggleAction());
        QCOMPARE(pressed(), QStringList({"shown Large", "Large"}));
        accessibly(2, QAccessibleActionInterface::pressAction());
        QCOMPARE(pressed(), QStringList({"shown Small", "Small"}));
        // One entry for each press in order: the mouse on Small, the toggle to Large, the repeated
        // toggle on Large and the press on Small.
        QCOMPARE(clicks, QStringList({"Small", "Large", "Large", "Small"}));
        bar.Buttons(1).SetValue(true);
        QCOMPARE(clicks.size(), 4);
    }
};

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
