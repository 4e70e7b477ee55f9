#pragma once

#include "client/state/room_type.h"
#include "local_servers/world.h"

namespace vantorel::servers {

inline constexpr int32_t seatCount = 8;

/// A place in a room. The room's players see `member` and `avatar`, whoever is behind them.
struct Seat {
    bool taken = false;
    Account* player = nullptr;  ///< Null when no person sits there.
    roomMember member;
    avatarInfo avatar;
    uint8_t botLevel = 0;
    bool racing = false;  ///< From the start until the player is back in the waiting room.
    bool scored = false;  ///< The result of this race has come in.
    bool out = false;     ///< Eliminated from this time attack.

    bool holdsBot() const { return taken && !player; }
};

struct Room {
    roomInfo info;  ///< Holds no password, so that it can be shown to anyone.
    cstring password;
    Place place;
    HostId group = noHost;
    std::array<Seat, seatCount> seats;
    std::set<Account*> watchers;  ///< They are in the group, but have no seat.
    double startedAt = 0;         ///< `serverClock` at the start of the last race.

    RoomType type() const { return roomTypeFromWire(info.type); }
    bool racing() const { return info.state == roomInfo::racing; }

    auto takenSeats() { return seats | std::views::filter(&Seat::taken); }
    auto playerSeats() {
        return seats | std::views::filter([](const Seat& seat) { return seat.player; });
    }
    ClientVector<roomMember> members();
    /// With the password, which goes along with their invitations.
    roomInfo infoForMembers() const;

    /// Null when there is none.
    Seat* seatOf(const Account& player);
    Seat* freeSeat();

    int32_t teamSize(int32_t team);
    /// The team that a newcomer joins: his clan's in a clan race, else the smaller one. Empty when two
    /// other clans hold the sides.
    std::optional<int32_t> teamFor(const cstring& clanName);
};

}  // namespace vantorel::servers
