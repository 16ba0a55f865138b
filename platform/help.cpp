/*
 * Carries out help requests, by default in a window of its own that shows topics read from a text
 * file. A request is checked first, then goes to just one taker: the recording while it is on,
 * else an installed backend, else the viewer. The viewer is a single window, made when first
 * needed and found again through a guarded pointer that turns null when it closes. Each request
 * that shows something puts the viewer on the active modal window, if there is one, and loads the
 * file before the page or index is chosen, since both look only at the loaded topics.
 */
#include "help.h"

#include "errors.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace platform::Help {

namespace {

Backend& backend()
{
    // Made on first use, so it does not depend on the order in which static objects are set up. It
    // stays empty until SetBackend fills it.
    static Backend b;
    return b;
}

// While on is set, WinHelp adds each valid call here and shows nothing.
struct Recording {
    bool on = false;
    QList<Call> calls;
};
Recording& recording()
{
    static Recording r;
    return r;
}

QString paragraphsToHtml(const QString& body)
{
    // Blank lines part the paragraphs, and one whose first line begins with a dash and a space is
    // a list. Other lines in a list continue the item above: "- one", "more", "- two" gives the
    // items "one more" and "two". Text is escaped as it is added, so angle brackets and ampersands
    // from the file appear as written.
    QString html;
    bool inList = false;
    const QStringList paragraphs = body.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    for (const QString& paragraph : paragraphs) {
        const QStringList lines = paragraph.split(QLatin1Char('\n'));
        if (lines.first().startsWith(QLatin1String("- "))) {
            // The list stays open from one paragraph to the next, so items set apart by blank
            // lines still form a single list; the next plain paragraph or the end of the body
            // closes it.
            if (!inList)
                html += QStringLiteral("<ul>");
            inList = true;
            QString item;
            for (const QString& line : lines) {
                if (line.startsWith(QLatin1String("- "))) {
                    // An item is written only when the next one starts, as lines may still follow
                    // it; the last is written after the loop.
                    if (!item.isEmpty())
                        html +=
                            QStringLiteral("<li>") + item.toHtmlEscaped() + QStringLiteral("</li>");
                    item = line.mid(2);
                } else {
                    item += QLatin1Char(' ') + line.trimmed();
                }
            }
            html += QStringLiteral("<li>") + item.toHtmlEscaped() + QStringLiteral("</li>");
            continue;
        }
        if (inList)
            html += QStringLiteral("</ul>");
        inList = false;
        html += QStringLiteral("<p>") + lines.join(QLatin1Char(' ')).toHtmlEscaped() +
                QStringLiteral("</p>");
    }
    if (inList)
        html += QStringLiteral("</ul>");
    return html;
}

// The help window: contents and keyword index on the left, the topic on the right.
class ViewerWindow : public QWidget {
public:
    ViewerWindow()
    {
        // Closing deletes the window, which sets the pointer in viewer() to null, and the next
        // request builds a new one.
        setAttribute(Qt::WA_DeleteOnClose);
        resize(760, 540);
        auto* split = new QSplitter(this);
        mTabs = new QTabWidget;
        mContents = new QListWidget;
        auto* index = new QWidget;
        mKey = new QLineEdit;
        mKeywords = new QListWidget;
        auto* indexLayout = new QVBoxLayout(index);
        indexLayout->addWidget(new QLabel(QStringLiteral("&Type the first few letters of the "
                                                         "word you're looking for:")));
        indexLayout->addWidget(mKey);
        indexLayout->addWidget(mKeywords);
        mTabs->addTab(mContents, QStringLiteral("&Contents"));
        mTabs->addTab(index, QStringLiteral("&Index"));
        mPage = new QTextBrowser;
        mPage->setOpenLinks(false);
        split->addWidget(mTabs);
        split->addWidget(mPage);
        split->setStretchFactor(1, 1);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(split);

        // Rows match mTopics by position, since open() adds one entry for each topic in order. The
        // check also drops the -1 that is sent when the list has no current row.
        connect(mContents, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0 && row < mTopics.size())
                showTopic(mTopics[row]);
        });
        connect(mKey, &QLineEdit::textChanged, this, &ViewerWindow::findKey);
        // Activation is handled besides the change of current item, so that the keyword already
        // current can bring its topic back after another has been shown.
        connect(mKeywords, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { showContext(item->data(Qt::UserRole).toInt()); });
        connect(mKeywords, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
            if (item)
                showContext(item->data(Qt::UserRole).toInt());
        });
    }

    // While a modal window is up, Qt blocks every window but the modal window's own: help asked
    // for then stands on it, and stands alone again when it closes.
    void standOn(QWidget* owner)
    {
        if (parentWidget() == owner)
            return;
        if (mOwner)
            mOwner->removeEventFilter(this);
        mOwner = owner;
        // setParent hides the window and can move it, so both states are noted first and put back
        // after. The window flag keeps it a window of its own although it has a parent.
        const bool shown = isVisible();
        const QRect place = geometry();
        setParent(owner, Qt::Window);
        setGeometry(place);
        if (owner)
            owner->installEventFilter(this);
        if (shown)
            show();
    }

    const QString& file() const { return mFile; }
    int context() const { return mShown; }
    QString title() const { return mShownTitle; }

    bool open(const QString& path)
    {
        // A file already loaded is not read again. One that failed left no topics, so it gets
        // another try.
        if (path == mFile && !mTopics.isEmpty())
            return true;
        mFile = path;
        mTopics.clear();
        mContents->clear();
        mKeywords->clear();
        try {
            mTopics = ReadHelpFile(path);
        } catch (const Error& e) {
            setWindowTitle(QStringLiteral("Help"));
            mShown = 0;
            mShownTitle.clear();
            mPage->setPlainText(QStringLiteral("The help file \"%1\" could not be opened.\n\n%2")
                                    .arg(path, e.description()));
            return false;
        }
        // ReadHelpFile raises an error rather than return an empty list, which makes first() valid
        // here.
        setWindowTitle(mTopics.first().title);
        for (const Topic& t : mTopics)
            mContents->addItem(t.title);
        // One entry for each pair of keyword and topic: a keyword that two topics share is listed
        // twice, each opening its own topic. Sorting ignores case, as the search in findKey does.
        QList<QPair<QString, int>> keys;
        for (const Topic& t : mTopics)
            for (const QString& k : t.keywords)
                keys.append({k, t.context});
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
        for (const auto& [k, context] : keys) {
            // Given the list as parent, the item adds itself to it and is owned by it.
            auto* item = new QListWidgetItem(k, mKeywords);
            item->setData(Qt::UserRole, context);
        }
        return true;
    }

    void showContents()
    {
        mTabs->setCurrentIndex(0);
        // A topic being read stays on the page. Only when none is shown is the first row chosen,
        // and the row change then shows its topic.
        if (mShown == 0 && !mTopics.isEmpty())
            mContents->setCurrentRow(0);
    }

    void showIndex(const QString& keyword)
    {
        mTabs->setCurrentIndex(1);
        mKey->setText(keyword);
        mKey->setFocus();
        // Setting the text runs the search only if the text differs, so this call covers the same
        // keyword being asked for twice.
        findKey(keyword);
    }

    void showContext(int context)
    {
        // If two topics have the same number, the first in the file wins.
        for (const Topic& t : mTopics)
            if (t.context == context) {
                showTopic(t);
                return;
            }
        // Reset so that ShownContext and ShownTitle do not go on reporting the topic shown before.
        mShown = 0;
        mShownTitle.clear();
        mPage->setPlainText(
            QStringLiteral("The requested topic (%1) is not in this help file.").arg(context));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt deletes a child window along with its parent, so the viewer leaves the modal window
        // as soon as that hides. Returning false lets the event go on to the window itself.
        if (watched == mOwner && event->type() == QEvent::Hide)
            standOn(nullptr);
        return false;
    }

