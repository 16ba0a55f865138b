#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

namespace platform {

// The system clock, read in whole seconds. Tests replace it.
namespace Clock {

QDateTime now();
QDate today();

// An empty function puts the real clock back.
void setSource(std::function<QDateTime()> source);

} // namespace Clock

} // namespace platform
