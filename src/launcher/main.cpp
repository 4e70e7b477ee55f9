#include "launcher/launcher_window.h"
#include "launcher/layout.h"
#include "launcher/system_backend.h"
#include "launcher/window_globals.h"
#include "os/files.h"
#include "os/message_box.h"
#include "os/process.h"

#include <algorithm>

namespace {

using namespace vantorel;
using namespace vantorel::launcher;

constexpr const char* instance_mutex_name = "VantorelKesraLauncher";
constexpr int32_t show_default = 10;
/// The show commands that start a window as a button of the task bar.
constexpr int32_t minimised_commands[] = {2, 6, 7, 11};

}  // namespace

/// Takes no notice of its command line. Answers 0 on every path.
int wWinMain(const void* instance, const void*, const char16_t*, int32_t show_command) {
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

    const window_choices choices = read_choices(game_dir);
    window_globals.language = choices.language;
    window_globals.full_screen = choices.full_screen;
    window_globals.remember = choices.remember;

    window_globals.font_normal = layout::font_normal;
    window_globals.font_title = layout::font_title;
    window_globals.font_bold = layout::font_bold;
    window_globals.control_brush = dialog::black;
    wstring_assign(window_globals.news_body, u"Loading news...");

    std::optional<launcher_window> window;
    try {
        window.emplace(from_hex(UPDATE_KEY).value_or(Bytes()));
    } catch (const std::exception& error) {
        // There is no screen to show the window on; the box goes to the output where there is none either.
        os::showMessageBox(product_name, error.what());
        return 0;
    }
    window->wear_own_icon();
    for (dialog::Control* control : {static_cast<dialog::Control*>(window_globals.user_edit),
                                     static_cast<dialog::Control*>(window_globals.password_edit),
                                     static_cast<dialog::Control*>(window_globals.language_combo),
                                     static_cast<dialog::Control*>(window_globals.keyboard_combo)})
        control->visible = false;
    window->show();
    if (std::ranges::find(minimised_commands, show_command) != std::end(minimised_commands))
        window->minimise();
    window->run();

    // The window lets go of it before it starts a new launcher.
    delete std::exchange(window_globals.instance_mutex, nullptr);
    return 0;
}

/// The program's entry on both systems, so that the process ends here: an update or a login may still be
/// under way when `wWinMain` returns, and the run time's exit would destroy the static objects beneath it.
int main() {
    os::endProcess(
        wWinMain(os::programModule(), nullptr, u"", os::startupShowCommand().value_or(show_default)));
}
