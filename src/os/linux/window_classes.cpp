// Window classes, windows and their procedures, focus, text and the painting of the window interface.

#include "os/linux/window_state.h"
#include "os/text.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace vantorel::os {
namespace {

// Every window from its creation until destroyTree takes it out. A handle is looked up here by its
// address alone, so one whose window is gone can be tested without reading freed memory.
std::set<HWND>& liveWindows() {
    static std::set<HWND> windows;
    return windows;
}

/// By name without regard to case, as the system finds them.
std::map<std::u16string, std::unique_ptr<WindowClass>>& classes() {
    // Windows keep plain pointers to their class. Each class is allocated on its own and no entry
    // is taken out, so those pointers stay good as the map grows.
    static std::map<std::u16string, std::unique_ptr<WindowClass>> registered;
    return registered;
}

// Folds the letters a to z only, so "Edit" and "EDIT" share a key, while letters beyond ASCII must
// match exactly.
std::u16string classKey(std::u16string_view name) {
    std::u16string key(name);
    for (char16_t& unit : key)
        if (unit >= u'a' && unit <= u'z')
            unit = char16_t(unit - u'a' + u'A');
    return key;
}

WindowClass* registerClass(std::u16string_view name, WNDPROC procedure, HCURSOR cursor, HBRUSH background) {
    // The lookup makes an empty entry for a new name, which is filled below; a full one means the
    // name is taken, and the first registration stands.
    auto& entry = classes()[classKey(name)];
    if (entry)
        return nullptr;
    entry = std::make_unique<WindowClass>(WindowClass{std::u16string(name), procedure, cursor, background});
    return entry.get();
}

WindowClass* findClass(const char16_t* name) {
    // The built-in controls are registered once, on the first search, so they are there before any
    // class of the program can be found or added.
    static const bool controls = [] {
        registerClass(u"EDIT", editProcedure, LoadCursorW(nullptr, MAKEINTRESOURCEW(idcArrow)), nullptr);
        registerClass(u"COMBOBOX", comboProcedure, LoadCursorW(nullptr, MAKEINTRESOURCEW(idcArrow)), nullptr);
        return true;
    }();
    (void)controls;
    // By the system's convention a value up to 0xFFFF is an atom in place of a pointer. It must
    // not be read as text, and classes are found by name only.
    if (!name || uintptr_t(name) <= 0xFFFF)
        return nullptr;
    const auto found = classes().find(classKey(name));
    return found == classes().end() ? nullptr : found->second.get();
}

// The window with the keyboard focus, or null. Destroying or hiding the window has to clear it.
HWND focused = nullptr;

// Starts SDL's video once and remembers the result, so a failure is not tried again. The hints
// come first because SDL reads them while it starts or makes its first window.
bool videoReady() {
    static const bool ready = [] {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // The program ends as the system ends it, not through a message of SDL's.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        return SDL_InitSubSystem(SDL_INIT_VIDEO);
    }();
    return ready;
}

/// The system's hit test of a top-level window: WM_NCHITTEST to the window under the point.
SDL_HitTestResult hitTest(SDL_Window*, const SDL_Point* at, void* data) {
    const auto window = static_cast<HWND>(data);
    // An open box or dropped list may lie over a caption, so the whole window then counts as
    // ordinary area and a press there does not start a drag.
    if (!isWindow(window) || openBox() || droppedCombo())
        return SDL_HITTEST_NORMAL;
    HWND target = window;
    // Goes down one level at a time to the innermost visible child under the point. Where siblings
    // overlap, the one earlier in the list is taken.
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (HWND child : target->children)
            if (child->visible && contains(rectInTopLevel(child), at->x, at->y)) {
                target = child, deeper = true;
                break;
            }
    }
    int x = 0, y = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    // The message carries screen coordinates: a window at (100, 50) and a point at (10, 5) in it
    // give (110, 55).
    const LRESULT code = SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(WORD(x + at->x), WORD(y + at->y)));
    return code == HTCAPTION ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

