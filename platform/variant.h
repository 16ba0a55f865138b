#pragma once

#include <QVariant>

namespace platform {

// A field value that can be Null. An invalid QVariant is Null; an empty text is not.
using Variant = QVariant;

inline const Variant Null{};

inline bool IsNull(const Variant& v)
{
    return !v.isValid();
}

} // namespace platform
