#pragma once

#include <QString>
#include <exception>

namespace platform {

// The runtime's error object: what every error handler receives and hands to the logger.
class Error : public std::exception {
public:
    Error(int number, QString description, QString source = {})
        : mNumber(number), mDescription(std::move(description)), mSource(std::move(source)),
          mWhat(mDescription.toUtf8())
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

// Error numbers of our own, in the runtime's ranges where one fits.
namespace errors {
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int ObjectRequired = 424;
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int PrinterError = 482;
inline constexpr int PrinterDialogFailed = 28660;
inline constexpr int CancelSelected = 32755; // the common dialog's Cancel, when asked to raise it
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DatabaseEngine = 3000; // base for engine errors: 3000 + SQLite result code
// Engine errors that decide how the program refuses a database.
inline constexpr int DatabasePermission = DatabaseEngine + 3;
inline constexpr int DatabaseBusy = DatabaseEngine + 5;
inline constexpr int DatabaseLocked = DatabaseEngine + 6;
inline constexpr int DatabaseReadOnly = DatabaseEngine + 8;
inline constexpr int DatabaseCorrupt = DatabaseEngine + 11;
inline constexpr int DatabaseCantOpen = DatabaseEngine + 14;
inline constexpr int MailFailure = 32002;   // the mail client could not take the message
} // namespace errors

} // namespace platform