// Marks an area, in the window's own client coordinates, for repainting, in the window and its
// visible children. It only records; UpdateWindow sends the paint messages. For a child at left 20
// an area starting at 30 starts at 10. The dropped combo is marked whole, even if the area misses
// it.
void invalidateTree(HWND window, const RECT& area, bool erase) {
    const RECT client{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    const RECT part = intersection(area, client);
    if (part.left >= part.right || part.top >= part.bottom)
        return;
    // One rectangle holds all that waits for painting, so two areas grow to the box around both:
    // {0, 0, 10, 10} and {20, 20, 30, 30} become {0, 0, 30, 30}.
    window->update =
        window->invalid
            ? RECT{std::min(window->update.left, part.left), std::min(window->update.top, part.top),
                   std::max(window->update.right, part.right), std::max(window->update.bottom, part.bottom)}
            : part;
    window->invalid = true;
    // Once asked for, erasing stays due until BeginPaint, even if later calls do not ask for it.
    window->erase = window->erase || erase;
    // The controls paint themselves over what their parent paints.
    for (HWND child : window->children)
        if (child == droppedCombo())
            invalidateTree(child, {INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2}, erase);
        else if (child->visible)
            invalidateTree(child,
                           {part.left - child->rect.left, part.top - child->rect.top,
                            part.right - child->rect.left, part.bottom - child->rect.top},
                           erase);
}

void invalidateWhole(HWND window) {
    // Stands for an area without bounds. The halved limits leave room for subtracting the
    // children's offsets without overflow.
    invalidateTree(window, {INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2}, true);
}

// Makes a drawing context whose origin and clip are in the top-level window's coordinates, since a
// child has no SDL window of its own. The caller owns it and gives it back through EndPaint or
// ReleaseDC. Unless beyondClient is set, the clip is cut to the window's client area.
HDC contextOf(HWND window, const RECT& clipInClient, bool beyondClient = false) {
    auto* context = new HDC__();
    context->window = window;
    const RECT client = rectInTopLevel(window);
    context->origin = {client.left, client.top};
    const RECT clip{client.left + clipInClient.left, client.top + clipInClient.top,
                    client.left + clipInClient.right, client.top + clipInClient.bottom};
    context->clip = beyondClient ? clip : intersection(client, clip);
    context->font = window->font;
    return context;
}

// Destroys a window and everything below it. The parent hears WM_DESTROY first, while its children
// still exist. The children are walked in a copy and checked again, as a handler may destroy some
// of them or change the list.
void destroyTree(HWND window) {
    SendMessageW(window, WM_DESTROY, 0, 0);
    for (HWND child : std::vector<HWND>(window->children))
        if (isWindow(child))
            destroyTree(child);
    // From here on isWindow denies the handle, so messages sent to it are dropped while the rest
    // is taken apart.
    liveWindows().erase(window);
    forgetWindow(window);
    if (window->sdl)
        removeTopLevel(window);
    if (focused == window)
        focused = nullptr;
    if (window->sdl)
        SDL_DestroyWindow(window->sdl);
    delete window;
}

LRESULT copyText(HWND window, WPARAM room, LPARAM buffer) {
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out || room == 0)
        return 0;
    // The room counts the terminator: "Hello" into a room of 4 gives "Hel" and answers 3.
    const size_t length = std::min(window->text.size(), size_t(room) - 1);
    std::copy_n(window->text.data(), length, out);
    out[length] = 0;
    return LRESULT(length);
}

void setIcon(HWND window, HICON icon, bool big) {
    // Index 1 is the big icon, 0 the small one. The handle is only stored, so the icon stays its
    // maker's to free.
    window->icons[big ? 1 : 0] = icon;
    if (!window->sdl)
        return;
    // The big icon is preferred and the small one stands in for it. With neither, SDL's window
    // keeps the icon it had.
    HICON large = window->icons[1] ? window->icons[1] : window->icons[0];
    if (!large)
        return;
    auto surfaceOf = [](HICON of) {
        // The surface uses the icon's own pixels without copying them, 4 bytes each, so the icon
        // must outlive it.
        return SDL_CreateSurfaceFrom(of->width, of->height, SDL_PIXELFORMAT_RGBA32, of->rgba.data(),
                                     of->width * 4);
    };
    SDL_Surface* surface = surfaceOf(large);
    if (!surface)
        return;
    if (window->icons[0] && window->icons[1] && window->icons[0] != window->icons[1])
        if (SDL_Surface* small = surfaceOf(window->icons[0])) {
            // The surface takes its own reference to the alternate image, so ours can be dropped
            // right after.
            SDL_AddSurfaceAlternateImage(surface, small);
            SDL_DestroySurface(small);
        }
    SDL_SetWindowIcon(window->sdl, surface);
    SDL_DestroySurface(surface);
}

}  // namespace

HDC contextBeyondClient(HWND window, const RECT& clip) {
    // Marked before the drawing, because ReleaseDC does not mark it afterwards.
    topLevelOf(window)->stale = true;
    return contextOf(window, clip, true);
}

