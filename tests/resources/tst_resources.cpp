// What the program ships: the licence agreement beside the program, the tips and the pictures
// of the record form, its aids and the dialogs inside it.
#include "core/addresses.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

namespace {
// An unreadable file gives the same empty array as an empty one, so callers have to check the
// content: the licence test expects a known first line, and the tips test rejects emptiness before
// it splits the text.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Each picture at the size of the control that shows it.
struct Picture {
    const char* path;
    QSize size;
};

// Two tests read this table. pictures_data makes one row of each entry, and everyPictureHasItsSize
// compares the paths with what the resources hold. A picture added to or dropped from the
// resources must therefore change here too, and a path entered twice fails the comparison.
const Picture Pictures[] = {
    {":/editor/button-dial.svg", {16, 16}},
    {":/editor/button-edit-email.svg", {16, 16}},
    {":/editor/button-edit-web.svg", {16, 16}},
    {":/editor/calendar-month-back.svg", {16, 16}},
    {":/editor/calendar-month-forward.svg", {16, 16}},
    {":/editor/calendar-year-ahead.svg", {16, 16}},
    {":/editor/calendar-year-back.svg", {16, 16}},
    {":/editor/followup.svg", {32, 32}},
    {":/editor/pointer-link.svg", {32, 32}},
    {":/editor/pointer-nolink.svg", {32, 32}},
    {":/editor/product.svg", {32, 32}},
    {":/editor/rebate-form.svg", {32, 32}},
    {":/editor/rejected.svg", {32, 32}},
    {":/editor/telephone.svg", {32, 32}},
    {":/dialogs/about.svg", {79, 214}},
    {":/dialogs/alarm.svg", {32, 32}},
    {":/dialogs/credits-title.svg", {280, 64}},
    {":/dialogs/database.svg", {32, 32}},
    {":/dialogs/errorlog.svg", {32, 32}},
    {":/dialogs/figure-1.svg", {91, 62}},
    {":/dialogs/figure-2.svg", {91, 62}},
    {":/dialogs/figure-3.svg", {91, 62}},
    {":/dialogs/figure-4.svg", {91, 62}},
    {":/dialogs/find.svg", {32, 32}},
    {":/dialogs/licence.svg", {32, 32}},
    {":/dialogs/mailbox.svg", {32, 32}},
    {":/dialogs/options.svg", {32, 32}},
    {":/program/pennivox.svg", {32, 32}},
    {":/dialogs/pointer-link.svg", {32, 32}},
    {":/dialogs/postage.svg", {32, 32}},
    {":/dialogs/purge.svg", {32, 32}},
    {":/dialogs/sound.svg", {32, 32}},
    {":/dialogs/splash.svg", {505, 319}},
    {":/dialogs/status-followup.svg", {16, 16}},
    {":/dialogs/status-overdue.svg", {16, 16}},
    {":/dialogs/status-paid.svg", {16, 16}},
    {":/dialogs/status-pending.svg", {16, 16}},
    {":/dialogs/status-rejected.svg", {16, 16}},
    {":/dialogs/status-unsent.svg", {16, 16}},
    {":/dialogs/tip.svg", {32, 32}},
    {":/dialogs/vorn-logo-small.svg", {41, 18}},
    {":/dialogs/vorn-logo.svg", {127, 53}},
};

// The picture at its size, with a margin around it to see what it paints past its edges.
QImage rendered(const QString& path, QSize size, int margin = 0)
{
    // The margin is added on all four sides: a 16 by 16 picture with a margin of 8 gets a 32 by 32
    // image.
    QImage image(size.grownBy({margin, margin, margin, margin}),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill, paintedPixels would count leftovers
    // as paint.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    // The target rectangle starts at (margin, margin) and has the asked size, so the drawing is
    // scaled to it and whatever it paints outside lands in the margin, where it can be counted.
    renderer.render(&painter, QRectF(QPointF(margin, margin), size));
    return image;
}

// Counts the pixels inside the rectangle that are not fully transparent, so even the faintest edge
// smoothing counts as paint. The rectangle is in the image's coordinates, margin included.
int paintedPixels(const QImage& image, const QRect& inside)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += inside.contains(x, y) && qAlpha(image.pixel(x, y)) > 0;
    return painted;
}
} // namespace

// Qt Test runs each private slot as a test of its own, except pictures_data, which it calls first
// to supply the rows for pictures.
class tst_Resources : public QObject {
    Q_OBJECT
private slots:
    void licenceBesideProgram();
    void tips();
    void everyPictureHasItsSize();
    void pictures_data();
    void pictures();
    void figureMovesInEachFrame();
};

