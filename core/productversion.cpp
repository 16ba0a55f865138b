/*
 * Builds the version text from the numbers the application object holds, at each call.
 */
#include "core/productversion.h"

#include "platform/app.h"

namespace productversion {

QString Number()
{
    return QStringLiteral("%1.%2.%3")
        .arg(platform::App::Major())
        .arg(platform::App::Minor())
        .arg(platform::App::Revision());
}

} // namespace productversion
