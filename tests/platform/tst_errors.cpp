/*
 * Raises errors and describes exceptions, then compares the number, text and source that a handler
 * would read. The first test goes through Raise and catches the Error it throws. The second hands
 * ready-made exceptions straight to NumberOf and Describe, which also accept standard exceptions.
 */
#include "platform/errors.h"

#include <QTest>
#include <new>
#include <stdexcept>

using namespace platform;

class tst_Errors : public QObject {
    Q_OBJECT
private slots:
    void raisedWithTheirTextOrTheirOwn()
    {
        try {
            Raise(errors::ObjectRequired, QStringLiteral("clsRebate"));
            QFAIL("nothing raised");
        } catch (const Error& e) {
            QCOMPARE(e.number(), 424);
            QCOMPARE(e.description(), QStringLiteral("Object required"));
            QCOMPARE(e.source(), QStringLiteral("clsRebate"));
        }
        try {
            // A text passed in replaces the error's own, and what() gives the same text as UTF-8.
            Raise(errors::PathFileAccess, QString(), QStringLiteral("Disk full"));
            QFAIL("nothing raised");
        } catch (const Error& e) {
            QCOMPARE(e.number(), 75);
            QCOMPARE(e.description(), QStringLiteral("Disk full"));
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Disk full"));
        }
    }

    // What a handler reports of a failure that is no error of ours.
    void describedWhateverFailed()
    {
        const Error own(errors::NoCurrentRecord);
        QCOMPARE(NumberOf(own), 3021);
        QCOMPARE(Describe(own), QStringLiteral("No current record."));
        const std::bad_alloc memory;
        // bad_alloc has a number and text of its own, while another standard exception gets number
        // 0 and keeps its what() text.
        QCOMPARE(NumberOf(memory), 7);
        QCOMPARE(Describe(memory), QStringLiteral("Out of memory"));
        const std::runtime_error other("something else");
        QCOMPARE(NumberOf(other), 0);
        QCOMPARE(Describe(other), QStringLiteral("something else"));
    }
};

QTEST_GUILESS_MAIN(tst_Errors)
#include "tst_errors.moc"
