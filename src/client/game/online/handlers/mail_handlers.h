#pragma once

#include "client/state/messenger_client.h"

namespace vantorel {

/// Puts a new mail into the mailbox and tells the player. A mail with the id 0 is none.
void receiveMail(CMessengerClient& messenger, const messageInfo& mail);

}  // namespace vantorel
