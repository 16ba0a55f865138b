/*
 * Checks how tabs are found and selected, and when Click is raised. Items are numbered from 1,
 * whereas the underlying QTabBar counts from 0, and the slots use both. Selections made by code go
 * straight through; those made on the tab bar first pass the check set with SetUserChoiceCheck, if
 * there is one.
 */
#include "platform/tabstrip.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

using platform::TabStrip;

class tst_TabStrip : public QObject {
    Q_OBJECT
private slots:
    void tabsByIndexAndKey();
    void everySelectionRunsClickOnce();
    void aRefusedChoiceKeepsTheTab();
};

void tst_TabStrip::tabsByIndexAndKey()
{
    TabStrip strip;
    QSignalSpy clicks(&strip, &TabStrip::Click);
    strip.Add("New", "New")->SetToolTipText("Create a new rebate record");
    strip.Add("Active Followups", "Active Followups");
    QCOMPARE(clicks.count(), 0); // building the strip is no tab change
    QCOMPARE(strip.Count(), 2);
    QCOMPARE(strip.Item(2)->Key(), QString("Active Followups"));
    QCOMPARE(strip.Item("New")->Index(), 1);
    QVERIFY(!strip.Item(3));
    // Keys have to match in full: "Followup" is just part of an existing key, so the result is
    // null, as for an index past the end.
    QVERIFY(!strip.Item("Followup"));
    // The first tab added becomes the selected one without a Click.
    QCOMPARE(strip.SelectedItem(), strip.Item(1));
    QCOMPARE(strip.tabBar()->tabToolTip(0), QString("Create a new rebate record"));
}

void tst_TabStrip::everySelectionRunsClickOnce()
{
    TabStrip strip;
    for (const char* caption : {"New", "Unsent", "Statistics"})
        strip.Add(caption, caption);
    // Attached after the tabs are added, so the counts start with the first deliberate selection.
    QSignalSpy clicks(&strip, &TabStrip::Click);

    strip.Item("Statistics")->SetSelected(true);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(strip.Item(3)->Selected());
    // From code the same tab again still runs the handler, as a click would.
    strip.SetSelectedItem(strip.Item(3));
    QCOMPARE(clicks.count(), 2);
    // The user's pick.
    strip.tabBar()->setCurrentIndex(1);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(strip.SelectedItem()->Caption(), QString("Unsent"));
}

void tst_TabStrip::aRefusedChoiceKeepsTheTab()
{
    TabStrip strip;
    for (const char* caption : {"Product Info", "Rebate Info", "Followup Info"})
        strip.Add(caption, caption);
    bool allow = false;
    int asked = 0;
    // The check reads allow by reference on each call, so the slot can change the answer later
    // without setting a new check.
    strip.SetUserChoiceCheck([&] {
        ++asked;
        return allow;
    });
    QSignalSpy clicks(&strip, &TabStrip::Click);

    // Bar index 2 is Item(3). The refusal has to put the bar back on the first tab without raising
    // Click for either move.
    strip.tabBar()->setCurrentIndex(2);
    QCOMPARE(asked, 1);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(strip.SelectedItem(), strip.Item(1));

    // Code selects without asking.
    strip.Item(3)->SetSelected(true);
    QCOMPARE(asked, 1);
    QCOMPARE(clicks.count(), 1);

    allow = true;
    strip.tabBar()->setCurrentIndex(1);
    QCOMPARE(asked, 2);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(strip.SelectedItem(), strip.Item(2));
}

QTEST_MAIN(tst_TabStrip)
#include "tst_tabstrip.moc"
