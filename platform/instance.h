#pragma once

#include <QString>
#include <functional>

namespace platform {

// One running instance per user: a lock file and a local socket carry the user's id.
namespace Instance {

// True while another instance of this program runs for this user and answers. The first call
// takes the lock for this process when it is free, or when it is held while no instance
// answers (stale or damaged). Where no lock can be made, false: the program runs unchecked.
bool PrevInstance();
// Why this process runs without the single-instance check; empty when it has the lock.
QString UncheckedReason();

// The running instance answers requests from later starts: the handler gets a title prefix
// and returns a nonzero handle when it activated one of its windows.
void Listen(std::function<quintptr(const QString& titlePrefix)> handler);
void StopListening();

// Asks the running instance to activate its first window whose title begins with the prefix;
// returns its handle, 0 when there is none or no instance answers.
quintptr RequestActivation(const QString& titlePrefix);

} // namespace Instance

} // namespace platform
