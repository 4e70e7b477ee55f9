#pragma once

namespace vantorel::os {

/// The name that debuggers show. The system may cut it short.
void nameCurrentThread(const char* name);
/// Puts the thread a little ahead of the others, where the process is allowed to.
void favourCurrentThread();

}  // namespace vantorel::os
