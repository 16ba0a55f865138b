/*
 * Gives the report tests their data and their way of reading results. Database opens a scratch
 * database and adds rebate rows to it, paragraphsOf() turns a rich-text box into paragraphs that
 * can be compared with the expected formats, and FakeStatistics feeds the statistics report with
 * figures a test has chosen. Reading a box moves its selection, and adding a row goes through the
 * program's global connection, so a Database has to be alive while records are written or read.
 */
#pragma once

#include "core/modMain.h"
#include "platform/richtextbox.h"
#include "platform/statusline.h"
#include "reports/statisticslines.h"
#include "support/fixtures.h"
#include "support/rtfreader.h"

#include <QStringList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>

namespace reportstest {

// The program's database in a scratch application directory, open as start-up leaves it.
struct Database {
    // The order of the members matters. The database path comes from dir, so dir must be built
    // first, and on destruction the database goes before the directory it lies in.
    testsupport::AppDir dir;
    testsupport::ScratchSettings settings;
    testsupport::OpenDatabase database{dir.database()};

    // A row with the key and the given columns; the others Null (the flags 0).
    void add(const QString& key, const QVariantMap& columns = {}) const
    {
        // The three lists grow together, so the nth question mark belongs to the nth name and the
        // nth value. Key "2" with Rejected set gives "INSERT INTO Rebates (RebateID, Rejected)
        // VALUES (?, ?)".
        QStringList names{QStringLiteral("RebateID")};
        QStringList marks{QStringLiteral("?")};
        QList<platform::Variant> values{key};
        // A QVariantMap runs in key order, not in the order a test wrote the columns. That does no
        // harm, because name and value are appended in the same pass.
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        // Column names go into the statement as text and must be real columns of Rebates. The
        // values are bound, so quotes or line breaks in them need no escaping.
        modMain::gdbMain->Execute(
            QStringLiteral("INSERT INTO Rebates (%1) VALUES (%2)")
                .arg(names.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
            values);
    }
};

using testsupport::StatusTrail;

// One paragraph of a rich-text box as its properties read, and the character formats in it.
using Format = testsupport::RtfFormat;
struct Paragraph {
    QString text;
    int alignment = 0;
    QList<int> tabs;
    int hangingIndent = 0;
    // The formats of its characters, each once; an empty paragraph's is its mark's.
    QList<Format> formats;
};

// Reads through the box's own selection, so the caret does not stay where the caller had it: it
// ends up behind the last character.
inline QList<Paragraph> paragraphsOf(platform::RichTextBox& box)
{
    QList<Paragraph> out;
    int start = 0;
    // An empty box still gives one paragraph, since splitting an empty string yields one empty
    // part.
    for (const QString& text : box.Text().split(QStringLiteral("\r\n"))) {
        Paragraph p;
        p.text = text;
        box.SetSelStart(start);
        p.alignment = box.SelAlignment();
        for (int i = 0; i < box.SelTabCount(); ++i)
            p.tabs << box.SelTabs(i);
        p.hangingIndent = box.SelHangingIndent();
        // Reads whatever is selected at the moment of the call, so the selection has to be set
        // first.
        const auto read = [&box] {
            return Format{box.SelFontName(), box.SelFontSize(), box.SelBold(), box.SelUnderline()};
        };
        if (text.isEmpty()) {
            p.formats << read();
        } else {
            for (int i = 0; i < text.size(); ++i) {
                box.SetSelStart(start + i);
                // With one character selected at a time, a reading cannot span two formats.
                box.SetSelLength(1);
                const Format f = read();
                // Formats stay in the order they first appear. A bold underlined label followed by
                // a plain value gives two entries, however long either is.
                if (!p.formats.contains(f))
                    p.formats << f;
            }
        }
        out << p;
        // The 2 stands for the line break that split() removed: in "ab\r\ncd" the second paragraph
        // starts at 0 + 2 + 2 = 4.
        start += int(text.size()) + 2;
    }
    box.SetSelStart(box.Length());
    return out;
}

// The fields follow the order used in paragraphsOf(): font name, size, bold, underline.
inline const Format Title{QStringLiteral("Arial"), 12, true, false};
inline const Format Heading{QStringLiteral("Arial"), 10, true, true};
inline const Format Plain{QStringLiteral("Arial"), 10, false, false};

// The Statistics page as the reports read it: the captions it is built with and figures that
// a test sets. ShowStatistics counts its runs and does what the test asks.
struct FakeStatistics : reports::StatisticsLabels {
    std::array<QString, 5> headers{QStringLiteral("Expenditures"), QStringLiteral("Savings"),
                                   QStringLiteral("Other"), QStringLiteral("Total Expenditures"),
                                   QStringLiteral("Total Rebates")};
    std::array<QString, 13> captions{QStringLiteral("Total spent on products:"),
                                     QStringLiteral("Total savings from coupons:"),
                                     QStringLiteral("Total cost of postage:"),
                                     QStringLiteral("Total cost of followup postage:"),
                                     QStringLiteral("Total value of rebates received:"),
                                     QStringLiteral("Number of products purchased:"),
                                     QStringLiteral("Number of rebate payments received:"),
                                     QStringLiteral("Number of rebates pending:"),
                                     QStringLiteral("Number of followups sent:"),
                                     QStringLiteral("Number of rejections:"),
                                     QStringLiteral("Total value of rebates rejected:"),
                                     QStringLiteral("Total rebates outstanding:"),
                                     QStringLiteral("Total savings from all:")};
    // Two more figures than captions, so the valid indexes differ: 0 to 14 here, 0 to 12 for the
    // captions.
    std::array<QString, 15> figures;
    int shown = 0;
    std::function<void()> onShow;

    // Until a test sets its own figures, each one reads "Label1".
    FakeStatistics() { figures.fill(QStringLiteral("Label1")); }
    // Figures 0 to 14 in index order.
    void setFigures(const QStringList& texts)
    {
        // A list that is too short leaves the remaining figures empty, because value() returns an
        // empty string past the end. Entries after the fifteenth are ignored.
        for (int i = 0; i < 15; ++i)
            figures[i] = texts.value(i);
    }

    void ShowStatistics() override
    {
        // Counted before the hook runs, so a hook that looks at the count finds its own run
        // included.
        ++shown;
        if (onShow)
            onShow();
    }
    // at() throws on an index outside the array, so a report that asks for too much fails the test
    // instead of reading stray memory.
    QString StatHeader(int index) const override { return headers.at(index); }
    QString StatCaption(int index) const override { return captions.at(index); }
    QString StatFigure(int index) const override { return figures.at(index); }
};

// One rebate: price $100.00, postage $0.37, rebate $20.00 outstanding.
inline const QStringList OneRebateFigures{
    QStringLiteral("$100.00"), QStringLiteral("$0.00"),  QStringLiteral("$0.37"),
    QStringLiteral("$0.00"),   QStringLiteral("$0.00"),  QStringLiteral("1"),
    QStringLiteral("0"),       QStringLiteral("1"),      QStringLiteral("0"),
    QStringLiteral("0"),       QStringLiteral("$0.00"),  QStringLiteral("$20.00"),
    QStringLiteral("$100.37"), QStringLiteral("$20.00"), QStringLiteral("$20.00")};

} // namespace reportstest
