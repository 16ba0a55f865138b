#pragma once

#include "platform/variant.h"

#include <QString>
#include <exception>

// The program's error path: appends a record to the error log and tells the user.
class cLogErr {
public:
    QString LogFile;
    QString System;
    QString Program;
    QString Version;
    bool Append = true;
    bool CreateFile = true;

    void DbgBox(const QString& sMsg, int iIcon, const QString& sTitle);
    // Every argument may be left Null for its default.
    void Init(const platform::Variant& sProg = platform::Null,
              const platform::Variant& sLogFile = platform::Null,
              const platform::Variant& sSYS = platform::Null,
              const platform::Variant& sVer = platform::Null,
              const platform::Variant& bAppend = platform::Null,
              const platform::Variant& bCreate = platform::Null,
              const platform::Variant& bMsg = platform::Null);
    // Never raises.
    void LogIt(int Err_Number, const QString& Err_Desc, const QString& Err_Source,
               const QString& Err_Location = {}, const QString& Err_Msg = {}, int Err_Icon = 0,
               const QString& Err_Title = {});
    // Appends a record of something done on the user's behalf (error number 0) and shows
    // nothing; a log that cannot be written loses it. Never raises.
    void LogNote(const QString& description, const QString& source, const QString& location);
    bool PurgeIt();
    // The whole log; raises when it cannot be read. Makes an empty log when there is none.
    QString Display();

private:
    QString record(int number, const QString& description, const QString& source,
                   const QString& location) const;
    // Appends the text when logging is on; raises when the log cannot take it.
    void append(const QString& text) const;
};

// The common error handler's call on the global logger: the failure's number and
// description, icon 48 and the given title. Does nothing once the logger is released.
void LogError(const std::exception& failure, const QString& source, const QString& location,
              const QString& title = QStringLiteral("Pennivox Error"), const QString& message = {});
