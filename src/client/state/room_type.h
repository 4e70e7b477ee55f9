#pragma once

#include <cstdint>

namespace vantorel {

/// The race modes: even types are for single racers and odd ones for teams, clan races apart.
enum class RoomType : int32_t {
    ItemSingle,
    ItemTeam,
    DeathSingle,
    DeathTeam,
    ClanItem,
    ClanSpeed,
    SpeedSingle,
    SpeedTeam,
    TimeAttackSingle,
    TimeAttackTeam,
};

inline constexpr int roomTypeCount = 10;

constexpr bool isItemDeath(RoomType type) {
    return type == RoomType::DeathSingle || type == RoomType::DeathTeam;
}

constexpr bool isTimeAttack(RoomType type) {
    return type == RoomType::TimeAttackSingle || type == RoomType::TimeAttackTeam;
}

constexpr bool isClanRace(RoomType type) {
    return type == RoomType::ClanItem || type == RoomType::ClanSpeed;
}

constexpr bool isTeamRace(RoomType type) {
    return isClanRace(type) || static_cast<int32_t>(type) % 2 == 1;
}

constexpr bool isItemRace(RoomType type) {
    return type <= RoomType::ClanItem;
}

/// The server's room records carry the type as it is, plus 10 or plus 246.
constexpr RoomType roomTypeFromWire(uint8_t raw) {
    return static_cast<RoomType>(raw >= 246 ? raw - 246 : raw >= 10 ? raw - 10 : raw);
}

}  // namespace vantorel
