/*
 * Checks the status bar's clock and text panels, and the scope object that marks a long step as
 * busy. The status line's text and the mouse pointer are application-wide state, so the slots set
 * the text they start from and check what is left afterwards. A bar linked by ShowStatusLine shows
 * the shared text in one panel; BusyScope writes to the same text unless it is given a sink.
 */
#include "platform/runtime.h"
#include "platform/statusbar.h"
#include "platform/statusline.h"
#include "tests/support/fixtures.h"

#include <QLabel>
#include <QTest>
#include <stdexcept>

using namespace platform;

class TestStatusBar : public QObject {
    Q_OBJECT
private slots:
    void panelsKeepTheClockAndTheStatusLine()
    {
        testsupport::FixedClock clock(QDateTime(QDate(2026, 3, 4), QTime(15, 7, 9)));
        // Cleared first, because a kept text takes precedence over the panel's own, as the second
        // bar below shows. With an empty line, the panel's "Status..." becomes the shared text.
        StatusLine::Set(QString());
        {
            StatusBar bar;
            bar.AddPanel(sbrDate, 1440);
            bar.AddPanel(sbrTime, 1440);
            StatusPanel& line = bar.AddPanel(sbrText, 1440, true);
            line.SetText(QStringLiteral("Status..."));
            // Panels are numbered from 1, so 3 is the text panel added last.
            bar.ShowStatusLine(3);
            bar.show();
            QCOMPARE(bar.Panels(1).Text(), QStringLiteral("3/4/2026"));
            QCOMPARE(bar.Panels(2).Text(), QStringLiteral("3:07 PM"));
            QCOMPARE(StatusLine::Text(), QStringLiteral("Status..."));
            // Widths are given in twips: 1440 make an inch, which is 96 pixels at 96 dots per
            // inch.
            QVERIFY(bar.Panels(1).label()->minimumWidth() >= 96);

            // One minute past midnight tests both the new date and the twelve-hour clock, where
            // hour 0 is written as 12.
            clock.set(QDateTime(QDate(2026, 3, 5), QTime(0, 1)));
            bar.refreshClock();
            QCOMPARE(bar.Panels(1).Text(), QStringLiteral("3/5/2026"));
            QCOMPARE(bar.Panels(2).Text(), QStringLiteral("12:01 AM"));

            StatusLine::Set(QStringLiteral("Loading records..."));
            QCOMPARE(line.Text(), QStringLiteral("Loading records..."));
        }
        // A text written after the bar has gone is kept for the next one.
        StatusLine::Set(QStringLiteral("Ready..."));
        StatusBar again;
        again.AddPanel(sbrText, 1440).SetText(QStringLiteral("Status..."));
        again.ShowStatusLine(1);
        QCOMPARE(again.Panels(1).Text(), QStringLiteral("Ready..."));
    }

    // A long step shows the hourglass and its text, and ends with "Ready..." however it ends.
    void busyScopeEndsOnEveryPath()
    {
        // One pass leaves the scope normally and one by an exception, and the checks after the try
        // block are the same for both.
        for (bool fails : {false, true}) {
            try {
                BusyScope busy(QStringLiteral("Deleting records..."));
                QCOMPARE(CurrentMousePointer(), MousePointer::Hourglass);
                QCOMPARE(StatusLine::Text(), QStringLiteral("Deleting records..."));
                if (fails)
                    throw std::runtime_error("failed");
            } catch (const std::runtime_error&) {
                QVERIFY(fails);
            }
            QCOMPARE(CurrentMousePointer(), MousePointer::Default);
            QCOMPARE(StatusLine::Text(), QStringLiteral("Ready..."));
        }
    }

    // A window's own label takes the texts in place of the status line; a kept text stays.
    void busyScopeWithItsOwnLabel()
    {
        StatusLine::Set(QStringLiteral("untouched"));
        QStringList label;
        // Collects each text in order, so a missing or extra one changes the list.
        const auto sink = [&label](const QString& text) { label << text; };
        {
            BusyScope busy(QStringLiteral("Saving..."), sink);
            QCOMPARE(CurrentMousePointer(), MousePointer::Hourglass);
        }
        {
            BusyScope busy(QStringLiteral("Preparing to save..."), sink);
            // Holds back the closing "Ready..." but not the pointer's reset: the list below ends
            // with "Preparing to save...", while the pointer is Default again.
            busy.KeepStatus();
        }
        QCOMPARE(label, QStringList({"Saving...", "Ready...", "Preparing to save..."}));
        QCOMPARE(CurrentMousePointer(), MousePointer::Default);
        QCOMPARE(StatusLine::Text(), QStringLiteral("untouched"));
    }
};

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
