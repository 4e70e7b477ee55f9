/*
 * Turns the build's UPDATE_KEY text from hex digits into bytes.
 */
#include "launcher/update_key.h"

#include "launcher/system_backend.h"

namespace vantorel::launcher {

Bytes update_public_key() {
    return from_hex(UPDATE_KEY).value_or(Bytes());
}

}  // namespace vantorel::launcher