bool isWindow(HWND window) {
    return window && liveWindows().contains(window);
}

HWND topLevelOf(HWND window) {
    while (window->parent)
        window = window->parent;
    return window;
}

// The window's client area in its top-level window's coordinates. Each child's place is relative
// to its parent, so the offsets on the way up add up: a 30 by 40 control at (10, 20) in a panel at
// (100, 50) gives {110, 70, 140, 110}. The top-level window's own place is not added.
RECT rectInTopLevel(HWND window) {
    RECT rect{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    for (HWND at = window; at->parent; at = at->parent) {
        rect.left += at->rect.left, rect.right += at->rect.left;
        rect.top += at->rect.top, rect.bottom += at->rect.top;
    }
    return rect;
}

// The right and bottom edges are outside, so rectangles that touch share no point and an empty one
// contains none.
bool contains(const RECT& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

RECT intersection(const RECT& a, const RECT& b) {
    RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet give an empty one, never a negative size: from 0 to 10 and from
    // 20 to 30 give left 20 and right 20.
    if (both.right < both.left)
        both.right = both.left;
    if (both.bottom < both.top)
        both.bottom = both.top;
    return both;
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
    // The screen is known from the first class on, as the system's metrics are before any window.
    videoReady();
    // The search for EDIT is there for its side effect: it registers the built-in controls first,
    // so the program's classes cannot take their names.
    if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXW) || !windowClass->lpfnWndProc ||
        !findClass(u"EDIT") || !windowClass->lpszClassName || uintptr_t(windowClass->lpszClassName) <= 0xFFFF)
        return 0;
    if (!registerClass(windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->hCursor,
                       windowClass->hbrBackground))
        return 0;
    // A value other than 0 that tells success. With the two built-in controls counted, the
    // program's first class gets 0xC003; findClass does not accept it in place of a name.
    return ATOM(0xC000 + classes().size());
}

// Makes a child as a mere record within its parent, and a top-level window with an SDL window and
// a picture of its own. The window is entered in the lists before WM_CREATE, so its procedure can
// already send it messages and create children. Null for an unknown class, a parent that is no
// window, a failure of SDL or a refusal by the procedure.
HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style,
                     int32_t x, int32_t y, int32_t width, int32_t height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* parameter) {
    WindowClass* windowClass = findClass(className);
    const bool child = style & WS_CHILD;
    if (!windowClass || (child && !isWindow(parent)) || (parent && !isWindow(parent)))
        return nullptr;
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT)
        width = 640, height = 480;
    width = std::max(width, 0), height = std::max(height, 0);

    auto* window = new HWND__();
    window->windowClass = windowClass;
    window->procedure = windowClass->procedure;
    window->style = style;
    window->text = windowName ? windowName : u"";
    // A parent given without WS_CHILD is checked and passed on in WM_CREATE but not kept, so a
    // null parent marks a top-level window throughout.
    window->parent = child ? parent : nullptr;
    // A top-level window's rectangle starts at 0, 0 and holds just its size; where it is on the
    // screen is asked of SDL.
    window->rect = child ? RECT{x, y, x + width, y + height} : RECT{0, 0, width, height};
    if (!child) {
        if (!videoReady()) {
            delete window;
            return nullptr;
        }
        const SDL_WindowFlags flags = SDL_WINDOW_HIDDEN | (style & WS_POPUP ? SDL_WINDOW_BORDERLESS : 0);
        // SDL refuses a window without a size, so it gets at least 1 by 1, while the rectangle may
        // stay empty.
        window->sdl =
            SDL_CreateWindow(toUtf8(window->text).c_str(), std::max(width, 1), std::max(height, 1), flags);
        if (!window->sdl) {
            delete window;
            return nullptr;
        }
        SDL_SetWindowPosition(window->sdl, x, y);
        SDL_SetWindowHitTest(window->sdl, hitTest, window);
        SDL_StartTextInput(window->sdl);
        window->picture = Pixels(width, height);
    }
    liveWindows().insert(window);
    if (window->sdl)
        addTopLevel(window);
    if (window->parent)
        window->parent->children.push_back(window);

    CREATESTRUCTW create{parameter, instance, menu,        parent,     height,    width,
                         y,         x,        LONG(style), windowName, className, exStyle};
    // An answer of -1 refuses the creation, and the window goes the usual way, WM_DESTROY
    // included.
    if (SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // Shown only after WM_CREATE, so that the procedure has set the window up first. ShowWindow
    // sets the style bit again together with the visible flag.
    if (isWindow(window) && style & WS_VISIBLE) {
        window->style &= ~WS_VISIBLE;
        ShowWindow(window, SW_SHOW);
    }
    // A handler may have destroyed the window in the meantime, so the handle is checked before it
    // is given out.
    return isWindow(window) ? window : nullptr;
}

