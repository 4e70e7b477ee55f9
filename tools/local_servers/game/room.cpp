/*
 * Finds seats and picks teams by scanning the room's own array of seats, so the pointers it
 * returns last only as long as the room.
 */
#include "local_servers/game/room.h"

#include <algorithm>

namespace vantorel::servers {

ClientVector<roomMember> Room::members() {
    return listOf(takenSeats(), std::mem_fn(&Seat::member));
}

roomInfo Room::infoForMembers() const {
    roomInfo whole = info;
    whole.password = password;
    return whole;
}

Seat* Room::seatOf(const Account& player) {
    const auto found = std::ranges::find(seats, &player, &Seat::player);
    return found == seats.end() ? nullptr : &*found;
}

Seat* Room::freeSeat() {
    // The lowest open slot wins.
    for (size_t slot = 0; slot < seats.size(); ++slot)
        if (!seats[slot].taken && info.slotOpen[slot])
            return &seats[slot];
    return nullptr;
}

int32_t Room::teamSize(int32_t team) {
    return int32_t(std::ranges::count(takenSeats(), team, [](const Seat& seat) { return seat.member.team; }));
}

std::optional<int32_t> Room::teamFor(const cstring& clanName) {
    // This is 1 only if team 1 has fewer members; a tie goes to team 0.
    const int32_t smaller = teamSize(1) < teamSize(0);
    if (!isClanRace(type()))
        return smaller;
    for (const Seat& seat : takenSeats())
        if (seat.member.clanName == clanName)
            return seat.member.team;
    // Nobody here shares the clan, so a side must be empty: sides of 2 and 1 give no team.
    return teamSize(smaller) == 0 ? std::optional(smaller) : std::nullopt;
}

}  // namespace vantorel::servers
