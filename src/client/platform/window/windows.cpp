/*
 * Implements the user32 window calls with records in a map and one real SDL window. The first
 * suitable top-level window becomes the main one and opens the SDL window; the others exist only
 * as records. Messages pass through SendMessageA to the edit-box code, the window's own procedure
 * or DefWindowProcA. A class must be registered before its windows are created, because the
 * procedure is copied into the record at that moment.
 */
#include <SDL3/SDL.h>

#include <cstdio>
#include <map>
#include <utility>

#include "client/platform/gl/view.h"
#include "client/platform/window/edit_box.h"
#include "client/platform/window/sdl_window.h"
#include "client/platform/window/window_table.h"
#include "os/text.h"

namespace vantorel {

using namespace window;

namespace {

constexpr uint32_t firstHandle = 0x10040;
constexpr uint32_t handleStep = 4;

std::map<std::string, WNDCLASSEXA> classes;
// Ordered by handle, which is also the order of creation; the searches below depend on it.
// Inserting into a map moves no entries, so a pointer from findWindow survives the creation of
// further windows.
std::map<HWND, Window> windows;
// Only ever grows, so the handles run 0x10040, 0x10044 and so on.
uint32_t nextHandle = firstHandle;
HWND mainHandle{};
HWND focus{};

const char* orEmpty(const char* text) {
    return text ? text : "";
}

/// As _stricmp compares in the C locale: ASCII letters only.
bool sameClass(const std::string& name, const char* other) {
    return equalsIgnoringCase(name, other);
}

const WNDCLASSEXA* findClass(const std::string& name) {
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : &found->second;
}

// True for the first window that has no parent, is not an edit box and has a procedure. Once
// mainHandle is set, later top-level windows stay plain records.
bool becomesMainWindow(const Window& record) {
    return record.parent == HWND::none && !record.isEditBox && record.procedure && mainHandle == HWND::none;
}

// A popup counts only if it has none of the caption bits: WS_POPUP alone passes, WS_POPUP with
// WS_CAPTION does not.
bool asksForFullScreen(uint32_t style) {
    return (style & (WS_POPUP | WS_CAPTION)) == WS_POPUP;
}

// The record goes into the map before WM_CREATE is sent, so that the procedure can already use its
// own handle with the other calls. A null creation arrives as an lParam of 0.
HWND storeAndAnnounce(HWND handle, const Window& record, const CREATESTRUCTA* creation) {
    windows.emplace(handle, record);
    if (record.procedure)
        record.procedure(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(creation));
    return handle;
}

}  // namespace

Window* window::findWindow(HWND handle) {
    const auto found = windows.find(handle);
    return found == windows.end() ? nullptr : &found->second;
}

HWND window::mainWindowHandle() {
    return mainHandle;
}

// Looks the class up again by name, so the answer turns false once the class is unregistered.
bool window::mainWindowWantsDoubleClicks() {
    const Window* record = findWindow(mainHandle);
    const WNDCLASSEXA* windowClass = record ? findClass(record->className) : nullptr;
    return windowClass && (windowClass->style & CS_DBLCLKS);
}

// Stores a copy under the class name; registering the same name again replaces the earlier entry.
// Windows that already exist keep the procedure they were created with.
uint16_t RegisterClassExA(const WNDCLASSEXA& windowClass) {
    classes[orEmpty(windowClass.lpszClassName)] = windowClass;
    return static_cast<uint16_t>(classes.size());
}

bool UnregisterClassA(const char* className, HINSTANCE) {
    return classes.erase(orEmpty(className)) != 0;
}

HWND CreateWindowExA(uint32_t, const char* className, const char* title, uint32_t dwStyle, int32_t x,
                     int32_t y, int32_t width, int32_t height, HWND hWndParent, HMENU, HINSTANCE,
                     void* createParameter) {
    // An unknown class is no error: the window gets a null procedure, and SendMessageA then falls
    // back to DefWindowProcA. Edit boxes need no registration for the same reason.
    const WNDCLASSEXA* windowClass = findClass(orEmpty(className));
    const Window record{
        .className = orEmpty(className),
        .procedure = windowClass ? windowClass->lpfnWndProc : nullptr,
        .style = dwStyle,
        .x = x,
        .y = y,
        .width = width,
        .height = height,
        .parent = hWndParent,
        .title = orEmpty(title),
        .visible = (dwStyle & WS_VISIBLE) != 0,
        .isEditBox = sameClass(orEmpty(className), "edit"),
    };
    const auto handle = static_cast<HWND>(std::exchange(nextHandle, nextHandle + handleStep));
    if (!becomesMainWindow(record))
        return storeAndAnnounce(handle, record, nullptr);

    if (!ensureSdl())
        return {};
    // Set before WM_CREATE goes out, so that calls made from the procedure already recognise this
    // handle as the main window.
    mainHandle = handle;
    if (!openSdlWindow(record.title.c_str(), width, height, asksForFullScreen(dwStyle)))
        return {};
    const CREATESTRUCTA creation{createParameter};
    return storeAndAnnounce(handle, record, &creation);
}

// Texts live in the record's title, and the length is in bytes without the terminator. WM_CLOSE
// ends the program only for the main window.
LRESULT DefWindowProcA(HWND handle, uint32_t message, WPARAM, LPARAM lParam) {
    Window* record = findWindow(handle);
    if (!record)
        return 0;
    switch (message) {
    case WM_SETTEXT: record->title = orEmpty(reinterpret_cast<const char*>(lParam)); return 1;
    case WM_GETTEXTLENGTH: return std::ssize(record->title);
    case WM_CLOSE:
        if (handle == mainHandle)
            PostQuitMessage(0);
        return 0;
    default: return 0;
    }
}

LRESULT SendMessageA(HWND handle, uint32_t message, WPARAM wParam, LPARAM lParam) {
    Window* record = findWindow(handle);
    if (!record)
        return 0;
    // An edit box takes its messages here even if its class has a procedure.
    if (record->isEditBox)
        return editMessage(*record, message, wParam, lParam);
    return (record->procedure ? record->procedure : DefWindowProcA)(handle, message, wParam, lParam);
}

bool ShowWindow(HWND handle, int32_t command) {
    const bool show = command != SW_HIDE;
    if (Window* record = findWindow(handle))
        record->visible = show;
    // The record is updated for any window, but only the main one has something on screen to show
    // or hide.
    if (handle == mainHandle && vantorelSdlWindow())
        (show ? SDL_ShowWindow : SDL_HideWindow)(vantorelSdlWindow());
    return true;
}

// Changes only the record; the real window keeps its place and size.
bool MoveWindow(HWND handle, int32_t x, int32_t y, int32_t width, int32_t height, bool) {
    if (Window* record = findWindow(handle)) {
        record->x = x;
        record->y = y;
        record->width = width;
        record->height = height;
    }
    return true;
}

// Only a secondary window with a positive size answers from its record, as {0, 0, 200, 100} for
// one of 200 by 100. The main window, an unknown handle and an empty window all answer with the
// game's size.
bool GetClientRect(HWND handle, RECT& rect) {
    const Window* record = findWindow(handle);
    if (record && handle != mainHandle && record->width > 0 && record->height > 0)
        return SetRect(rect, 0, 0, record->width, record->height);
    SIZE game{};
    vantorelGameSize(game.cx, game.cy);
    return SetRect(rect, 0, 0, game.cx, game.cy);
}

HWND GetParent(HWND handle) {
    const Window* record = findWindow(handle);
    return record ? record->parent : HWND::none;
}

HWND GetFocus() {
    return focus;
}

HWND SetFocus(HWND handle) {
    // The focus changes first, so that GetFocus already gives the new window to whatever runs
    // below. Without a real window this is all that happens.
    const HWND previous = std::exchange(focus, handle);
    SDL_Window* real = vantorelSdlWindow();
    if (!real)
        return previous;
    if (Window* box = focusedEditBox()) {
        moveCaretToEnd(*box);
        // SDL delivers typed text only while text input is on, so it follows the focus: on for an
        // edit box, off otherwise.
        SDL_StartTextInput(real);
    } else {
        SDL_StopTextInput(real);
    }
    return previous;
}

HWND SetActiveWindow(HWND handle) {
    return handle;
}

// Every index other than GWL_USERDATA answers with the style.
uint32_t GetWindowLongA(HWND handle, int32_t index) {
    const Window* record = findWindow(handle);
    if (!record)
        return 0;
    return index == GWL_USERDATA ? record->userData : record->style;
}

uint32_t SetWindowLongA(HWND handle, int32_t index, uint32_t value) {
    const uint32_t previous = GetWindowLongA(handle, index);
    if (Window* record = findWindow(handle); record && index == GWL_USERDATA)
        record->userData = value;
    return previous;
}

// A null class or title matches anything. The class is compared without regard to case, the title
// exactly, and the oldest match wins.
HWND FindWindowA(const char* className, const char* title) {
    for (const auto& [handle, record] : windows) {
        if ((!className || sameClass(record.className, className)) && (!title || record.title == title))
            return handle;
    }
    return {};
}

HWND FindWindowExA(HWND parent, HWND after, const char* className, const char* title) {
    // Starts strictly after the given handle, so passing the last result back in walks through all
    // matches. A zero handle lies below every real one and starts at the beginning.
    for (auto at = windows.upper_bound(after); at != windows.end(); ++at) {
        const Window& record = at->second;
        if (record.parent == parent && (!className || sameClass(record.className, className)) &&
            (!title || record.title == title))
            return at->first;
    }
    return {};
}

int32_t GetWindowTextA(HWND handle, char* text, int32_t size) {
    const Window* record = findWindow(handle);
    // The size is tested before the cast, since a negative one would turn into a huge size_t.
    return record && size > 0 ? copyWindowText(*record, text, static_cast<size_t>(size)) : 0;
}

bool SetWindowTextA(HWND handle, const char* text) {
    Window* record = findWindow(handle);
    if (!record)
        return false;
    record->title = orEmpty(text);
    // The old selection could point past the end of a shorter text.
    if (record->isEditBox)
        moveCaretToEnd(*record);
    return true;
}

std::string windowText(HWND handle) {
    const Window* record = findWindow(handle);
    return record ? record->title : std::string{};
}

bool SetRect(RECT& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    rect = {left, top, right, bottom};
    return true;
}

bool PtInRect(const RECT& rect, POINT point) {
    return rect.contains(point);
}

int32_t MessageBoxA(HWND, const char* text, const char* caption, uint32_t style) {
    // Printed first, so that the message is not lost when SDL cannot start.
    std::fprintf(stderr, "[%s] %s\n", orEmpty(caption), orEmpty(text));
    if (ensureSdl()) {
        const auto kind = (style & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        SDL_ShowSimpleMessageBox(kind, orEmpty(caption), orEmpty(text), vantorelSdlWindow());
    }
    return IDOK;
}

}  // namespace vantorel
