// The state that the launcher's start, its window and its login share.
#pragma once

#include "os/process.h"
#include "os/user_interface.h"

#include <string>

namespace vantorel::launcher {

class larkmoor_skin;

/// The numbers of the hit areas, which `hover` and `pressed` hold.
enum hit_area : int32_t {
    area_none = 0,
    area_close = 1,
    area_sign_up = 2,
    area_login = 3,
    area_lost_credentials = 4,
};

struct window_globals_record {
    os::HINSTANCE instance = nullptr;
    os::HWND main_window = nullptr;
    os::HWND user_edit = nullptr;
    os::HWND password_edit = nullptr;
    os::HWND language_combo = nullptr;
    os::HWND keyboard_combo = nullptr;
    /// Larkmoor's pictures, read out of its file; null when that failed.
    larkmoor_skin* skin_module = nullptr;
    os::HFONT font_normal = nullptr, font_title = nullptr, font_bold = nullptr;
    /// Of the edits' and the lists' backgrounds.
    os::HBRUSH control_brush = nullptr;
    std::u16string game_dir;  ///< Ends with its separator.
    std::u16string exe_name;
    std::u16string site;  ///< Without a closing '/'.
    int32_t language = 0;
    bool remember = false;
    bool full_screen = false;
    bool updating = true;
    bool logging_in = false;
    int32_t hover = area_none;
    int32_t pressed = area_none;
    std::u16string status_text;
    std::u16string progress_file;
    double progress_fraction = 0;
    std::u16string news_title;
    std::u16string news_body;
    /// The window's own.
    os::HBITMAP news_bitmap = nullptr;
    int32_t news_scroll = 0;
    int32_t news_max_scroll = 0;
    os::NamedMutex* instance_mutex = nullptr;
    os::WNDPROC edit_base_proc = nullptr;
};

/// Set by `init_window_globals` before the program starts; `destroy_window_globals` frees its texts when
/// the process ends.
extern window_globals_record window_globals;

void init_window_globals();
void destroy_window_globals();

/// `font_normal`, `font_title` and `font_bold`.
void create_fonts();

std::u16string wstring_concat(std::u16string_view a, std::u16string_view b);
void wstring_assign(std::u16string& target, const char16_t* text);

/// As the window's code and the login code read them: in UTF-8.
std::string game_dir_text();
std::string site_text();

}  // namespace vantorel::launcher
