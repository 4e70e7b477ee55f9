/*
 * Offers no embedded browser here: create answers null for every request.
 */
#include "os/browser_control.h"

namespace vantorel::os {

std::unique_ptr<BrowserControl> BrowserControl::create(void*, int, int, int, int) {
    return nullptr;
}

}  // namespace vantorel::os