void tst_Resources::licenceBesideProgram()
{
    const QByteArray text = bytesOf(QStringLiteral(PVX_APP_DIR "/license.txt"));
    QVERIFY(text.startsWith("Pennivox License Agreement\n"));
    // Tabs and carriage returns fail here as well. A byte above 127 fails whether char is signed
    // (it is negative, below the blank) or unsigned (it is above the tilde).
    for (char c : text)
        QVERIFY2(c == '\n' || (c >= ' ' && c <= '~'), "the licence is plain ASCII");
    QVERIFY(text.contains("VORN"));
    QVERIFY(text.contains(addresses::SupportEmail.toLatin1()));
}

void tst_Resources::tips()
{
    const QByteArray bytes = bytesOf(QStringLiteral(":/tips/tips.txt"));
    QVERIFY(!bytes.isEmpty());
    // A text that ends in a line break splits into one part more than it has lines: 35 tips give
    // 36 parts, the last one empty. Taking that part off both proves the final line break and
    // leaves the tips alone to be counted.
    QStringList tips = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QCOMPARE(tips.takeLast(), QString()); // the last line ends too
    QCOMPARE(tips.size(), 35);
    // An empty line between tips would count as a tip, and a carriage return would stay at the end
    // of its text; the failing tip is printed.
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
    // Indexes count from 0, so this is the last of the 35 tips. The expected text is put together
    // from the program's own address constants: changing an address there without changing the tip
    // fails here.
    QCOMPARE(tips.at(34), "You can write to us at " + addresses::SupportEmail + " or " +
                              addresses::PostalAddress +
                              ". We'd love to hear your suggestions for future versions of "
                              "Pennivox");
}

void tst_Resources::everyPictureHasItsSize()
{
    QStringList shipped;
    for (const char* prefix : {":/editor", ":/dialogs", ":/program"}) {
        QDirIterator it(QString::fromLatin1(prefix), QDirIterator::Subdirectories);
        while (it.hasNext())
            shipped << it.next();
    }
    QStringList listed;
    for (const Picture& p : Pictures)
        listed << QString::fromLatin1(p.path);
    // The resource listing and the table have different orders, so both are sorted first. Equal
    // lists then rule out a picture that is missing, unlisted or listed twice.
    shipped.sort();
    listed.sort();
    QCOMPARE(shipped, listed);
}

// The path also names the row, so a failure report tells which picture it is about.
void tst_Resources::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (const Picture& p : Pictures)
        QTest::newRow(p.path) << QString::fromLatin1(p.path) << p.size;
}

void tst_Resources::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // The renderer only warns about what it cannot draw.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Created after failOnWarning, so that warnings given while the file is loaded fail the test
    // too.
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    // Drawn for the control's size, or, for the shared status pictures, scaled down to it.
    if (!path.contains(QLatin1String("/status-")))
        QCOMPARE(renderer.defaultSize(), size);
    const int margin = 8;
    const QImage image = rendered(path, size, margin);
    // For a 16 by 16 picture this covers pixels 8 to 23 in both directions of the 32 by 32 image.
    const QRect picture(QPoint(margin, margin), size);
    // More than a tenth of the area must be painted, in whole numbers: 16 * 16 / 10 is 25, so an
    // icon of that size needs at least 26 pixels.
    QVERIFY2(paintedPixels(image, picture) > size.width() * size.height() / 10,
             "the picture shows something");
    // The picture's rectangle lies within the image, so the two counts are equal only when the
    // margin holds no paint at all.
    QVERIFY2(paintedPixels(image, image.rect()) == paintedPixels(image, picture),
             "nothing is painted past the picture's edges");
}

// Compares all six pairs of the four frames pixel by pixel. Two frames that fail to load would
// both stay transparent, and so be equal and fail here as well.
void tst_Resources::figureMovesInEachFrame()
{
    QList<QImage> frames;
    for (int i = 1; i <= 4; ++i)
        frames << rendered(QStringLiteral(":/dialogs/figure-%1.svg").arg(i), {91, 62});
    for (int i = 0; i < frames.size(); ++i)
        for (int j = i + 1; j < frames.size(); ++j)
            QVERIFY2(frames.at(i) != frames.at(j),
                     qPrintable(QString("frames %1 and %2").arg(i + 1).arg(j + 1)));
}

QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
