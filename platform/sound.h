#pragma once

#include <QByteArray>

namespace platform {

// The sound output: whether a device exists, and playing a WAV image in the background.
namespace Sound {

class Backend {
public:
    virtual ~Backend() = default;
    virtual int deviceCount() = 0;
    // Starts playing the WAV image from the beginning, stopping whatever plays; the backend
    // keeps its own copy for as long as it plays. False when the request is refused.
    virtual bool play(const QByteArray& wav) = 0;
};

Backend& backend();
// Tests put a fake in place; null puts the real output back. The caller keeps ownership.
void SetBackend(Backend* fake);

} // namespace Sound

} // namespace platform
