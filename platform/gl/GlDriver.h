#pragma once
// The GL driver's code stays in memory once a context has loaded it, until the process ends.
// Mesa unloads its driver when the last display closes; allocations the driver keeps for the process
// would then be reported by the leak checker of the sanitizer build against a module that no longer
// exists, where no suppression can name them. Kept loaded, they are named (see
// scripts/lsan-suppressions.txt) and our own drawing code stays checked.

namespace platform {

// Marks every loaded Mesa driver and EGL/GLX vendor library as never to be unloaded. Call after a
// context is made; harmless to call again.
void KeepGlDriverLoaded();

}  // namespace platform
