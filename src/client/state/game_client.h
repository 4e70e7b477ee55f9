#pragma once

#include "client/host/record.h"
#include "client/host/vec3.h"
#include "client/host/win_types.h"
#include "client/state/game_server_client.h"
#include "client/state/messenger_client.h"
#include "client/state/session_client.h"

namespace vantorel {

/// How far the logons to the three servers have come.
enum class LoginProgress : uint32_t {
    SessionAccepted = 2,
    GameAccepted = 3,
    DuplicateLogin = 4,  ///< The messenger logon is sent again.
    Complete = 5,
    Waiting = 9,  ///< A request is out; also the first value.
};

/// The three server connections and what they share.
struct GameClient {
    HWND window;
    uint32_t spareWord;  ///< This and the other spare fields are cleared at start and read by nothing.
    cstring spareText;
    uint32_t spareCount;
    bool logonFinished;
    bool sessionStarted;
    bool constructed;
    uint32_t version;  ///< Always 0x10001.
    float readyTime;   ///< The race timer's seconds when the game-ready notice went out.
    uint32_t spareTime;
    int32_t recommendationsLeft;
    PeerAddress localAddress;
    cstring account;
    cstring password;
    cstring firstText;  ///< Both are set by setTwoStrings.
    cstring secondText;
    uint16_t dateCheckMode;  ///< Not 0: expiry dates go through isLater, else through itemValid.
    uint8_t spareFlag;
    uint32_t memberRequestTime;  ///< timeGetTime of the last request for a room's members.
    uint32_t leftRoomTime;       ///< Cleared once the position change after leaving a room is sent.
    uint32_t lastSignalTime;     ///< timeGetTime of the last racing signal.
    uint32_t lastPositionTime;   ///< timeGetTime of the upkeep's last turn in a race.
    bool loggedOut;              ///< The upkeep does nothing any more.
    CRITICAL_SECTION lock;
    CSessionClient session;
    CGameClient game;
    CMessengerClient messenger;
    float racingSignalInterval;  ///< Seconds.
    Vec3 sentPosition;           ///< Of the last racing signal.
    Vec3 sentVelocity;
};

/// Null until the game has started.
inline constexpr Global<Ptr32<GameClient>> theGameClient{0x9e8f48};

inline GameClient& gameClient() {
    return *theGameClient;
}

inline constexpr Global<LoginProgress> loginProgress{0x9e5944};
inline constexpr Global<bool> messengerConnected{0x9ea0cc};
inline constexpr Global<bool> gameLoggedOn{0x9ea0d6};
/// Set by the answer to leaving a channel, for the upkeep.
inline constexpr Global<bool> channelLeftPending{0x9ea0d5};

// The upkeep's clocks, in GetTickCount milliseconds.
inline constexpr Global<uint32_t> networkFrameTime{0x9ea0d8};
inline constexpr Global<uint32_t> slotGetTickCount{0x9ea0dc};
inline constexpr Global<uint32_t> lastIdleHousekeepingTime{0x9ea128};
/// 100 ms ticks since the last room signal.
inline constexpr Global<uint32_t> roomSignalCounter{0x9ea130};

}  // namespace vantorel
