// The message queue of the window interface: what SDL reports becomes the system's input messages, which
// come after the posted ones; invalid windows are painted when nothing else waits, and the pictures shown.

#include "os/linux/window_state.h"
#include "os/text.h"

#include <SDL3/SDL.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace vantorel::os {
namespace {

/// How long one wait for SDL or the posted queue lasts at most, in milliseconds.
constexpr int32_t waitStep = 50;

// `GetMessageW` copies `control` into `controlOfLast` when it hands the message over, so that
// `TranslateMessage` can still tell Ctrl+A from a plain A: the key message itself does not carry
// it.
struct Queued {
    MSG message;
    bool control = false;  ///< The control key was down with this key.
};

// Every use of the fields holds `mutex`. Quitting is a flag and not an entry, so it is given after
// the posted messages that the caller wants; a second `PostQuitMessage` before it is fetched just
// replaces the exit code.
struct PostedQueue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<Queued> messages;
    bool quit = false;
    int32_t exitCode = 0;
};

// Made on the first call, which C++ guarantees to happen once even when several threads make it
// together.
PostedQueue& postedQueue() {
    static PostedQueue queue;
    return queue;
}

// Used without the posted queue's lock, as it is filled on the window thread by `handle` and
// `TrackMouseEvent`. Entries that a filtered `GetMessageW` passes over stay here in their order.
std::deque<Queued> input;
// Where the pointer was last seen, or null. The window may have gone since, so this is compared or
// given to `isWindow` before it is dereferenced.
HWND pointerWindow = nullptr;
bool controlOfLast = false;  ///< Of the message that `GetMessageW` gave last.
bool leftHeld = false;

HWND windowOfSdl(SDL_WindowID id) {
    SDL_Window* sdl = SDL_GetWindowFromID(id);
    if (!sdl)
        return nullptr;
    // `addTopLevel` stored the handle under this name. Asking `isWindow` as well keeps an event
    // that SDL still had waiting from reaching a window that has gone.
    const auto window =
        static_cast<HWND>(SDL_GetPointerProperty(SDL_GetWindowProperties(sdl), "vantorel.window", nullptr));
    return isWindow(window) ? window : nullptr;
}

// Goes down one level per round until no visible child holds the point. Where children overlap,
// the first in the list wins.
HWND deepestAt(HWND top, int32_t x, int32_t y) {
    HWND target = top;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (HWND child : target->children)
            if (child->visible && contains(rectInTopLevel(child), x, y)) {
                // The loop still runs over the old target's children, so without the break a later
                // sibling could replace the child just found.
                target = child, deeper = true;
                break;
            }
    }
    return target;
}

// The time is cut to 32 bits and so wraps to 0 after about 49.7 days; differences between two
// times stay right when taken unsigned.
void queueInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool control = false) {
    input.push_back({{window, message, wParam, lParam, uint32_t(SDL_GetTicks()), {}}, control});
}

/// The window that a mouse event at (x, y) of the top-level window goes to, and the point in its client area.
HWND mouseTarget(HWND top, int32_t x, int32_t y, LPARAM& point) {
    HWND target = droppedCombo();
    if (!target || topLevelOf(target) != top)
        target = deepestAt(top, x, y);
    // The point can lie outside the client area, as over a dropped list. With the client's left
    // edge at 100, x = 97 gives -3, stored as 0xFFFD, so a receiver must read each half as a
    // signed 16-bit number.
    const RECT client = rectInTopLevel(target);
    point = MAKELPARAM(WORD(x - client.left), WORD(y - client.top));
    return target;
}

// `handle` calls this before it queues the mouse message itself, so the old window hears of the
// leave before the new one hears of the pointer.
void pointerMovesTo(HWND window) {
    if (window == pointerWindow)
        return;
    if (isWindow(pointerWindow) && pointerWindow->tracksLeave) {
        // One request of `TrackMouseEvent` brings one leave message; the window has to ask again
        // for the next.
        pointerWindow->tracksLeave = false;
        queueInput(pointerWindow, WM_MOUSELEAVE, 0, 0);
    }
    pointerWindow = window;
    // A class without a cursor leaves the shape as the previous window set it.
    if (window && window->windowClass->cursor)
        SetCursor(window->windowClass->cursor);
}

// SDL names letter keys by their lower-case characters, while virtual keys are the capitals:
// SDLK_C becomes 'C'. For a key without an entry the result is 0 and `handle` queues no key
// message; what it types still arrives as text input.
WPARAM virtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_A && key <= SDLK_Z)
        return WPARAM('A' + (key - SDLK_A));
    if (key >= SDLK_0 && key <= SDLK_9)
        return WPARAM('0' + (key - SDLK_0));
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    default: return 0;
    }
}

