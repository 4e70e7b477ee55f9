/*
 * Tells the player of an unrecoverable error before the process ends.
 */
#include "client/host/fatal.h"

#include "os/message_box.h"
#include "os/process.h"

namespace vantorel {

void fatalError(const std::string& text) {
    os::showMessageBox(gameTitle, text, os::BoxIcon::error);
    os::endProcess(3);
}

}  // namespace vantorel
