// Every text that the web service can send to the launcher.

#include "launcher/core/manifest.h"
#include "launcher/login.h"
#include "launcher/news_panel.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel::launcher;
    const std::string text(vantorel::asText({data, size}));

    for (const core::ManifestEntry& entry : core::parseManifest(text).value_or(core::Manifest()))
        if (!(std::filesystem::path("/game") / entry.path.c_str())
                 .lexically_normal()
                 .string()
                 .starts_with("/game/"))
            std::abort();
    parseLoginResult({200, text});
    parseServerSettings(text);

    static vantorel::dialog::Picture window(528, 402);
    NewsPanel news;
    news.setText(text);
    news.scrollBy(-1);
    news.paint(window);
    return 0;
}