/// Keys go to the window with the focus, else to the top-level window where they were typed.
HWND keyTarget(const SDL_WindowID id) {
    if (HWND focus = GetFocus())
        return focus;
    return windowOfSdl(id);
}

/// While a box is open its window takes no input: Enter, Escape, the space bar or its button answer it.
bool boxTakes(const SDL_Event& event) {
    OpenBox* box = openBox();
    if (!box)
        return false;
    if (event.type == SDL_EVENT_KEY_DOWN && (event.key.key == SDLK_RETURN || event.key.key == SDLK_KP_ENTER ||
                                             event.key.key == SDLK_ESCAPE || event.key.key == SDLK_SPACE))
        box->answered = true;
    if (event.type == SDL_EVENT_MOUSE_BUTTON_UP && event.button.button == SDL_BUTTON_LEFT &&
        contains(box->button, int32_t(event.button.x), int32_t(event.button.y)))
        box->answered = true;
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
    case SDL_EVENT_TEXT_INPUT:
    case SDL_EVENT_MOUSE_MOTION:
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
    case SDL_EVENT_MOUSE_WHEEL: return true;
    default: return false;
    }
}

// Turns one SDL event into entries of `input`, a `stale` mark or nothing. The user event that
// `PostMessageW` pushes ends in the default case: its work is done once it has ended the wait.
void handle(const SDL_Event& event) {
    if (boxTakes(event))
        return;
    switch (event.type) {
    case SDL_EVENT_WINDOW_CLOSE_REQUESTED:
        if (HWND window = windowOfSdl(event.window.windowID))
            queueInput(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case SDL_EVENT_WINDOW_EXPOSED:
        // Nothing has to be painted again: the picture is kept, and `GetMessageW` presents it once
        // more when it finds the mark.
        if (HWND window = windowOfSdl(event.window.windowID))
            window->stale = true;
        break;
    case SDL_EVENT_WINDOW_MOUSE_LEAVE: pointerMovesTo(nullptr); break;
    case SDL_EVENT_MOUSE_MOTION:
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP: {
        // Motion and button events hold the window's id at the same place, so reading it through
        // `motion` serves both.
        HWND top = windowOfSdl(event.motion.windowID);
        if (!top)
            break;
        const bool motion = event.type == SDL_EVENT_MOUSE_MOTION;
        if (!motion && event.button.button != SDL_BUTTON_LEFT)
            break;
        const float x = motion ? event.motion.x : event.button.x,
                    y = motion ? event.motion.y : event.button.y;
        LPARAM point = 0;
        HWND target = mouseTarget(top, int32_t(std::floor(x)), int32_t(std::floor(y)), point);
        // Set before the message is built, so a button-down message carries 1 and a button-up
        // message 0, and the moves between them carry 1.
        if (!motion)
            leftHeld = event.type == SDL_EVENT_MOUSE_BUTTON_DOWN;
        pointerMovesTo(target);
        const UINT message = motion                                      ? WM_MOUSEMOVE
                             : event.type == SDL_EVENT_MOUSE_BUTTON_DOWN ? WM_LBUTTONDOWN
                                                                         : WM_LBUTTONUP;
        queueInput(target, message, leftHeld ? 1 : 0, point);
        break;
    }
    case SDL_EVENT_MOUSE_WHEEL: {
        HWND top = windowOfSdl(event.wheel.windowID);
        if (!top)
            break;
        // A turn of 0.5 gives half of WHEEL_DELTA, and a flipped direction changes the sign. What
        // rounds to 0 queues nothing.
        const auto delta = int32_t(std::lround(event.wheel.y * float(WHEEL_DELTA) *
                                               (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1)));
        if (delta == 0)
            break;
        LPARAM point = 0;
        HWND target = mouseTarget(top, int32_t(event.wheel.mouse_x), int32_t(event.wheel.mouse_y), point);
        // Unlike the other mouse messages, the wheel's carries screen coordinates, so the window's
        // position is added and the client point from `mouseTarget` is left aside.
        int x = 0, y = 0;
        SDL_GetWindowPosition(top->sdl, &x, &y);
        queueInput(
            target, WM_MOUSEWHEEL, MAKEWPARAM(leftHeld ? 1 : 0, WORD(int16_t(delta))),
            MAKELPARAM(WORD(x + int32_t(event.wheel.mouse_x)), WORD(y + int32_t(event.wheel.mouse_y))));
        break;
    }
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
        // A key-down carries a repeat count of 1; a key-up also sets bits 30 and 31, which say
        // that the key was down and is now released.
        if (const WPARAM key = virtualKeyOf(event.key.key))
            if (HWND target = keyTarget(event.key.windowID))
                queueInput(target, event.type == SDL_EVENT_KEY_DOWN ? WM_KEYDOWN : WM_KEYUP, key,
                           event.type == SDL_EVENT_KEY_DOWN ? 1 : LPARAM(0xC0000001),
                           (event.key.mod & SDL_KMOD_CTRL) != 0);
        break;
    case SDL_EVENT_TEXT_INPUT:
        // One message goes out per UTF-16 unit, so a character beyond U+FFFF arrives as two, its
        // high surrogate first.
        if (HWND target = keyTarget(event.text.windowID))
            for (const char16_t unit : toUtf16(event.text.text ? event.text.text : ""))
                queueInput(target, WM_CHAR, unit, 1);
        break;
    default: break;
    }
}

void pump() {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    for (SDL_Event event; SDL_PollEvent(&event);)
        handle(event);
}

// A parent comes before its children, so that they paint over it. A hidden window ends the search
// in its branch, even if a child of it is invalid.
HWND firstInvalid(HWND window) {
    if (!window->visible)
        return nullptr;
    if (window->invalid)
        return window;
    for (HWND child : window->children)
        if (HWND found = firstInvalid(child))
            return found;
    return nullptr;
}

void present(HWND top) {
    // Cleared before the early return too, so a window with nothing to show is not tried again
    // until something marks it stale.
    top->stale = false;
    SDL_Surface* shown = SDL_GetWindowSurface(top->sdl);
    if (!shown || top->picture.rows.empty())
        return;
    // The box is drawn into a copy. The window's own picture stays without it, and closing the box
    // takes just another present.
    Pixels composed = top->picture;
    if (OpenBox* box = openBox(); box && isWindow(box->owner) && topLevelOf(box->owner) == top)
        drawBox(composed, *box);
    // The surface borrows the rows of `composed` without copying them, so it is destroyed while
    // they still exist. A row is width * 4 bytes, without padding.
    SDL_Surface* source = SDL_CreateSurfaceFrom(composed.width, composed.height, SDL_PIXELFORMAT_XRGB8888,
                                                composed.rows.data(), composed.width * 4);
    if (source) {
        SDL_BlitSurface(source, nullptr, shown, nullptr);
        SDL_DestroySurface(source);
        SDL_UpdateWindowSurface(top->sdl);
    }
}

std::vector<HWND>& topLevels() {
    static std::vector<HWND> windows;
    return windows;
}

// Called by `GetMessageW` without the lock held. The time limit makes it look round again even if
// nothing wakes it.
void wait() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitStep))
            handle(event);
        return;
    }
    PostedQueue& queue = postedQueue();
    std::unique_lock lock(queue.mutex);
    // The condition is tested before sleeping, so a message posted just after `GetMessageW` last
    // looked is not missed.
    queue.posted.wait_for(lock, std::chrono::milliseconds(waitStep),
                          [&] { return !queue.messages.empty() || queue.quit; });
}

}  // namespace

