#include "dialog/window.h"

#include "dialog/message_box.h"
#include "dialog/resources.h"
#include "os/clock.h"
#include "os/message_box.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>
#include <stdexcept>

namespace vantorel::dialog {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_DestroySurface)>;

/// The size of a window's small icon, in pixels.
constexpr int smallIconSize = 16;

/// The process's one window, which the served message boxes are drawn in.
std::atomic<Window*> openWindow = nullptr;

/// Shares the picture's pixels.
Surface surfaceOf(const Picture& picture, SDL_PixelFormat format) {
    return {SDL_CreateSurfaceFrom(picture.width, picture.height, format,
                                  const_cast<Colour*>(picture.pixels.data()),
                                  picture.width * int(sizeof(Colour))),
            SDL_DestroySurface};
}

KeyPress keyPressOf(const SDL_KeyboardEvent& event) {
    static constexpr std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_RETURN, Key::enter},  {SDLK_KP_ENTER, Key::enter},
        {SDLK_ESCAPE, Key::escape}, {SDLK_TAB, Key::tab},
        {SDLK_DELETE, Key::erase},  {SDLK_BACKSPACE, Key::backspace},
        {SDLK_LEFT, Key::left},     {SDLK_RIGHT, Key::right},
        {SDLK_UP, Key::up},         {SDLK_DOWN, Key::down},
        {SDLK_HOME, Key::home},     {SDLK_END, Key::end},
        {SDLK_A, Key::a},           {SDLK_C, Key::c},
        {SDLK_V, Key::v},           {SDLK_X, Key::x}};
    const auto known = std::ranges::find(keys, event.key, &std::pair<SDL_Keycode, Key>::first);
    return {known == std::end(keys) ? Key::other : known->second, (event.mod & SDL_KMOD_SHIFT) != 0,
            (event.mod & SDL_KMOD_CTRL) != 0};
}

Point pointOf(const auto& mouseEvent) {
    return {int(mouseEvent.x), int(mouseEvent.y)};
}

bool isLeftButton(const SDL_Event& event, SDL_EventType type) {
    return event.type == uint32_t(type) && event.button.button == SDL_BUTTON_LEFT;
}

}  // namespace

struct Mailbox::Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
    bool open = true;

    std::function<void()> take() {
        const std::scoped_lock lock(mutex);
        if (work.empty())
            return {};
        auto first = std::move(work.front());
        work.pop_front();
        return first;
    }
};

void Mailbox::post(std::function<void()> work) const {
    if (!queue_)
        return;
    const std::scoped_lock lock(queue_->mutex);
    if (!queue_->open)
        return;
    queue_->work.push_back(std::move(work));
    SDL_Event wakeUp{.type = SDL_EVENT_USER};
    SDL_PushEvent(&wakeUp);
}

void setWindowIcon(SDL_Window* window, const Picture& large, const Picture& small) {
    if (large.pixels.empty() && small.pixels.empty())
        return;
    const Surface icon = surfaceOf(large.pixels.empty() ? small : large, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return;
    if (!large.pixels.empty() && !small.pixels.empty())
        SDL_AddSurfaceAlternateImage(icon.get(), surfaceOf(small, SDL_PIXELFORMAT_RGBA32).get());
    SDL_SetWindowIcon(window, icon.get());
}

Window::Window(const std::string& title, int width, int height) : picture_(width, height) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO))
        window_ = SDL_CreateWindow(title.c_str(), width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window_)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    mailbox_.queue_ = std::make_shared<Mailbox::Queue>();
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_StartTextInput(window_);

    const SDL_HitTest hitTest = [](SDL_Window*, const SDL_Point* at, void* data) {
        const Window& self = *static_cast<Window*>(data);
        const Point point{at->x, at->y};
        const bool drags = self.boxes_.empty() && !self.controlAt(point) && self.dragsAt(point);
        return drags ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
    };
    SDL_SetWindowHitTest(window_, hitTest, this);
#ifndef _WIN32
    openWindow = this;
    os::drawOwnedBoxes([](void* owner, const char* text, const char* caption, uint32_t style) {
        Window* window = openWindow.load();
        if (!window || window->boxOwner() != owner)
            return os::boxOkAnswer;
        window->messageBox(caption ? caption : "", text ? text : "",
                           (style & 0xF0) == os::boxErrorIcon ? Icon::error : Icon::none);
        return os::boxOkAnswer;
    });
#endif
}