private:
    void showTopic(const Topic& t)
    {
        mShown = t.context;
        mShownTitle = t.title;
        mPage->setHtml(QStringLiteral("<h2>") + t.title.toHtmlEscaped() + QStringLiteral("</h2>") +
                       paragraphsToHtml(t.body));
    }

    // Partial-key search: the first keyword that begins with the typed text.
    void findKey(const QString& text)
    {
        // Every keyword begins with an empty text, so clearing the box would jump to the top of
        // the list; the choice stays put instead, as it does when nothing matches.
        if (text.isEmpty())
            return;
        for (int i = 0; i < mKeywords->count(); ++i)
            if (mKeywords->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
                // Typing only moves the highlight: without the block, the change of current item
                // would open a topic at each letter.
                const QSignalBlocker block(mKeywords);
                mKeywords->setCurrentRow(i);
                mKeywords->scrollToItem(mKeywords->item(i));
                return;
            }
    }

    QTabWidget* mTabs;
    QListWidget* mContents;
    QLineEdit* mKey;
    QListWidget* mKeywords;
    QTextBrowser* mPage;
    // Guarded, so it turns null by itself if the owner is destroyed.
    QPointer<QWidget> mOwner;
    QString mFile;
    QList<Topic> mTopics;
    int mShown = 0;
    QString mShownTitle;
};

QPointer<ViewerWindow>& viewer()
{
    static QPointer<ViewerWindow> v;
    return v;
}

