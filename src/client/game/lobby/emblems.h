#pragma once

#include "client/host/registry.h"
#include "client/state/clan_emblems.h"

namespace vantorel {

inline constexpr int32_t emblemFrontCount = 79;
inline constexpr int32_t emblemBackCount = 9;
/// Leaves a layer out. Picture 0 in both layers is a clan without an emblem.
inline constexpr int32_t noEmblemLayer = -1;

enum class EmblemMode : int32_t {
    OwnBatch,
    CallersBatch,  ///< The caller has begun the sprite.
    LoadOnly,
};

/// Empties the table and sets its counts.
void clearEmblemTables(ClanEmblems& emblems);

/// Sizes are 18, 24, 32, 58 and 100. A clan without an emblem shows the player's own clan's placeholder
/// for kind 1 and the other one for any other kind.
void drawEmblem(ClanEmblems& emblems, int32_t x, int32_t y, int32_t size, int32_t front, int32_t back,
                EmblemMode mode = EmblemMode::OwnBatch, int32_t placeholderKind = 0, int32_t alpha = 255);
/// The emblem of the clan of that name, which may be the player's.
void drawClanEmblem(std::string_view clanName, int32_t x, int32_t y, int32_t size, int32_t front,
                    int32_t back);
/// The emblem of the player's clan.
void drawOwnEmblem(int32_t x, int32_t y, int32_t size);

void addEmblemRows(Rows& rows);

}  // namespace vantorel
