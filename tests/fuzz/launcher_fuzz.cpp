// Every text that the web service can send to the launcher.

#include "launcher/core/manifest.h"
#include "launcher/login.h"
#include "launcher/news_panel.h"
#include "launcher/window_globals.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel::launcher;
    const std::string text(vantorel::asText({data, size}));

    for (const core::manifest_entry& entry : core::parse_manifest(text).value_or(core::manifest_list()))
        if (!(std::filesystem::path("/game") / entry.path.c_str())
                 .lexically_normal()
                 .string()
                 .starts_with("/game/"))
            std::abort();
    parse_login_result(200, text);
    parse_server_settings(text);

    namespace os = vantorel::os;
    // Made once for all runs. A new memory context holds a bitmap of a single pixel, so a larger
    // one is selected for the panel to paint on.
    static const os::HDC window = [] {
        create_fonts();
        const os::HDC context = os::CreateCompatibleDC(nullptr);
        os::SelectObject(context, os::CreateCompatibleBitmap(context, 528, 402));
        return context;
    }();
    news_panel::set_text(text);
    news_panel::scroll_by(-1);
    news_panel::paint(window);
    return 0;
}
