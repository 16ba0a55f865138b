#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace platform {

// An error the program raises: its number and its text.
struct Code {
    int number;
    const char* text;
};

// The runtime's error object: what every error handler receives and hands to the logger.
class Error : public std::exception {
public:
    Error(int number, QString description, QString source = {})
        : mNumber(number), mDescription(std::move(description)), mSource(std::move(source)),
          mWhat(mDescription.toUtf8())
    {
    }
    explicit Error(const Code& code, QString source = {})
        : Error(code.number, QString::fromUtf8(code.text), std::move(source))
    {
    }

    int number() const { return mNumber; }
    const QString& description() const { return mDescription; }
    const QString& source() const { return mSource; }
    const char* what() const noexcept override { return mWhat.constData(); }

private:
    int mNumber;
    QString mDescription;
    QString mSource;
    QByteArray mWhat;
};

// Every error number the program raises, once, in the runtime's ranges where one fits.
namespace errors {

// The runtime's own.
inline constexpr Code InvalidProcedureCall{5, "Invalid procedure call or argument"};
inline constexpr Code Overflow{6, "Overflow"};
inline constexpr Code OutOfMemory{7, "Out of memory"};
inline constexpr Code TypeMismatch{13, "Type mismatch"};
inline constexpr Code FileNotFound{53, "File not found"};
inline constexpr Code PermissionDenied{70, "Permission denied"};
inline constexpr Code PathFileAccess{75, "Path/File access error"};
inline constexpr Code ObjectVariableNotSet{91, "Object variable or With block variable not set"};
inline constexpr Code InvalidUseOfNull{94, "Invalid use of Null"};
inline constexpr Code ResourceNotFound{326, "Resource with identifier not found"};
// A form unloaded itself while it was being shown.
inline constexpr Code ObjectUnloaded{364, "Object was unloaded"};
inline constexpr Code InvalidPropertyValue{380, "Invalid property value"};
inline constexpr Code ObjectRequired{424, "Object required"};
inline constexpr Code PrinterError{482, "Printer error"};

// The database layer's. An engine failure is DatabaseEngine plus the engine's primary result
// code, described in the engine's words.
inline constexpr Code DatabaseEngine{3000, "Database engine error"};
// Engine failures that decide how the program refuses a database.
inline constexpr Code DatabasePermission{3003, "access permission denied"};
inline constexpr Code DatabaseBusy{3005, "database is locked"};
inline constexpr Code DatabaseLocked{3006, "database table is locked"};
inline constexpr Code DatabaseReadOnly{3008, "attempt to write a readonly database"};
inline constexpr Code DatabaseCorrupt{3011, "database disk image is malformed"};
inline constexpr Code DatabaseCantOpen{3014, "unable to open database file"};
inline constexpr Code UpdateWithoutEdit{3020, "Update or CancelUpdate without AddNew or Edit."};
inline constexpr Code NoCurrentRecord{3021, "No current record."};
inline constexpr Code CouldNotFindFile{3024, "Could not find file"};
inline constexpr Code ReadOnly{3027, "Cannot update. Database or object is read-only."};
inline constexpr Code RecordDeleted{3167, "Record is deleted."};
inline constexpr Code DatabaseExists{3204, "Database already exists."};
inline constexpr Code ItemNotFound{3265, "Item not found in this collection."};
inline constexpr Code NotADatabase{3343, "Unrecognized database format"};
inline constexpr Code ObjectInvalid{3420, "Object invalid or no longer set."};
inline constexpr Code DataTypeConversion{3421, "Data type conversion error."};

// The controls': lists, toolbars, status bars.
inline constexpr Code IndexOutOfBounds{35600, "Index out of bounds"};
inline constexpr Code ElementNotFound{35601, "Element not found"};
inline constexpr Code KeyNotUnique{35602, "Key is not unique in collection"};

// The common dialog's: the printer dialog failed, or Cancel was chosen where asked to raise.
inline constexpr Code PrinterDialogFailed{28660, "The printer dialog failed."};
inline constexpr Code CancelSelected{32755, "Cancel was selected."};

// Hand-offs to the desktop.
inline constexpr Code MailFailure{32002, "The default e-mail client could not be opened."};

} // namespace errors

// Raises the code's error with its text, or with a description of its own where there is more
// to say (what the system answered, which file).
[[noreturn]] void Raise(const Code& code, const QString& source = {});
[[noreturn]] void Raise(const Code& code, const QString& source, const QString& description);

// What an error handler reports of any failure: its number (0 for one the program does not
// number) and its description.
int NumberOf(const std::exception& failure);
QString Describe(const std::exception& failure);

} // namespace platform
