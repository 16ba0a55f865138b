#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The desktop's open action: a web address, a mail address or a file in its program.
namespace Shell {

// Hands the target to the desktop; false when nothing took it.
bool Open(const QString& target);

// Test seam: while recording, targets are kept instead of opened.
void StartRecording();
void StopRecording();
QStringList Recorded();

} // namespace Shell

} // namespace platform
