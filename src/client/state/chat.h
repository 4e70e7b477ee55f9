#pragma once

#include "client/containers/client_list.h"
#include "client/host/record.h"
#include "client/host/vec3.h"
#include "client/host/win_types.h"
#include "client/runtime/std_string.h"

namespace vantorel {

class IDirect3DTexture9;

inline constexpr int chatLineCount = 60;

/// ARGB colours of the chat's lines.
namespace chatColour {
inline constexpr uint32_t plain = 0xffffffff;
inline constexpr uint32_t system = 0xfffff799;  ///< Also the echo of a whisper.
inline constexpr uint32_t announcement = 0xffffff00;
inline constexpr uint32_t server = 0xffffc020;
inline constexpr uint32_t ownMessengerLine = 0xff0ff0a8;
inline constexpr uint32_t recommendation = 0xfff06eaa;
}  // namespace chatColour

struct ChatLine {
    bool shown;
    uint32_t addedAt;  ///< timeGetTime.
    bool fading;
    Vec3 position;
    Ptr32<IDirect3DTexture9> texture;  ///< 512 x 32, a render target.
    float age;
    float alpha;   ///< 1 when added.
    bool pending;  ///< The text is not yet drawn into the texture.
    FixedText<257> text;
    FixedWideText<257> wideText;
    uint32_t colour;
    bool wide;  ///< wideText is the one to draw.
};

/// One chat window: its lines start over when all of them are shown.
struct ChatRing {
    Vec3 position;  ///< Of the lowest line.
    ChatLine lines[chatLineCount];
    int32_t count;                 ///< Lines shown at the last addition.
    bool chatTyping;               ///< The input box has the keyboard.
    ChatLine input;                ///< Its texture shows the typed text.
    int32_t scroll;                ///< The first visible line.
    FixedText<128> whisperTarget;  ///< Empty while lines go to everybody.
};

struct Chat {
    int32_t capacity;
    ChatRing main;  ///< Channel, room and race.
    ClientList<stdStringValue> curseWords;
    ChatRing messenger;  ///< The clan chat and whispers.
};

inline constexpr Global<Ptr32<Chat>> theChat{0x9e90d4};

inline Chat& chatState() {
    return *theChat;
}

}  // namespace vantorel
