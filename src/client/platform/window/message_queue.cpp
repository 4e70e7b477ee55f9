/*
 * Holds one queue of posted messages for the whole program, and a second for messages that other
 * threads send and wait on. `PeekMessageA` pumps input and then takes from the first, and
 * `DispatchMessageA` calls the window's procedure. A sender on another thread sleeps in
 * `SendMessageTimeoutA` until `answerSentMessages` has run its message on the pumping thread.
 */
#include "client/platform/window/message_queue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "client/host/system.h"
#include "client/platform/window/window_table.h"

namespace vantorel {

using namespace window;

namespace {

// Guards both queues and the answer fields of each `SentMessage`. It is not recursive, so it must
// not be held while a window procedure or the pump runs.
std::mutex queueMutex;
std::deque<MSG> queue;

/// A message that another thread sent, waiting for the thread that pumps the windows' messages.
struct SentMessage {
    HWND target;
    uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool answered = false;
    bool delivered = false;  ///< To a window that exists.
};
// Shared, because a sender that times out leaves while the pumping thread may still be working on
// its record.
std::deque<std::shared_ptr<SentMessage>> sentMessages;
std::condition_variable sentAnswered;
/// The windows are all made and pumped on one thread.
std::atomic<std::thread::id> pumpingThread;

}  // namespace

void window::answerSentMessages() {
    pumpingThread = std::this_thread::get_id();
    std::unique_lock lock(queueMutex);
    while (!sentMessages.empty()) {
        const std::shared_ptr<SentMessage> sent = sentMessages.front();
        // Removed before it is delivered: a procedure that pumps messages itself comes back here,
        // and must not find the same message again.
        sentMessages.pop_front();
        // The procedure may post messages, which takes this mutex; holding it here would lock the
        // thread against itself.
        lock.unlock();
        const bool delivered = findWindow(sent->target) != nullptr;
        const LRESULT result =
            delivered ? SendMessageA(sent->target, sent->message, sent->wParam, sent->lParam) : 0;
        lock.lock();
        sent->result = result;
        sent->delivered = delivered;
        sent->answered = true;
        // Senders share one condition, so all are woken and each checks its own `answered`.
        sentAnswered.notify_all();
    }
}

void window::post(HWND target, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const std::lock_guard lock(queueMutex);
    queue.push_back({target, message, wParam, lParam, GetTickCount()});
}

void window::postToMain(uint32_t message, WPARAM wParam, LPARAM lParam) {
    post(mainWindowHandle(), message, wParam, lParam);
}

bool window::messagesWaiting() {
    const std::lock_guard lock(queueMutex);
    return !queue.empty();
}

bool PostMessageA(HWND target, uint32_t message, WPARAM wParam, LPARAM lParam) {
    post(target, message, wParam, lParam);
    return true;
}

// The thread id is ignored: the message joins the one queue, without a window of its own.
bool PostThreadMessageA(uint32_t, uint32_t message, WPARAM wParam, LPARAM lParam) {
    return PostMessageA({}, message, wParam, lParam);
}

void PostQuitMessage(int32_t exitCode) {
    post({}, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

bool PeekMessageA(MSG& message, HWND, uint32_t, uint32_t, uint32_t mode) {
    // Before the lock, since the pump posts to this same queue.
    pumpEvents();
    const std::lock_guard lock(queueMutex);
    if (queue.empty())
        return false;
    // The window and range filters are not applied; the caller gets the oldest message, which
    // stays queued unless PM_REMOVE is set.
    message = queue.front();
    if (mode & PM_REMOVE)
        queue.pop_front();
    return true;
}

LRESULT SendMessageTimeoutA(HWND target, uint32_t message, WPARAM wParam, LPARAM lParam, uint32_t,
                            uint32_t timeout, uintptr_t* result) {
    // The pumping thread is the one that answers, so waiting here would only run into the timeout.
    // It calls the window directly, and the timeout plays no part.
    if (pumpingThread.load() == std::this_thread::get_id()) {
        if (!findWindow(target))
            return 0;
        const LRESULT answer = SendMessageA(target, message, wParam, lParam);
        if (result)
            *result = static_cast<uintptr_t>(answer);
        return 1;
    }
    const auto sent = std::make_shared<SentMessage>(SentMessage{target, message, wParam, lParam});
    std::unique_lock lock(queueMutex);
    sentMessages.push_back(sent);
    if (!sentAnswered.wait_for(lock, std::chrono::milliseconds(timeout), [&] { return sent->answered; })) {
        // A message not yet taken is withdrawn, so it does not reach the window after the caller
        // was told 0. If the pumping thread has already taken it, there is nothing to erase and
        // its answer goes unread.
        std::erase(sentMessages, sent);
        return 0;
    }
    if (!sent->delivered)
        return 0;
    if (result)
        *result = static_cast<uintptr_t>(sent->result);
    return 1;
}

// No character messages are made from keys; typed text reaches the edit box through `editText`.
bool TranslateMessage(const MSG&) {
    return false;
}

LRESULT DispatchMessageA(const MSG& message) {
    if (message.message == WM_QUIT)
        return 0;
    // A message without a window goes to whichever window is the main one at this moment, not when
    // it was posted.
    const HWND target = message.hwnd == HWND::none ? mainWindowHandle() : message.hwnd;
    const Window* record = findWindow(target);
    if (!record || !record->procedure)
        return 0;
    return record->procedure(target, message.message, message.wParam, message.lParam);
}

}  // namespace vantorel
