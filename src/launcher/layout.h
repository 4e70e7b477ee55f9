#pragma once

#include "dialog/picture.h"
#include "os/user_interface.h"

/// Where the parts of the launcher's window lie.
namespace vantorel::launcher::layout {

using dialog::Point;
using dialog::Rect;

inline constexpr const char16_t* font_face = u"Tahoma";
/// Character heights in pixels.
inline constexpr int32_t normal_height = 11, title_height = 15;

inline constexpr Rect window{0, 0, 528, 402};
inline constexpr Rect topBar{0, 0, 528, 40};
inline constexpr Rect plainTitle{12, 0, 400, 40};
inline constexpr Rect closeButton{505, 2, 527, 24};
inline constexpr Point leftBorder{0, 40}, rightBorder{514, 40};
inline constexpr Point bottomBackground{0, 270}, bottomPanel{12, 275};

inline constexpr Rect statusLine{100, 285, 500, 301};
inline constexpr Rect fileLine{100, 306, 500, 322};
inline constexpr Rect progressBar = Rect::at({32, 331}, 460, 10);

inline constexpr Rect userEdit = Rect::at({260, 287}, 102, 16);
inline constexpr Rect passwordEdit = Rect::at({260, 316}, 102, 16);
/// With their dropped lists.
inline constexpr Rect languageList = Rect::at({35, 360}, 96, 120);
inline constexpr Rect keyboardList = Rect::at({157, 360}, 98, 120);
inline constexpr Rect signUpButton{20, 310, 141, 339};
inline constexpr Rect loginButton{390, 364, 511, 393};
inline constexpr Rect lostCredentialsLink{243, 342, 384, 355};
inline constexpr Rect rememberBox{377, 320, 389, 332};
inline constexpr Rect fullScreenBox{264, 369, 276, 381};
inline constexpr Rect loggingInLine{150, 368, 380, 384};

constexpr os::RECT system_rect(const Rect& area) {
    return {area.left, area.top, area.right, area.bottom};
}

}  // namespace vantorel::launcher::layout
