#include "client/platform/window/message_queue.h"

#include <deque>
#include <mutex>

#include "client/host/system.h"
#include "client/platform/window/window_table.h"

namespace vantorel {

using namespace window;

namespace {

std::mutex queueMutex;
std::deque<MSG> queue;

}  // namespace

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

bool PostThreadMessageA(uint32_t, uint32_t message, WPARAM wParam, LPARAM lParam) {
    return PostMessageA({}, message, wParam, lParam);
}

void PostQuitMessage(int32_t exitCode) {
    post({}, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

bool PeekMessageA(MSG& message, HWND, uint32_t, uint32_t, uint32_t mode) {
    pumpEvents();
    const std::lock_guard lock(queueMutex);
    if (queue.empty())
        return false;
    message = queue.front();
    if (mode & PM_REMOVE)
        queue.pop_front();
    return true;
}

bool TranslateMessage(const MSG&) {
    return false;
}

LRESULT DispatchMessageA(const MSG& message) {
    if (message.message == WM_QUIT)
        return 0;
    const HWND target = message.hwnd == HWND::none ? mainWindowHandle() : message.hwnd;
    const Window* record = findWindow(target);
    if (!record || !record->procedure)
        return 0;
    return record->procedure(target, message.message, message.wParam, message.lParam);
}

}  // namespace vantorel
