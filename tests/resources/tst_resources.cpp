// The texts the program ships: the licence agreement beside the program, the tips inside it.
#include "core/addresses.h"

#include <QFile>
#include <QtTest>

namespace {
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
} // namespace

class tst_Resources : public QObject {
    Q_OBJECT
private slots:
    void licenceBesideProgram();
    void tips();
};

void tst_Resources::licenceBesideProgram()
{
    const QByteArray text = bytesOf(QStringLiteral(PVX_APP_DIR "/license.txt"));
    QVERIFY(text.startsWith("Pennivox License Agreement\n"));
    for (char c : text)
        QVERIFY2(c == '\n' || (c >= ' ' && c <= '~'), "the licence is plain ASCII");
    QVERIFY(text.contains("VORN"));
    QVERIFY(text.contains(addresses::SupportEmail.toLatin1()));
}

void tst_Resources::tips()
{
    const QByteArray bytes = bytesOf(QStringLiteral(":/tips/tips.txt"));
    QVERIFY(!bytes.isEmpty());
    QStringList tips = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QCOMPARE(tips.takeLast(), QString()); // the last line ends too
    QCOMPARE(tips.size(), 35);
    for (const QString& tip : tips)
        QVERIFY2(!tip.trimmed().isEmpty() && !tip.contains(QLatin1Char('\r')), qPrintable(tip));
    QVERIFY(tips.at(0).startsWith("To send e-mail to VORN, "));
    // Two blanks stand where a sentence ends without its full stop.
    QVERIFY(tips.at(0).contains("'About Pennivox'  Click on the 'E-mail VORN' button"));
    QVERIFY(tips.at(1).contains("'About Pennivox'  Click on the 'VORN Web Page' button"));
    QVERIFY(tips.at(3).contains("'About Pennivox'  Click the 'License' button"));
    QCOMPARE(tips.at(4), QString("A rebate check in the mailbox is the best kind of junk mail."));
    QCOMPARE(tips.at(8),
             QString("Pressing 't' while in a date field will insert the current date."));
    QCOMPARE(tips.at(34), "You can write to us at " + addresses::SupportEmail + " or " +
                              addresses::PostalAddress +
                              ". We'd love to hear your suggestions for future versions of "
                              "Pennivox");
}

QTEST_GUILESS_MAIN(tst_Resources)
#include "tst_resources.moc"