BOOL DestroyWindow(HWND window) {
    if (!isWindow(window))
        return false;
    // Parent and place are read now, as destroyTree frees the window; the place is needed
    // afterwards to repaint what it covered.
    HWND parent = window->parent;
    const RECT place = window->rect;
    if (parent)
        std::erase(parent->children, window);
    destroyTree(window);
    if (parent)
        invalidateTree(parent, place, true);
    return true;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!isWindow(window))
        return 0;
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSCOMMAND:
        // The system keeps the low four bits of the command for itself, so they are masked off
        // before comparing.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Painting nothing still matters: BeginPaint clears the invalid mark and has the
        // background erased. Without it UpdateWindow would send WM_PAINT again each time.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        // The 0 reaches BeginPaint, which then sets fErase to tell the painter that the background
        // is still to be drawn.
        if (!window->windowClass->background)
            return 0;
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, window->windowClass->background);
        return 1;
    }
    case WM_NCHITTEST: return HTCLIENT;
    case WM_SETTEXT:
        window->text = lParam ? reinterpret_cast<const char16_t*>(lParam) : u"";
        if (window->sdl)
            SDL_SetWindowTitle(window->sdl, toUtf8(window->text).c_str());
        return true;
    case WM_GETTEXT: return copyText(window, wParam, lParam);
    case WM_GETTEXTLENGTH: return LRESULT(window->text.size());
    case WM_SETFONT:
        window->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam says whether to redraw at once.
        if (LOWORD(uintptr_t(lParam)))
            invalidateWhole(window);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(window->font);
    case WM_SETICON: {
        if (wParam != ICON_SMALL && wParam != ICON_BIG)
            return 0;
        HICON previous = window->icons[wParam == ICON_BIG ? 1 : 0];
        setIcon(window, reinterpret_cast<HICON>(lParam), wParam == ICON_BIG);
        return reinterpret_cast<LRESULT>(previous);
    }
    // The wheel turns what is under the pointer, or its parents.
    case WM_MOUSEWHEEL: return window->parent ? SendMessageW(window->parent, message, wParam, lParam) : 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        // One brush, made at the first request and shared by all later ones, so a receiver must
        // not delete it.
        static const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        auto* context = reinterpret_cast<HDC>(wParam);
        SetTextColor(context, RGB(0, 0, 0));
        SetBkColor(context, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(white);
    }
    default: return 0;
    }
}

// Lets a replacement procedure pass a message on to the one it replaced, which SetWindowLongPtrW
// answered when it was set.
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LONG_PTR SetWindowLongPtrW(HWND window, int32_t index, LONG_PTR value) {
    if (!isWindow(window))
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        // SendMessageW calls the procedure without testing it, so null is refused and the present
        // one stays.
        if (!value)
            return 0;
        return reinterpret_cast<LONG_PTR>(std::exchange(window->procedure, reinterpret_cast<WNDPROC>(value)));
    case GWLP_USERDATA: return std::exchange(window->userData, value);
    default: return 0;
    }
}

LONG_PTR GetWindowLongPtrW(HWND window, int32_t index) {
    if (!isWindow(window))
        return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWLP_USERDATA: return window->userData;
    default: return 0;
    }
}

BOOL ShowWindow(HWND window, int32_t command) {
    if (!isWindow(window))
        return false;
    const bool wasVisible = window->visible;
    const bool show = command != SW_HIDE;
    window->visible = show;
    if (show)
        window->style |= WS_VISIBLE;
    else
        window->style &= ~WS_VISIBLE;
    if (window->sdl) {
        // Minimizing counts as showing, so a hidden window is first shown here and then minimized
        // below.
        if (show && !wasVisible)
            SDL_ShowWindow(window->sdl);
        if (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE ||
            command == SW_FORCEMINIMIZE)
            SDL_MinimizeWindow(window->sdl);
        else if (!show && wasVisible)
            SDL_HideWindow(window->sdl);
    }
    if (show && !wasVisible)
        invalidateWhole(window);
    else if (!show && wasVisible) {
        // The focus goes when the hidden window has it or is the top-level window of the one that
        // has it. No WM_KILLFOCUS is sent here.
        if (focused && (focused == window || topLevelOf(focused) == window))
            focused = nullptr;
        if (window->parent)
            invalidateTree(window->parent, window->rect, true);
    }
    return wasVisible;
}

