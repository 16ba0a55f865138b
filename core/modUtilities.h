#pragma once

#include "platform/currency.h"
#include "platform/variant.h"

#include <QDate>
#include <QString>
#include <functional>

namespace platform {
class ColumnHeader;
class ListView;
class TextBox;
} // namespace platform

// Shared helpers of every window. None keeps state.
namespace modUtilities {

// ---- text and fields

// The value unless it is Null; for Null the default ("" when none is given).
platform::Variant Nz(const platform::Variant& value,
                     const platform::Variant& defaultValue = QString());
// For a field or control whose value has to be read: a read that fails counts as Null.
platform::Variant Nz(const std::function<platform::Variant()>& read,
                     const platform::Variant& defaultValue = QString());

// True for an empty text (left empty) or a money amount, which becomes its plain text
// ("$1,012.50" gives "1012.5"); false for anything else, which is left as it was.
bool ValidateCurrency(QString& text);
// Letters a-z and the Western accented letters (codes 224-255 once lower-cased).
// Raises InvalidProcedureCall for an empty text.
bool IsLetter(const QString& ch);
// Digits and "/", "-", "(", ")" only; true for "".
bool IsPhoneText(const QString& text);
QString DigitsOnly(const QString& text);
QString PhoneCharsOnly(const QString& text);
// The telephone keypad's digit of a letter (Q and Z give 0), or a digit's value.
// Raises TypeMismatch for any other character.
int PhoneKeyDigit(const QString& ch);
// The date keys of a date field: T today, Y yesterday, + or = the next day, - or _ the
// day before (today when the text is empty), any other key today. A text that is neither
// empty nor a date gives the zero date.
QDate DateFromKey(int keyAscii, const QString& text);
// Replaces every occurrence of find, ignoring letter case; never looks inside a replacement.
QString ReplaceText(const QString& text, const QString& find, const QString& replacement);
// Rewrites "(" and ")" as "{(}" and "{)}" so that SendKeys types them. Returns nothing.
void EscapeSendKeysParens(QString& text);
// Focus to the box, pending events run, then the whole text selected unless part of it is.
void SelectAllText(platform::TextBox* ctl);
// For a box that just got the focus: by keyboard the whole text is selected, by mouse or
// from code nothing is.
void SelectOnFocus(platform::TextBox* ctl);
// Caret after the last character, nothing selected.
void CaretToEnd(platform::TextBox* ctl);
// The options' default postage; 0 when it does not read as an amount.
platform::Currency DefaultPostage();

// ---- lists, files and the system

// The column-click rule: the same column flips the order, another sorts ascending.
void SortListView(platform::ListView* lv, const platform::ColumnHeader* col);
// Column widths from the list's width; columns after the third keep theirs.
void SizeListColumns(platform::ListView* lv);
// Deselects everything and makes the first item in the list's window the selected item.
void SelectFirstVisibleItem(platform::ListView* lv);
// Select All of the lists' menus: every item, when there is any.
void SelectAllItems(platform::ListView* lv);
// Invert Selection of the lists' menus: nothing for a single item; otherwise every item's
// selection is reversed, and when every item was selected the first one in the list's window
// ends up the only one.
void InvertSelection(platform::ListView* lv);

// True when a search for the path (wildcards allowed in the file name) finds a regular file,
// itself or through a link.
bool FileExists(const QString& path);
// Deletes every regular file of the user that matches the path or pattern; false when none
// matches.
// A file that cannot be deleted raises; files deleted before it stay deleted.
bool DeleteFile(const QString& path);
// The temporary directory with a trailing separator; "" on failure.
QString TempPath();
// Makes a new empty file, readable by the user only, in the temporary directory, named from
// the prefix's first three characters, four hex digits and ".TMP"; its path, "" on failure.
QString TempFileName(const QString& prefix);

// Hands an http(s) or "mailto:" address or a file on disk to the desktop; other targets are
// not opened. Failures are ignored.
void ShellOpen(const QString& target);
// True when a form of exactly that name is loaded.
bool IsFormLoaded(const QString& name);
// Starts the first system information program found on the PATH, or says there is none.
void StartSysInfo();
// Shows the focused field's text in the zoom box; "OK" when a changed text was written
// back, "Canceled" when the box was cancelled or closed, "" otherwise.
QString DisplayZoomBox();

} // namespace modUtilities
