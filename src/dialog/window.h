#pragma once

#include "dialog/controls.h"
#include "os/resource_module.h"

#include <memory>

struct SDL_Window;
union SDL_Event;

namespace vantorel::dialog {

class MessageBox;

enum class Icon { none, information, warning, error };
enum class Cursor { arrow, hand };

/// A wheel's turn by one notch, as the system reports turns.
inline constexpr int wheelDeltaOfNotch = 120;

/// Gives any window an icon in one or two sizes, of which the system picks the one that fits. A picture
/// without pixels is left out.
void setWindowIcon(SDL_Window* window, const Picture& large, const Picture& small = {});

/// Carries work from any thread to a window's own. Copies may outlive the window: what they post then is
/// dropped.
class Mailbox {
public:
    void post(std::function<void()> work) const;

private:
    friend class Window;
    struct Queue;
    std::shared_ptr<Queue> queue_;
};

/// A borderless window in the middle of the screen, painted whole into one picture and only when asked to.
/// A process has one at a time; all but its mailbox belongs to the thread that made it.
class Window {
public:
    /// Hidden until `show` or `run`. Throws std::runtime_error when there is no screen.
    Window(const std::string& title, int width, int height);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setIcon(const Picture& large, const Picture& small = {}) { setWindowIcon(window_, large, small); }
    /// Gives the window an icon that the system has loaded, as its big or its small one.
    void setIcon(os::IconHandle icon, bool big);
    void show();
    /// Shows it as a button of the task bar only.
    void minimise();
    /// Shows the window and serves it until `close`.
    void run();
    /// Hides the window, and ends `run` and every open message box.
    void close();
    bool closed() const { return closed_; }

    void repaint() { stale_ = true; }
    /// The system's own handle of the window where it has one that other code can place things in (on
    /// Windows), else null.
    void* systemWindow() const;
    /// The owner to give the system's message boxes for this window (`os::MessageBoxA`). Where the system
    /// has no boxes that belong to a window, this kit draws them over the window as `messageBox` does.
    void* boxOwner() const;
    void setCursor(Cursor cursor);
    /// Lets Alt and Space open the window's system menu where the system gives it one.
    void openSystemMenuByKeys();
    Mailbox mailbox() const { return mailbox_; }
    /// Has `onTick` called about this often, though not under a message box; 0 stops it.
    void setTick(int milliseconds);

    /// The control must live as long as the window. Tab visits the visible ones in the order of adding.
    void add(Control& control);
    void focus(Control& control);
    bool hasFocus(const Control& control) const { return focused_ == &control; }

    /// Prints "[caption] text" to standard error, lays a box over the window and waits for OK, Enter, Escape
    /// or the space bar. Posted work goes on meanwhile.
    void messageBox(const std::string& caption, const std::string& text, Icon icon = Icon::none);

protected:
    /// Paints what lies under the controls.
    virtual void onPaint(Picture& target) = 0;
    /// Before each control paints itself: may set its `ink` and `background`.
    virtual void onControlColours(Control&) {}
    /// The left button and the pointer, where no control takes them.
    virtual void onMouseMove(Point) {}
    virtual void onMouseDown(Point) {}
    virtual void onMouseUp(Point) {}
    virtual void onMouseLeave() {}
    /// Whole notches; positive away from the user.
    virtual void onWheel(Point, int /*notches*/) {}
    /// What one turn of the wheel reports, `wheelDeltaOfNotch` a notch. Adds the parts of a notch up until
    /// they make whole ones for `onWheel`.
    virtual void onWheelTurned(Point point, int delta);
    /// Sees a key before Tab's handling and the focused control do, and answers whether it took it.
    virtual bool onKey(const KeyPress&) { return false; }
    virtual void onTick() {}
    /// When the first message box is laid over the window, and when the last has gone.
    virtual void onBoxShown(bool /*shown*/) {}
    /// Whether a press there, outside the controls, moves the window instead of reaching `onMouseDown`.
    virtual bool dragsAt(Point) const { return false; }

private:
    void serveUntil(const bool& done);
    void serveOnce();
    void present();
    void runPosted();
    void handle(const SDL_Event& event);
    void handleBoxInput(const SDL_Event& event, MessageBox& box);
    void handleInput(const SDL_Event& event);
    void handleKey(const KeyPress& press);
    void handlePress(Point point);
    void handleMotion(Point point, bool held);
    void focusNext(bool backwards);
    Control* controlAt(Point point) const;
    Control* activeControl() const;

    SDL_Window* window_ = nullptr;
    Picture picture_;
    Mailbox mailbox_;
    std::vector<Control*> controls_;
    Control* focused_ = nullptr;
    bool controlPressed_ = false;     ///< The left button went down on a control and is still held.
    std::vector<MessageBox*> boxes_;  ///< The last is on top.
    Cursor cursor_ = Cursor::arrow;
    int tickInterval_ = 0;
    int64_t nextTick_ = 0;
    float wheel_ = 0;  ///< What has been turned of the next notch.
    bool stale_ = true;
    bool closed_ = false;
#ifndef _WIN32
    Picture bigIcon_, smallIcon_;  ///< Of the icon that the system loaded, as the window wears them.
#endif
};

}  // namespace vantorel::dialog