// A window counts as visible only if all its parents are too, up to the top-level one.
BOOL IsWindowVisible(HWND window) {
    for (; isWindow(window); window = window->parent)
        if (!window->visible)
            return false;
        else if (!window->parent)
            return true;
    return false;
}

HWND GetParent(HWND window) {
    return isWindow(window) ? window->parent : nullptr;
}

HWND SetFocus(HWND window) {
    if (window && !isWindow(window))
        return nullptr;
    HWND previous = focused;
    if (previous == window)
        return previous;
    // Set before the messages, so a handler that calls GetFocus already sees the new window.
    focused = window;
    if (isWindow(previous))
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The handler of WM_KILLFOCUS may have moved the focus on or destroyed this window; then it
    // must not be told that it has the focus.
    if (isWindow(window) && focused == window)
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus() {
    return isWindow(focused) ? focused : nullptr;
}

int32_t GetWindowTextW(HWND window, char16_t* text, int32_t room) {
    if (!isWindow(window) || !text || room <= 0)
        return 0;
    // Asked by message rather than read from the window, so a class with its own procedure can
    // answer with its own text.
    return int32_t(SendMessageW(window, WM_GETTEXT, WPARAM(room), reinterpret_cast<LPARAM>(text)));
}

int32_t GetWindowTextLengthW(HWND window) {
    return isWindow(window) ? int32_t(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL SetWindowTextW(HWND window, const char16_t* text) {
    return isWindow(window) && SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!isWindow(window) || !rect)
        return false;
    *rect = {0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    return true;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (!isWindow(window) || !point)
        return false;
    HWND top = topLevelOf(window);
    int x = 0, y = 0;
    SDL_GetWindowPosition(top->sdl, &x, &y);
    const RECT client = rectInTopLevel(window);
    // Takes off the top-level window's place on the screen and the window's place within it: with
    // (100, 50) and (10, 20), the screen point (150, 90) becomes (40, 20).
    point->x -= x + client.left;
    point->y -= y + client.top;
    return true;
}

// Calls the procedure directly and returns its answer, with no queue between. A handle that is no
// longer a window gets 0, which lets callers send without checking first.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!isWindow(window))
        return 0;
    return window->procedure(window, message, wParam, lParam);
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (!isWindow(window))
        return false;
    if (rect)
        invalidateTree(window, *rect, erase);
    else
        invalidateTree(window, {INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2}, erase);
    return true;
}

BOOL UpdateWindow(HWND window) {
    if (!isWindow(window))
        return false;
    // The window is painted before its children, so that they come out on top. A hidden one keeps
    // its invalid mark until it is shown.
    if (window->invalid && IsWindowVisible(window))
        SendMessageW(window, WM_PAINT, 0, 0);
    for (HWND child : std::vector<HWND>(window->children))
        if (isWindow(child))
            UpdateWindow(child);
    return true;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!isWindow(window) || !paint)
        return nullptr;
    // With nothing invalid the area is empty, and so is the clip: what is drawn then has no
    // effect.
    const RECT update = window->invalid ? window->update : RECT{};
    const bool erase = window->erase;
    // Cleared before any painting, so an area invalidated while the handler runs is kept for the
    // next WM_PAINT.
    window->invalid = window->erase = false;
    HDC context = contextOf(window, update);
    *paint = {};
    paint->hdc = context;
    paint->rcPaint = update;
    // The message is sent only if erasing was asked for; fErase stays set if the procedure
    // answered 0 and so left the background undrawn.
    paint->fErase = erase && !SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(context), 0);
    return context;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (!paint || !paint->hdc)
        return false;
    // The handler may have destroyed its window while painting; the context is freed all the same.
    if (isWindow(window))
        topLevelOf(window)->stale = true;
    delete paint->hdc;
    return true;
}

HDC GetDC(HWND window) {
    if (!isWindow(window))
        return nullptr;
    // Nothing reports the end of this drawing, so the top-level window is marked stale when the
    // context is handed out.
    topLevelOf(window)->stale = true;
    return contextOf(window, {INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2});
}

// Frees a context from GetDC or contextBeyondClient; one that belongs to no window is left alone
// and answers 0.
int32_t ReleaseDC(HWND, HDC context) {
    if (!context || !context->window)
        return 0;
    delete context;
    return 1;
}

}  // namespace vantorel::os
