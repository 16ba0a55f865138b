/*
 * Gathers the helpers that forms share for field text, text boxes, list views, files and the
 * desktop. They keep no state between calls and work on what the caller passes in, on the stored
 * settings or on the focused control. The phone filters rest on two character tests, and file
 * lookup and deletion on one directory matcher. The zoom box is the longest path: it copies the
 * focused control's text into a modal form and writes it back if accepted.
 */
#include "core/modUtilities.h"

#include "core/cLogErr.h"
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/sendkeys.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/textbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>
#include <fcntl.h>
#include <unistd.h>

namespace modUtilities {

using platform::Variant;

namespace {

// The regular files that a path or pattern names: no directories, no hidden entries; links to
// regular files only when asked for.
QStringList matchingFiles(const QString& path, bool followLinks)
{
    const QFileInfo info(path);
    const QString pattern = info.fileName();
    // A path that ends in a slash has no file part and matches nothing. Otherwise the last part
    // may hold wildcards: "/tmp/ab*.TMP" lists /tmp with the filter "ab*.TMP".
    if (pattern.isEmpty())
        return {};
    QDir dir = info.dir();
    dir.setNameFilters({pattern});
    dir.setFilter(followLinks ? QDir::Files | QDir::CaseSensitive
                              : QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive);
    QStringList result;
    for (const QFileInfo& file : dir.entryInfoList())
        result << file.absoluteFilePath();
    return result;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isPhoneChar(QChar c)
{
    return isAsciiDigit(c) || c == QLatin1Char('/') || c == QLatin1Char('-') ||
           c == QLatin1Char('(') || c == QLatin1Char(')');
}

} // namespace

// ---- text and fields

Variant Nz(const Variant& value, const Variant& defaultValue)
{
    return platform::IsNull(value) ? defaultValue : value;
}

// Takes a reader instead of a value so that an error raised while fetching also gives the default.
// With the plain overload the argument is evaluated before the call, out of its reach.
Variant Nz(const std::function<Variant()>& read, const Variant& defaultValue)
{
    try {
        return Nz(read(), defaultValue);
    } catch (const platform::Error&) {
        return defaultValue;
    }
}

// Rewrites the text in plain form only when it parses; rejected text stays as typed, and an empty
// field counts as valid.
bool ValidateCurrency(QString& text)
{
    if (text.isEmpty())
        return true;
    const auto amount = platform::Currency::parse(text);
    if (!amount)
        return false;
    text = amount->toPlainText();
    return true;
}

bool IsLetter(const QString& ch)
{
    if (ch.isEmpty())
        platform::Raise(platform::errors::InvalidProcedureCall, QStringLiteral("ModUtilities"));
    const char16_t code = ch.at(0).toLower().unicode();
    // Only the first character counts. Lowering it brings accented Latin-1 capitals into the
    // second range: À (192) becomes à (224).
    return (code >= u'a' && code <= u'z') || (code >= 224 && code <= 255);
}

// Empty text passes, as it holds no character that could fail.
bool IsPhoneText(const QString& text)
{
    for (QChar c : text)
        if (!isPhoneChar(c))
            return false;
    return true;
}

QString DigitsOnly(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (isAsciiDigit(c))
            out.append(c);
    return out;
}

QString PhoneCharsOnly(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (isPhoneChar(c))
            out.append(c);
    return out;
}

int PhoneKeyDigit(const QString& ch)
{
    const QChar c = ch.isEmpty() ? QChar() : ch.at(0);
    const char16_t upper = c.toUpper().unicode();
    if (upper >= u'A' && upper <= u'Z') {
        // Q and Z have no place in the groups of three below, so they give 0.
        if (upper == u'Q' || upper == u'Z')
            return 0;
        // Letters after Q move down by one to close the gap it leaves. S (83) becomes 82, and (82
        // - 65) / 3 + 2 gives 7, where the unshifted code would give 8.
        int code = upper;
        if (code > u'Q')
            --code;
        return (code - u'A') / 3 + 2;
    }
    // A digit must stand alone, while a letter is taken from the start of longer text. Empty text
    // and other characters raise TypeMismatch.
    if (ch.size() == 1 && isAsciiDigit(c))
        return c.unicode() - u'0';
    platform::Raise(platform::errors::TypeMismatch, QStringLiteral("ModUtilities"));
}

QDate DateFromKey(int keyAscii, const QString& text)
{
    const QDate today = platform::Clock::today();
    // An empty field gives today without the shift, so "+" there does not mean tomorrow. Text that
    // is no date gives the zero date, also unshifted.
    auto shifted = [&](int days) {
        if (text.isEmpty())
            return today;
        const auto date = platform::ParseDate(text);
        return date ? date->addDays(days) : platform::ZeroDate();
    };
    switch (keyAscii) {
    case 'T':
    case 't':
        return today;
    case 'Y':
    case 'y':
        return today.addDays(-1);
    // On a US keyboard "=" shares a key with "+", and "_" with "-", so the shortcuts work with or
    // without Shift.
    case '+':
    case '=':
        return shifted(1);
    case '-':
    case '_':
        return shifted(-1);
    default:
        return today;
    }
}

QString ReplaceText(const QString& text, const QString& find, const QString& replacement)
{
    if (find.isEmpty())
        return text;
    QString out = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = out.indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        out.replace(at, find.size(), replacement);
        // The search resumes behind the inserted text. Replacing "(" with "{(}" would otherwise
        // find its own parenthesis again and never end.
        from = at + replacement.size();
    }
    return out;
}

void EscapeSendKeysParens(QString& text)
{
    // SendKeys reads bare parentheses as grouping, so each is wrapped in braces: "(a)" becomes
    // "{(}a{)}". The second pass cannot disturb the first, whose insertions hold no closing
    // parenthesis.
    text = ReplaceText(text, QStringLiteral("("), QStringLiteral("{(}"));
    text = ReplaceText(text, QStringLiteral(")"), QStringLiteral("{)}"));
}

void SelectAllText(platform::TextBox* ctl)
{
    if (!ctl)
        return;
    // Setting the focus and running events can execute handlers that destroy the control, so it is
    // held by a guarded pointer and tested again afterwards.
    QPointer<platform::TextBox> box(ctl);
    box->SetFocus();
    platform::DoEvents();
    // A selection that already exists once the events have run is kept.
    if (box && box->SelLength() == 0) {
        box->SetSelStart(0);
        box->SetSelLength(int(box->Text().size()));
    }
}

void SelectOnFocus(platform::TextBox* ctl)
{
    if (!ctl)
        return;
    const Qt::FocusReason reason = ctl->FocusReason();
    const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason;
    // Focus that did not come from Tab, Shift+Tab or a shortcut, such as a mouse click, selects
    // nothing.
    if (!byKeyboard) {
        ctl->SetSelLength(0);
        return;
    }
    if (ctl->TextWidth(ctl->Text()) > ctl->Width()) {
        // Selecting from the end back to the start leaves the start of a long text in view.
        CaretToEnd(ctl);
        try {
            platform::SendKeys(QStringLiteral("+{Home}"));
        } catch (const platform::Error&) {
        }
    } else {
        ctl->SetSelStart(0);
        ctl->SetSelLength(int(ctl->Text().size()));
    }
}

void CaretToEnd(platform::TextBox* ctl)
{
    if (ctl)
        ctl->SetSelStart(int(ctl->Text().size()));
}

platform::Currency DefaultPostage()
{
    const QString text = platform::GetSetting(platform::App::Title(), QStringLiteral("Options"),
                                              QStringLiteral("Postage"), QStringLiteral(".32"));
    // A missing setting falls back to .32, but stored text that does not parse gives a
    // default-constructed amount instead.
    return platform::Currency::parse(text).value_or(platform::Currency());
}

// ---- lists

void SortListView(platform::ListView* lv, const platform::ColumnHeader* col)
{
    // Column headers count from 1 and sort keys from 0. Choosing the current sort column again
    // reverses the order, while a new column starts ascending.
    const int key = col->Index() - 1;
    if (lv->SortKey() == key) {
        lv->SetSortOrder(lv->SortOrder() == platform::lvwAscending ? platform::lvwDescending
                                                                   : platform::lvwAscending);
    } else {
        lv->SetSortKey(key);
        lv->SetSortOrder(platform::lvwAscending);
    }
    lv->SetSorted(true);
    // With no selected item there is nothing to scroll to.
    if (platform::ListItem* item = lv->SelectedItem())
        item->EnsureVisible();
}

void SizeListColumns(platform::ListView* lv)
{
    lv->SetVisible(false);
    // Shown again on every path, so a failure never leaves the list hidden.
    const auto showAgain = qScopeGuard([lv] { lv->SetVisible(true); });

    auto setWidth = [&](int column, float width) {
        platform::ColumnHeader* header = lv->ColumnHeaders().Item(column);
        // Widths are compared after rounding, so a column that already fits is not set again.
        const int twips = int(std::lround(width));
        if (header->Width() != twips)
            header->SetWidth(twips);
    };
    const float width = float(lv->Width());
    if (lv->Name() == QLatin1String("lvNew")) {
        setWidth(1, width / 2);
        setWidth(2, width - float(lv->ColumnHeaders().Item(1)->Width()) - 350);
    } else {
        // The last column takes what the others leave, less 350 twips, so the order of these calls
        // matters: it reads back the widths just set. A list 6000 wide gets 3000, 1800 and 850.
        setWidth(1, width / 2);
        setWidth(2, width * 0.3f);
        setWidth(3, width - float(lv->ColumnHeaders().Item(1)->Width()) -
                        float(lv->ColumnHeaders().Item(2)->Width()) - 350);
    }
}

void SelectFirstVisibleItem(platform::ListView* lv)
{
    try {
        lv->ClearSelection();
        // A list with no visible item ends up with nothing selected.
        if (platform::ListItem* first = lv->GetFirstVisible())
            lv->SetSelectedItem(first);
    } catch (const platform::Error&) {
    }
}

void SelectAllItems(platform::ListView* lv)
{
    if (lv->ListItems().Count() > 0)
        lv->SelectAll();
}

void InvertSelection(platform::ListView* lv)
{
    const int count = lv->ListItems().Count();
    // A single item keeps its state, whether selected or not.
    if (count == 1)
        return;
    int unselected = 0;
    for (int i = 1; i <= count; ++i) {
        platform::ListItem* item = lv->ListItems().Item(i);
        item->SetSelected(!item->Selected());
        if (!item->Selected())
            ++unselected;
    }
    // Every item was selected before: an empty selection would be no use.
    if (count > 0 && unselected == count)
        if (platform::ListItem* first = lv->GetFirstVisible())
            first->SetSelected(true);
}

// ---- files

bool FileExists(const QString& path)
{
    // A file kept on another disk through a link is there as much as one beside it.
    return !path.isEmpty() && !matchingFiles(path, true).isEmpty();
}

// Returns false when no file matches or none belongs to this user. The first file that cannot be
// removed raises an error, and those already deleted stay deleted.
bool DeleteFile(const QString& path)
{
    // Files of other users (in the shared temporary directory) are not ours to delete.
    QStringList files = matchingFiles(path, false);
    files.removeIf([](const QString& file) { return QFileInfo(file).ownerId() != ::geteuid(); });
    if (files.isEmpty())
        return false;
    for (const QString& file : files) {
        QFile f(file);
        if (!f.remove())
            platform::Raise(platform::errors::PermissionDenied, QStringLiteral("ModUtilities"),
                            f.errorString());
    }
    return true;
}

QString TempPath()
{
    const QString dir = QDir::tempPath();
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return {};
    // Callers append a file name directly, so a non-empty result must end in a slash; an empty one
    // means there is no usable directory.
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString TempFileName(const QString& prefix)
{
    const QString dir = TempPath();
    if (dir.isEmpty())
        return {};
    const QString stem = prefix.left(3);
    // Start anywhere and walk the 65,535 names until one can be made exclusively.
    const quint32 start = QRandomGenerator::global()->bounded(1u, 0x10000u);
    for (quint32 n = 0; n < 0xFFFF; ++n) {
        // Keeps the number within 1 to 65535 and wraps past the end: a start of 65535 is followed
        // by (65535 + 1 - 1) % 65535 + 1 = 1. Zero never occurs.
        const quint32 unique = (start + n - 1) % 0xFFFF + 1;
        // The prefix gives at most three characters and the number four upper-case hex digits, so
        // "abcdef" with 26 becomes "abc001A.TMP".
        const QString path = dir + stem +
                             QStringLiteral("%1").arg(unique, 4, 16, QLatin1Char('0')).toUpper() +
                             QStringLiteral(".TMP");
        // O_EXCL makes the test for a free name and its creation one step, so two processes cannot
        // get the same name. The empty file stays behind to hold it, readable and writable by its
        // owner only.
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // Only a taken name is worth another try; an error such as a directory without write
        // permission would repeat for the other names.
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// ---- the system

// Only web and mail addresses and files on disk go to the desktop: another scheme could start
// any program that claims it.
bool isOpenable(const QString& target)
{
    // A path must be absolute and name an existing file. A relative one falls through to the URL
    // test, where it fails for want of an accepted scheme.
    const QFileInfo file(target);
    if (file.isAbsolute() && file.isFile())
        return true;
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // A mail address sits in the URL's path, not its host, so a bare "mailto:" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

void ShellOpen(const QString& target)
{
    if (!isOpenable(target))
        return;
    try {
        platform::Shell::Open(target);
    } catch (...) {
    }
}

bool IsFormLoaded(const QString& name)
{
    return platform::Forms::Find(name) != nullptr;
}

void StartSysInfo()
{
    // Tried in this order, and a program not found passes the turn to the next. The one started is
    // detached, so it can outlive this process.
    static const char* const programs[] = {"hardinfo2", "hardinfo", "kinfocenter",
                                           "gnome-system-monitor"};
    for (const char* name : programs) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return;
        if (!program.isEmpty())
            break; // found but would not start
    }
    platform::MsgBox(QStringLiteral("System Information is not installed on this computer."),
                     platform::vbExclamation, QStringLiteral("Unable to Start System Information"));
}

QString DisplayZoomBox()
{
    // Stays empty when the focus is on no text control, when the text was accepted unchanged, or
    // when opening the zoom box fails. "OK" means that an edited text was accepted.
    QString result;
    QPointer<platform::Form> zoom;
    try {
        QWidget* focus = QApplication::focusWidget();
        platform::TextBox* box = platform::TextBox::fromWidget(focus);
        auto* combo = focus ? qobject_cast<QComboBox*>(focus) : nullptr;
        // The focus may sit on a child of the combo box, such as its edit field, so the parent is
        // tried as well.
        if (!combo && focus)
            combo = qobject_cast<QComboBox*>(focus->parentWidget());
        auto* rich = focus ? qobject_cast<QTextEdit*>(focus) : nullptr;
        if (!box && !combo && !rich)
            return result;
        const QString text = box ? box->Text() : combo ? combo->currentText() : rich->toPlainText();
        // The control may be destroyed while the modal window runs events. The text is written
        // back, and the caret moved, only while this guard still holds it.
        QPointer<QWidget> target = focus;

        zoom = platform::Forms::Get(formnames::frmZoomBox);
        if (!zoom)
            platform::Raise(platform::errors::ObjectRequired, {},
                            QStringLiteral("The zoom box is not available"));
        auto* texts = dynamic_cast<ZoomBoxTexts*>(zoom.data());
        if (!texts)
            platform::Raise(platform::errors::ObjectRequired);
        texts->ZoomText().SetText(text);
        texts->OriginalText().SetText(text);
        // Cleared before showing, because a "1" left from earlier use would be taken for
        // acceptance.
        texts->ExitState().SetText(QString());
        CaretToEnd(&texts->ZoomText());

        try {
            zoom->Show(platform::vbModal);
        } catch (const platform::Error& e) {
            // Closed by its close box: the box unloaded itself, which counts as Cancel.
            if (e.number() != platform::errors::ObjectUnloaded.number)
                throw;
        }
        while (zoom && zoom->isVisible())
            platform::DoEvents();

        // The texts are the zoom box's: read only while it is there.
        if (zoom && texts->ExitState().Text() == QLatin1String("1")) {
            const QString edited = texts->ZoomText().Text();
            // Writing back only a real change spares the control a needless change of its text.
            if (edited != texts->OriginalText().Text()) {
                if (target) {
                    if (box)
                        box->SetText(edited);
                    else if (combo)
                        combo->setCurrentText(edited);
                    else
                        rich->setPlainText(edited);
                }
                result = QStringLiteral("OK");
            }
        } else {
            result = QStringLiteral("Canceled");
        }
        if (target && box)
            CaretToEnd(box);
        else if (target && rich)
            rich->moveCursor(QTextCursor::End);
        if (zoom)
            zoom->Unload();
    } catch (const std::exception& e) {
        LogError(e, QStringLiteral("ModUtilities"), QStringLiteral("DisplayZoomBox()"));
        // The zoom box is unloaded on failure too, so an error does not leave it open.
        if (zoom)
            zoom->Unload();
    }
    return result;
}

} // namespace modUtilities
