#pragma once

#include "client/net/rmi.h"

namespace vantorel {
struct CGameClient;
struct CMessengerClient;
}  // namespace vantorel

/// Between the players of a room, on the game connection; sent to its group, unreliably.
namespace vantorel::CLPE {

struct Interface : RmiRange<2900, 2906> {
    using Proxy = CLPE::Proxy;
    using Receiver = CGameClient;
    static constexpr size_t stubOffset = 24;
};
template <uint16_t Id, class Signature>
using Call = Rmi<Interface, Id, Signature>;

inline constexpr Call<2901, void(cstring text, uint32_t colour)> UDP_Chat{"UDP_Chat"};
inline constexpr Call<2902, void(roomSignal signal)> UDP_RoomSignal{"UDP_RoomSignal"};
inline constexpr Call<2903, void(racingSignal signal)> UDP_RacingSignal{"UDP_RacingSignal"};
/// The six values are plain numbers or the bits of floats, as the kind has it.
inline constexpr Call<2904, void(uint32_t kind, uint32_t attacker, uint32_t target, uint32_t x, uint32_t y,
                                 uint32_t z, uint32_t v7, uint32_t v8, uint32_t v9)>
    UDP_ItemAttack{"UDP_ItemAttack"};
inline constexpr Call<2905, void(uint32_t kind, uint32_t attacker, uint32_t victim)> UDP_CrashReport{
    "UDP_CrashReport"};

}  // namespace vantorel::CLPE

/// Between the members of a clan, on the messenger connection.
namespace vantorel::CLPE2 {

struct Interface : RmiRange<3400, 3402> {
    using Proxy = CLPE2::Proxy;
    using Receiver = CMessengerClient;
    static constexpr size_t stubOffset = 24;
};
template <uint16_t Id, class Signature>
using Call = Rmi<Interface, Id, Signature>;

inline constexpr Call<3401, void(cstring text, uint32_t colour, uint8_t kind)> UDP_ClanChat{"UDP_ClanChat"};

}  // namespace vantorel::CLPE2
