#pragma once

#include "client/platform/window/user32.h"

namespace vantorel::window {

/// Queues a message; any thread may call it.
void post(HWND target, uint32_t message, WPARAM wParam, LPARAM lParam);
void postToMain(uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0);
bool messagesWaiting();
/// Handles the messages that other threads sent to the windows, on the thread that pumps them.
void answerSentMessages();
/// Turns script steps that are due and SDL's events into key state and messages.
void pumpEvents();

}  // namespace vantorel::window