// `window->sdl` must exist by now: events find the window through the property, and painting and
// presenting find it through the list.
void addTopLevel(HWND window) {
    SDL_SetPointerProperty(SDL_GetWindowProperties(window->sdl), "vantorel.window", window);
    topLevels().push_back(window);
}

void removeTopLevel(HWND window) {
    std::erase(topLevels(), window);
    if (pointerWindow == window || (pointerWindow && !isWindow(pointerWindow)))
        pointerWindow = nullptr;
}

// For child windows as well as top-level ones. Posted messages are not touched here; `GetMessageW`
// drops them when it meets them.
void forgetWindow(HWND window) {
    if (pointerWindow == window)
        pointerWindow = nullptr;
    std::erase_if(input, [&](const Queued& queued) { return queued.message.hwnd == window; });
}

// The order is an answered box, posted messages, quit, input, painting, and then presenting and
// waiting. It gives false for WM_QUIT, true for other messages and -1 without a place to write to,
// so a loop that tests for non-zero also goes on after -1.
BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last) {
    if (!message)
        return -1;
    // A null window accepts messages for every window, and 0 for both bounds accepts every number;
    // otherwise both bounds are included.
    auto wanted = [&](const MSG& candidate) {
        if (window && candidate.hwnd != window)
            return false;
        return (first == 0 && last == 0) || (candidate.message >= first && candidate.message <= last);
    };
    PostedQueue& queue = postedQueue();
    for (;;) {
        pump();
        // An answered box ends its own loop with a message that nothing handles.
        if (OpenBox* box = openBox(); box && box->answered) {
            *message = {nullptr, 0, 0, 0, uint32_t(SDL_GetTicks()), {}};
            // True, so that the loop in `MessageBoxW` does not take it for a quit and goes on to
            // test `answered`. The caller's filter does not hold this message back.
            return true;
        }
        {
            // The lock ends with this block, because `wait` may take the same mutex, which a
            // thread cannot lock twice.
            const std::scoped_lock lock(queue.mutex);
            for (auto at = queue.messages.begin(); at != queue.messages.end();) {
                Queued queued = *at;
                // What was posted to a window that has gone is dropped.
                if (queued.message.hwnd && !isWindow(queued.message.hwnd)) {
                    at = queue.messages.erase(at);
                    continue;
                }
                if (!wanted(queued.message)) {
                    ++at;
                    continue;
                }
                queue.messages.erase(at);
                *message = queued.message;
                controlOfLast = queued.control;
                return true;
            }
            // A call for one window leaves the quit waiting for a call without a window, but a
            // range of messages does not hold it back. Clearing the flag makes it arrive once.
            if (queue.quit && !window) {
                queue.quit = false;
                *message = {nullptr, WM_QUIT, WPARAM(queue.exitCode), 0, uint32_t(SDL_GetTicks()), {}};
                return false;
            }
        }
        for (auto at = input.begin(); at != input.end(); ++at)
            if (isWindow(at->message.hwnd) && wanted(at->message)) {
                *message = at->message;
                controlOfLast = at->control;
                input.erase(at);
                return true;
            }
        // Living windows' entries that the filter refused are kept for a later call.
        std::erase_if(input, [](const Queued& queued) { return !isWindow(queued.message.hwnd); });
        // Painting is not queued: nothing here clears `invalid`, so the same window is offered on
        // each call until its flag is reset.
        for (HWND top : std::vector<HWND>(topLevels()))
            if (HWND invalid = isWindow(top) ? firstInvalid(top) : nullptr;
                invalid && wanted({invalid, WM_PAINT, 0, 0, 0, {}})) {
                *message = {invalid, WM_PAINT, 0, 0, uint32_t(SDL_GetTicks()), {}};
                controlOfLast = false;
                return true;
            }
        // Reached when no wanted paint is left, so several windows painted in a row are shown in
        // one go.
        for (HWND top : std::vector<HWND>(topLevels()))
            if (isWindow(top) && top->visible && top->stale)
                present(top);
        wait();
    }
}

