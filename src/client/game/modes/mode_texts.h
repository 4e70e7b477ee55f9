#pragma once

// The race modes' own texts, which the language files do not hold.

#include "client/game/chat/chat_lines.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/host/system.h"
#include "client/state/app.h"

namespace vantorel {

/// One text in English, Dutch, German and Italian. Every other language gets the English one.
struct ModeText {
    const char16_t* languages[4];

    template <class... Values>
    FixedText<128> operator()(const Values&... values) const {
        FixedWideText<128> wide;
        wide.format(languages[language()], values...);
        FixedText<128> text;
        return text = wide.view();
    }

    static uint32_t language() {
        const uint32_t index = static_cast<uint32_t>(app().language) - 1;
        return index < 4 ? index : 0;
    }
};

namespace modeColour {
inline constexpr uint32_t good = 0xff60ff60;
inline constexpr uint32_t bad = 0xffff6060;
inline constexpr uint32_t white = 0xffffff;
inline constexpr uint32_t grey = 0xd0d0d0;
inline constexpr uint32_t alarm = 0xff4040;
}  // namespace modeColour

inline void drawModeTitle(std::string_view text, float y, float size, uint32_t colour = modeColour::white) {
    drawText(text, 512, y, size, TextAlign::Centre, TextLook::Title, colour);
}

inline void drawModeLabel(std::string_view text, float y, float size, uint32_t colour) {
    drawText(text, 512, y, size, TextAlign::Centre, TextLook::Label, colour);
}

/// A title with the keys that go with it, at the top of the screen.
inline void drawModeBanner(std::string_view title, std::string_view keys) {
    drawModeTitle(title, 130, 18);
    drawModeLabel(keys, 154, 12, modeColour::grey);
}

inline bool blinkOn(uint32_t halfPeriod) {
    return timeGetTime() / halfPeriod % 2 == 0;
}

}  // namespace vantorel