ViewerWindow* openViewer(const QString& file)
{
    if (!viewer())
        viewer() = new ViewerWindow;
    // Done before showing, because a window outside the active modal one would get no input. With
    // no modal window up this passes null, and the viewer stands alone.
    viewer()->standOn(QApplication::activeModalWidget());
    viewer()->open(file);
    viewer()->show();
    viewer()->raise();
    viewer()->activateWindow();
    return viewer();
}

} // namespace

void WinHelp(QWidget* parent, const QString& helpFile, int command, int context,
             const QString& keyword)
{
    // Unknown commands are refused before the recording or a backend can see them.
    if (command != HELP_CONTEXT && command != HELP_QUIT && command != HELP_CONTENTS &&
        command != HELP_FINDER && command != HELP_PARTIALKEY)
        Raise(errors::InvalidProcedureCall, QStringLiteral("Help"),
              QStringLiteral("Invalid procedure call"));
    const Call call{command, context, keyword, helpFile, parent};
    // Comes before the backend, so while recording is on neither that nor the viewer gets the
    // call.
    if (recording().on) {
        recording().calls.append(call);
        return;
    }
    if (backend()) {
        backend()(call);
        return;
    }
    switch (command) {
    // With no viewer open there is nothing to close, and none is made for it.
    case HELP_QUIT:
        if (viewer())
            viewer()->close();
        return;
    case HELP_CONTENTS:
    case HELP_FINDER:
        openViewer(helpFile)->showContents();
        return;
    case HELP_PARTIALKEY:
        openViewer(helpFile)->showIndex(keyword);
        return;
    case HELP_CONTEXT:
        openViewer(helpFile)->showContext(context);
        return;
    }
}

void SetBackend(Backend b)
{
    // Setting an empty one hands requests back to the built-in viewer.
    backend() = std::move(b);
}

void StartRecording()
{
    // Calls left from an earlier recording are dropped.
    recording() = Recording{true, {}};
}

void StopRecording()
{
    // Clears the calls as well, so Recorded() has to be read before this.
    recording() = Recording{};
}

QList<Call> Recorded()
{
    return recording().calls;
}

QWidget* Viewer()
{
    return viewer();
}

int ShownContext()
{
    // 0 stands both for no viewer and for a viewer that shows no topic.
    return viewer() ? viewer()->context() : 0;
}

QString ShownTitle()
{
    return viewer() ? viewer()->title() : QString();
}

QList<Topic> ReadHelpFile(const QString& path)
{
    // A topic starts with a line such as "@topic 120 Printing a report", giving number 120 and the
    // title after it. Lines of "@keywords" may follow, and the rest up to the next topic is the
    // body.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        Raise(errors::FileNotFound, QStringLiteral("Help"), file.errorString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    QList<Topic> topics;
    Topic* current = nullptr;
    bool inHeader = false;
    QStringList body;
    // Has to run before the next topic is appended: current points into the list, and appending
    // may move its elements, which is why the pointer is taken anew each time. Trimming drops
    // blank lines at both ends of the body.
    auto finish = [&] {
        if (current)
            current->body = body.join(QLatin1Char('\n')).trimmed();
        body.clear();
    };
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1String("@topic "))) {
            finish();
            const QString rest = line.mid(7).trimmed();
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            bool ok = false;
            const int context = rest.left(space).toInt(&ok);
            // Without a space, left(-1) returns the whole text, so a bare "@topic 120" still
            // yields a number; the test on the space is what refuses a topic without a title.
            if (!ok || space < 0)
                Raise(errors::InvalidProcedureCall, QStringLiteral("Help"),
                      QStringLiteral("Damaged topic line: ") + line);
            topics.append(Topic{context, rest.mid(space + 1).trimmed(), {}, {}});
            current = &topics.last();
            inHeader = true;
            continue;
        }
        if (!current)
            continue; // the file's own notes before the first topic
        // Counts only directly after the topic line; several such lines add up. The first other
        // line, even a blank one, ends the header, and a later "@keywords" is plain body text.
        if (inHeader && line.startsWith(QLatin1String("@keywords "))) {
            // Empty parts are dropped: "print; paper;;" gives "print" and "paper".
            for (const QString& k : line.mid(10).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!k.trimmed().isEmpty())
                    current->keywords << k.trimmed();
            continue;
        }
        inHeader = false;
        body << line;
    }
    // No topic line follows the last topic, so its body is stored here.
    finish();
    if (topics.isEmpty())
        Raise(errors::InvalidProcedureCall, QStringLiteral("Help"),
              QStringLiteral("The help file holds no topic."));
    return topics;
}

} // namespace platform::Help