Window::~Window() {
    Window* self = this;
    openWindow.compare_exchange_strong(self, nullptr);
    {
        const std::scoped_lock lock(mailbox_.queue_->mutex);
        mailbox_.queue_->open = false;
    }
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::show() {
    if (!closed_)
        SDL_ShowWindow(window_);
}

void Window::minimise() {
    if (!closed_)
        SDL_MinimizeWindow(window_);
}

void Window::run() {
    serveUntil(closed_);
}

void Window::close() {
    closed_ = true;
    SDL_HideWindow(window_);
}

void Window::setCursor(Cursor cursor) {
    if (std::exchange(cursor_, cursor) == cursor)
        return;
    SDL_Cursor* const previous = SDL_GetCursor();
    SDL_SetCursor(cursor == Cursor::hand ? SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_POINTER)
                                         : SDL_GetDefaultCursor());
    if (previous != SDL_GetDefaultCursor())
        SDL_DestroyCursor(previous);
}

void Window::openSystemMenuByKeys() {
    SDL_SetHint(SDL_HINT_WINDOWS_ENABLE_MENU_MNEMONICS, "1");
}

void Window::setTick(int milliseconds) {
    tickInterval_ = milliseconds;
    nextTick_ = os::steadyMilliseconds() + milliseconds;
}

void Window::add(Control& control) {
    controls_.push_back(&control);
}

void Window::focus(Control& control) {
    focused_ = &control;
    control.enter();
    repaint();
}

void Window::messageBox(const std::string& caption, const std::string& text, Icon icon) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    MessageBox box(picture_.bounds(), caption, text, icon);
    if (boxes_.empty())
        onBoxShown(true);
    boxes_.push_back(&box);
    controlPressed_ = false;
    onMouseLeave();
    setCursor(Cursor::arrow);
    repaint();
    serveUntil(box.answered);
    boxes_.pop_back();
    if (boxes_.empty())
        onBoxShown(false);
    repaint();
}

void* Window::boxOwner() const {
#ifdef _WIN32
    return systemWindow();
#else
    return window_;
#endif
}

void Window::setIcon(os::IconHandle icon, bool big) {
    if (!icon)
        return;
#ifdef _WIN32
    os::setSystemWindowIcon(systemWindow(), icon, big);
#else
    Picture& slot = big ? bigIcon_ : smallIcon_;
    slot = loadIcon(icon->module, icon->group, big ? windowIconSize : smallIconSize).value_or(Picture());
    setWindowIcon(window_, bigIcon_, smallIcon_);
#endif
}

void* Window::systemWindow() const {
    return SDL_GetPointerProperty(SDL_GetWindowProperties(window_), SDL_PROP_WINDOW_WIN32_HWND_POINTER,
                                  nullptr);
}

void Window::serveUntil(const bool& done) {
    show();
    while (!done && !closed_)
        serveOnce();
}

void Window::serveOnce() {
    if (std::exchange(stale_, false))
        present();
    const bool ticking = tickInterval_ > 0 && boxes_.empty();
    const int64_t wait = ticking ? std::max<int64_t>(nextTick_ - os::steadyMilliseconds(), 0) : -1;
    if (SDL_Event event; SDL_WaitEventTimeout(&event, int32_t(wait)))
        handle(event);
    if (ticking && tickInterval_ > 0 && !closed_ && os::steadyMilliseconds() >= nextTick_) {
        setTick(tickInterval_);
        onTick();
    }
}

void Window::present() {
    onPaint(picture_);
    Control* const active = activeControl();
    for (Control* control : controls_)
        if (control->visible && control != active) {
            onControlColours(*control);
            control->paint(picture_, false);
        }
    if (active) {
        onControlColours(*active);
        active->paint(picture_, boxes_.empty());
    }
    if (!boxes_.empty())
        boxes_.back()->paint(picture_);

    if (SDL_Surface* screen = SDL_GetWindowSurface(window_)) {
        SDL_BlitSurfaceScaled(surfaceOf(picture_, SDL_PIXELFORMAT_RGBX32).get(), nullptr, screen, nullptr,
                              SDL_SCALEMODE_LINEAR);
        SDL_UpdateWindowSurface(window_);
    }
}

void Window::runPosted() {
    // One piece at a time: any of them may open a box, under which the rest goes on in order.
    while (!closed_)
        if (const auto work = mailbox_.queue_->take())
            work();
        else
            break;
}

