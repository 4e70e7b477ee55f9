/*
 * Holds the record that the launcher's parts share and gives it its first values while static
 * objects are initialised. The fonts are not part of that step; create_fonts makes them when
 * called.
 */
#include "launcher/window_globals.h"

#include "launcher/layout.h"
#include "launcher/system_backend.h"

#include <cstdlib>

namespace vantorel::launcher {

// Has to stay above window_globals_ready: objects of one file are initialised in order, and the
// record must exist before it is filled.
window_globals_record window_globals;

void init_window_globals() {
    window_globals = window_globals_record{};
    wstring_assign(window_globals.status_text, u"Checking for updates...");
    wstring_assign(window_globals.news_title, u"Vantorel Kesra");
    // Registered after the record is constructed, so it runs before the record's own destructor.
    std::atexit(destroy_window_globals);
}

void destroy_window_globals() {
    for (std::u16string* text : {&window_globals.news_body, &window_globals.news_title,
                                 &window_globals.progress_file, &window_globals.status_text,
                                 &window_globals.site, &window_globals.exe_name, &window_globals.game_dir})
        std::u16string().swap(*text);
}

namespace {

os::HFONT tahoma(int32_t height, int32_t weight) {
    // A negative height asks for the height of the characters, without the internal leading.
    return os::CreateFontW(-height, 0, 0, 0, weight, 0, 0, 0, os::DEFAULT_CHARSET, os::OUT_DEFAULT_PRECIS,
                           os::CLIP_DEFAULT_PRECIS, os::CLEARTYPE_QUALITY,
                           os::DEFAULT_PITCH | os::FF_DONTCARE, layout::font_face);
}

}  // namespace

void create_fonts() {
    window_globals.font_normal = tahoma(layout::normal_height, os::FW_NORMAL);
    window_globals.font_title = tahoma(layout::title_height, os::FW_BOLD);
    window_globals.font_bold = tahoma(layout::normal_height, os::FW_BOLD);
}

std::u16string wstring_concat(std::u16string_view a, std::u16string_view b) {
    std::u16string both(a);
    both += b;
    return both;
}

void wstring_assign(std::u16string& target, const char16_t* text) {
    target = text;
}

std::string game_dir_text() {
    return wide_to_utf8(window_globals.game_dir);
}

std::string site_text() {
    return wide_to_utf8(window_globals.site);
}

namespace {

/// Runs before the program does.
const bool window_globals_ready = (init_window_globals(), true);

}  // namespace

}  // namespace vantorel::launcher