// Has to follow `GetMessageW` directly, as `controlOfLast` speaks of the message given last.
BOOL TranslateMessage(const MSG* message) {
    if (!message || message->message != WM_KEYDOWN || !isWindow(message->hwnd))
        return false;
    char16_t character = 0;
    switch (message->wParam) {
    case VK_RETURN: character = u'\r'; break;
    case VK_TAB: character = u'\t'; break;
    case VK_BACK: character = 0x08; break;
    case VK_ESCAPE: character = 0x1B; break;
    default:
        // The letters typed with the control key are the control characters; the others come as text.
        if (controlOfLast && message->wParam >= 'A' && message->wParam <= 'Z')
            character = char16_t(message->wParam - 'A' + 1);
    }
    if (!character)
        return false;
    PostedQueue& queue = postedQueue();
    const std::scoped_lock lock(queue.mutex);
    // Put at the front, the character comes before anything posted or typed since, so it follows
    // its own key-down.
    queue.messages.push_front(
        {{message->hwnd, WM_CHAR, character, message->lParam, message->time, {}}, false});
    return true;
}

LRESULT DispatchMessageW(const MSG* message) {
    if (!message || !isWindow(message->hwnd))
        return 0;
    // The window's own procedure is called, not its class's, as the two fields can differ.
    return message->hwnd->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

// Succeeds even for a window that has gone; such a message is dropped when the queue is read.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostedQueue& queue = postedQueue();
    {
        const std::scoped_lock lock(queue.mutex);
        queue.messages.push_back({{window, message, wParam, lParam, 0, {}}, false});
    }
    queue.posted.notify_one();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // A thread waiting in SDL does not see the condition variable, so an event wakes it. The
        // message is queued first: if `pump` swallows the event, the search that follows already
        // finds the message.
        SDL_Event wakeUp{.type = SDL_EVENT_USER};
        SDL_PushEvent(&wakeUp);
    }
    return true;
}

void PostQuitMessage(int32_t exitCode) {
    PostedQueue& queue = postedQueue();
    {
        const std::scoped_lock lock(queue.mutex);
        queue.quit = true;
        queue.exitCode = exitCode;
    }
    queue.posted.notify_one();
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT) || !isWindow(track->hwndTrack))
        return false;
    if (!(track->dwFlags & TME_LEAVE))
        return true;
    if (pointerWindow == track->hwndTrack)
        track->hwndTrack->tracksLeave = true;
    else
        queueInput(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    return true;
}

}  // namespace vantorel::os
