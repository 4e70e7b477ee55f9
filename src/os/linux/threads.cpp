#include "os/threads.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vantorel::os {

void nameCurrentThread(const char* name) {
    prctl(PR_SET_NAME, name);
}

void favourCurrentThread() {
    const auto thread = static_cast<id_t>(gettid());
    setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) - 1);
}

}  // namespace vantorel::os
