#include "launcher/launcher_window.h"
#include "launcher/layout.h"
#include "launcher/system_backend.h"
#include "launcher/window_globals.h"
#include "os/desktop.h"
#include "os/files.h"
#include "os/process.h"

#include <utility>

namespace {

using namespace vantorel;
using namespace vantorel::launcher;

constexpr const char* instance_mutex_name = "VantorelKesraLauncher";
constexpr const char16_t* window_class = u"VantorelKesraLauncher";
constexpr int32_t show_default = os::SW_SHOWDEFAULT;
constexpr uint16_t launcher_icon = 1;

os::HICON own_icon(int32_t size) {
    return static_cast<os::HICON>(os::LoadImageW(window_globals.instance, os::MAKEINTRESOURCEW(launcher_icon),
                                                 os::IMAGE_ICON, size, size, os::LR_DEFAULTCOLOR));
}

}  // namespace

/// Takes no notice of its command line. Answers 0 on every path.
int wWinMain(os::HINSTANCE instance, os::HINSTANCE, const char16_t*, int32_t show_command) {
    window_globals.instance_mutex = new os::NamedMutex(instance_mutex_name);
    if (window_globals.instance_mutex->alreadyExisted())
        return 0;
    window_globals.instance = instance;

    // Whole, however long: cut to a buffer of 260 units, the path would name another folder and file.
    const std::u16string program = utf8_to_wide(os::programPath());
    const size_t separator = program.find_last_of(u"/\\");
    const size_t name_start = separator == program.npos ? 0 : separator + 1;
    window_globals.game_dir = program.substr(0, name_start);
    window_globals.exe_name = program.substr(name_start);
    const std::string game_dir = game_dir_text();
    os::removeFile(wide_to_utf8(
        wstring_concat(wstring_concat(window_globals.game_dir, window_globals.exe_name), u".old")));
    import_legacy_settings(game_dir);
    window_globals.site = utf8_to_wide(read_site(game_dir));
    open_skin_module();

    const window_choices choices = read_choices(game_dir, false);
    window_globals.language = choices.language;
    window_globals.full_screen = choices.full_screen;
    window_globals.remember = choices.remember;

    create_fonts();
    window_globals.control_brush = os::CreateSolidBrush(os::RGB(0, 0, 0));
    wstring_assign(window_globals.news_body, u"Loading news...");

    const os::HICON large_icon = own_icon(32);
    const os::HICON small_icon = own_icon(16);
    const os::WNDCLASSEXW launcher_class{.cbSize = sizeof(os::WNDCLASSEXW),
                                         .style = 0,
                                         .lpfnWndProc = window_proc,
                                         .cbClsExtra = 0,
                                         .cbWndExtra = 0,
                                         .hInstance = instance,
                                         .hIcon = large_icon,
                                         .hCursor =
                                             os::LoadCursorW(nullptr, os::MAKEINTRESOURCEW(os::idcArrow)),
                                         .hbrBackground = nullptr,
                                         .lpszMenuName = nullptr,
                                         .lpszClassName = window_class,
                                         .hIconSm = small_icon};
    os::RegisterClassExW(&launcher_class);

    const int32_t width = layout::window.width(), height = layout::window.height();
    const os::HWND window = os::CreateWindowExW(0, window_class, u"Vantorel Kesra",
                                                os::WS_POPUP | os::WS_SYSMENU | os::WS_MINIMIZEBOX,
                                                (os::GetSystemMetrics(os::SM_CXSCREEN) - width) / 2,
                                                (os::GetSystemMetrics(os::SM_CYSCREEN) - height) / 2, width,
                                                height, nullptr, nullptr, instance, nullptr);
    // With no window there is nothing to wait for, and the loop below would wait for ever.
    if (!window) {
        delete std::exchange(window_globals.instance_mutex, nullptr);
        return 0;
    }
    if (large_icon)
        os::SendMessageW(window, os::WM_SETICON, os::ICON_BIG, os::LPARAM(large_icon));
    if (small_icon)
        os::SendMessageW(window, os::WM_SETICON, os::ICON_SMALL, os::LPARAM(small_icon));
    for (const os::HWND control : {window_globals.user_edit, window_globals.password_edit,
                                   window_globals.language_combo, window_globals.keyboard_combo})
        os::ShowWindow(control, os::SW_HIDE);
    os::ShowWindow(window, show_command);

    os::MSG message;
    while (os::GetMessageW(&message, nullptr, 0, 0) > 0) {
        os::TranslateMessage(&message);
        os::DispatchMessageW(&message);
    }

    // Null when the window let go of it to start an updated launcher.
    delete std::exchange(window_globals.instance_mutex, nullptr);
    return 0;
}

/// The program's entry on both systems, so that the process ends here: an update or a login may still be
/// under way when `wWinMain` returns, and the run time's exit would destroy the static objects beneath it.
int main() {
    os::endProcess(wWinMain(static_cast<os::HINSTANCE>(const_cast<void*>(os::programModule())), nullptr, u"",
                            os::startupShowCommand().value_or(show_default)));
}
