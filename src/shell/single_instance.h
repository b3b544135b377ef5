#pragma once
// One instance of the program per user: a second launch hands its file paths to the running
// instance over a local socket that only the same user can reach, and exits.
#include <QStringList>

namespace shell {
// True when another instance took the paths: this process should exit. Otherwise this process is
// the running instance and serves later launches.
bool handOverToRunningInstance(const QStringList& paths);
// Stops serving later launches and releases the lock, so that the next launch runs on its own.
void releaseSingleInstance();
} // namespace shell