void Window::handle(const SDL_Event& event) {
    if (event.type == SDL_EVENT_USER)
        runPosted();
    else if (event.type == SDL_EVENT_QUIT || event.type == SDL_EVENT_WINDOW_CLOSE_REQUESTED)
        close();
    else if (event.type == SDL_EVENT_WINDOW_EXPOSED)
        repaint();
    else if (boxes_.empty())
        handleInput(event);
    else
        handleBoxInput(event, *boxes_.back());
}

void Window::handleBoxInput(const SDL_Event& event, MessageBox& box) {
    if (event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat) {
        const Key key = keyPressOf(event.key).key;
        box.answered = key == Key::enter || key == Key::escape;
    } else if (event.type == SDL_EVENT_TEXT_INPUT) {
        box.answered = event.text.text[0] == ' ';
    } else if (event.type == SDL_EVENT_MOUSE_MOTION) {
        stale_ |= box.track(pointOf(event.motion));
    } else if (isLeftButton(event, SDL_EVENT_MOUSE_BUTTON_DOWN)) {
        box.press(pointOf(event.button));
        repaint();
    } else if (isLeftButton(event, SDL_EVENT_MOUSE_BUTTON_UP)) {
        box.release(pointOf(event.button));
        repaint();
    }
}

void Window::handleInput(const SDL_Event& event) {
    if (event.type == SDL_EVENT_KEY_DOWN) {
        // An Enter that is still held after it closed a box must not act again.
        if (const KeyPress press = keyPressOf(event.key); press.key != Key::enter || !event.key.repeat)
            handleKey(press);
    } else if (event.type == SDL_EVENT_TEXT_INPUT && activeControl()) {
        activeControl()->type(event.text.text);
        repaint();
    } else if (event.type == SDL_EVENT_MOUSE_MOTION) {
        handleMotion(pointOf(event.motion), controlPressed_);
    } else if (isLeftButton(event, SDL_EVENT_MOUSE_BUTTON_DOWN)) {
        handlePress(pointOf(event.button));
    } else if (isLeftButton(event, SDL_EVENT_MOUSE_BUTTON_UP)) {
        if (!std::exchange(controlPressed_, false))
            onMouseUp(pointOf(event.button));
    } else if (event.type == SDL_EVENT_WINDOW_MOUSE_LEAVE) {
        onMouseLeave();
    } else if (event.type == SDL_EVENT_MOUSE_WHEEL) {
        onWheelTurned({int(event.wheel.mouse_x), int(event.wheel.mouse_y)},
                      int(std::lround(event.wheel.y * float(wheelDeltaOfNotch))));
    }
}

bool Control::ownProcedure(Control& control, const KeyPress& press) {
    if (press.key == Key::tab)
        return false;
    control.key(press);
    return true;
}

void Window::onWheelTurned(Point point, int delta) {
    wheel_ += float(delta) / float(wheelDeltaOfNotch);
    const int notches = int(wheel_);
    wheel_ -= float(notches);
    if (notches != 0)
        onWheel(point, notches);
}

void Window::handleKey(const KeyPress& press) {
    Control* const active = activeControl();
    repaint();
    if (active && active->isOpen())
        return active->key(press);
    if (onKey(press))
        return;
    if (active && active->procedure(*active, press))
        return;
    if (press.key == Key::tab)
        focusNext(press.shift);
}

void Window::handlePress(Point point) {
    Control* const control = controlAt(point);
    controlPressed_ = control != nullptr;
    if (!control)
        return onMouseDown(point);
    focused_ = control;
    control->press(point);
    repaint();
}

void Window::handleMotion(Point point, bool held) {
    Control* const control = held ? activeControl() : controlAt(point);
    if (!control)
        return onMouseMove(point);
    onMouseLeave();
    setCursor(Cursor::arrow);
    stale_ |= control->track(point, held);
}

void Window::focusNext(bool backwards) {
    std::vector<Control*> order = controls_;
    if (backwards)
        std::ranges::reverse(order);
    if (const auto current = std::ranges::find(order, focused_); current != order.end())
        std::ranges::rotate(order, current + 1);
    if (const auto next = std::ranges::find_if(order, &Control::visible); next != order.end())
        focus(**next);
}

Control* Window::controlAt(Point point) const {
    if (Control* active = activeControl(); active && active->isOpen())
        return active;
    for (Control* control : controls_)
        if (control->visible && control->area.contains(point))
            return control;
    return nullptr;
}

Control* Window::activeControl() const {
    return focused_ && focused_->visible ? focused_ : nullptr;
}

}  // namespace vantorel::dialog
