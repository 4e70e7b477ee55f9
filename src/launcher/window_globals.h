// The state that the launcher's start, its window and its login share.
#pragma once

#include "dialog/controls.h"
#include "os/process.h"

#include <optional>
#include <string>

namespace vantorel::launcher {

class launcher_window;
class larkmoor_skin;

/// The numbers of the hit areas, which `hover` and `pressed` hold.
enum hit_area : int32_t {
    area_none = 0,
    area_close = 1,
    area_sign_up = 2,
    area_login = 3,
    area_lost_credentials = 4,
};

/// Forwards a key to the control it came to, and answers whether the control took it.
using control_procedure = bool (*)(dialog::Control& control, const dialog::KeyPress& press);

struct window_globals_record {
    const void* instance = nullptr;
    launcher_window* main_window = nullptr;
    dialog::Edit* user_edit = nullptr;
    dialog::Edit* password_edit = nullptr;
    dialog::DropDown* language_combo = nullptr;
    dialog::DropDown* keyboard_combo = nullptr;
    /// Null when Larkmoor.exe could not be read.
    larkmoor_skin* skin_module = nullptr;
    dialog::Font font_normal{}, font_title{}, font_bold{};
    /// Of the edits' and the lists' backgrounds.
    dialog::Colour control_brush{};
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
    std::optional<dialog::Picture> news_bitmap;
    int32_t news_scroll = 0;
    int32_t news_max_scroll = 0;
    os::NamedMutex* instance_mutex = nullptr;
    control_procedure edit_base_proc = nullptr;
};

/// Set by `init_window_globals` before the program starts; `destroy_window_globals` frees its texts when
/// the process ends.
extern window_globals_record window_globals;

void init_window_globals();
void destroy_window_globals();

std::u16string wstring_concat(std::u16string_view a, std::u16string_view b);
void wstring_assign(std::u16string& target, const char16_t* text);

/// As the window's code and the login code read them: in UTF-8.
std::string game_dir_text();
std::string site_text();

}  // namespace vantorel::launcher
