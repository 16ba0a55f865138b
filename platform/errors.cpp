/*
 * Throws numbered errors and reads a number and a text back out of a caught exception; a failed
 * allocation, though not an Error, reports as 7, "Out of memory".
 */
#include "platform/errors.h"

#include <new>

namespace platform {

void Raise(const Code& code, const QString& source)
{
    throw Error(code, source);
}

void Raise(const Code& code, const QString& source, const QString& description)
{
    throw Error(code.number, description, source);
}

int NumberOf(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        return error->number();
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return errors::OutOfMemory.number;
    // Such a failure still has a text: Describe falls back on its what().
    return 0;
}

QString Describe(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        return error->description();
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return QString::fromUtf8(errors::OutOfMemory.text);
    return QString::fromUtf8(failure.what());
}

} // namespace platform
