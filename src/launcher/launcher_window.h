#pragma once

#include "launcher/news_panel.h"
#include "launcher/settings.h"
#include "launcher/skin.h"
#include "launcher/updater.h"
#include "launcher/window_globals.h"

namespace vantorel::launcher {

/// The icon that the launcher's program carries and its window wears.
inline constexpr dialog::ResourceId launcher_icon_id = 1;

/// What the update and login threads post to the window. A payload belongs to the window once posted, and
/// the window frees it.
enum worker_message : os::UINT {
    /// A heap `update_progress`.
    WM_UPDATE_PROGRESS = os::WM_APP + 1,
    /// The update's result, and its error text as a heap `std::u16string`.
    WM_UPDATE_DONE,
    /// The login's result, and the reply as a heap `std::string`.
    WM_LOGIN_DONE,
    /// The news as a heap `std::string` of UTF-8.
    WM_NEWS_TEXT,
    /// The news picture as an `os::HBITMAP`.
    WM_NEWS_PICTURE,
};

/// Opens Larkmoor.exe for its pictures into `skin_module`, unless that is open already.
void open_skin_module();

/// The procedure of the launcher's window class. Its state is `window_globals`.
os::LRESULT VANTOREL_CALLBACK window_proc(os::HWND window, os::UINT message, os::WPARAM wParam,
                                          os::LPARAM lParam);
/// Of both edits: Enter logs in and Tab goes to the other edit; the rest goes to `edit_base_proc`.
os::LRESULT VANTOREL_CALLBACK edit_proc(os::HWND window, os::UINT message, os::WPARAM wParam,
                                        os::LPARAM lParam);

/// The number of the hit area under a point of the window.
int32_t hit_test(dialog::Point point);
/// Draws nothing when Larkmoor's file or the picture is missing.
void draw_legacy_bitmap(dialog::ResourceId id, os::HDC context, int32_t x, int32_t y);

/// The news picture, decoded as the system decodes pictures and shown as it is, without transparency; null
/// when it cannot be read or is more than 2000 pixels either way.
os::HBITMAP news_picture(ByteSpan file);

/// The update thread's body; it reaches the window only through what it posts.
void run_update(os::HWND window);
void start_login();

}  // namespace vantorel::launcher
