/*
 * Loads clan emblem pictures on first use and draws them as a back layer with a front layer over
 * it. drawEmblem is the centre: it checks the numbers, has the needed slots filled through
 * loadOnce, and then draws from the table. Each emblem has one texture slot for each size, and
 * failedSlots remembers the slots whose load failed. clearEmblemTables must have set the counts
 * before an emblem is drawn, since the range check relies on them.
 */
#include "client/game/lobby/emblems.h"

#include "client/engine/assets/textures.h"
#include "client/game/lobby/widgets.h"

#include <algorithm>
#include <set>

namespace vantorel {
namespace {

using TextureSlot = Ptr32<IDirect3DTexture9>;

enum class Layer { Front, Back };

/// Slots whose picture could not be loaded. The player is told once: an emblem is drawn every frame, and a
/// box for each try would come back after every OK, so that the game could not be used any more.
std::set<const TextureSlot*> failedSlots;

TextureSlot& slotFor(EmblemRow& row, int32_t size) {
    switch (size) {
    case 58: return row.size58;
    case 24: return row.size24;
    case 18: return row.size18;
    case 32: return row.size32;
    // Size 100 and every size not listed share this slot.
    default: return row.size100;
    }
}

// Fills a slot at most once between two clearings. Slots are known by their address, so the table
// must stay in place while failedSlots has entries.
void loadOnce(EmblemRow& row, int32_t size, const std::string& path) {
    TextureSlot& slot = slotFor(row, size);
    if (slot || failedSlots.contains(&slot))
        return;
    // The picture is scaled to the size asked for, whatever its size on disk.
    const TextureOptions options{.width = uint32_t(size),
                                 .height = uint32_t(size),
                                 .mipLevels = 1,
                                 .filter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER};
    loadTextureOrSay(path.c_str(), options, slot);
    if (!slot)
        failedSlots.insert(&slot);
}

// The layer picks both the table and the folder. The number indexes the table unchecked, so the
// caller has to keep it in range.
template <Layer Which>
void loadIcon(ClanEmblems& table, int32_t size, int32_t number) {
    if constexpr (Which == Layer::Front)
        loadOnce(table.front[number], size, format("./Media/ClamMark/Front/%d.png", number));
    else
        loadOnce(table.back[number], size, format("./Media/ClamMark/Back/%d.png", number));
}

// Loads both placeholders, whichever of them is drawn afterwards.
void loadClanMarks(ClanEmblems& table, int32_t size) {
    loadOnce(table.ownPlaceholder, size, "./Media/ClamMark/ClanMarkEmpty2.png");
    loadOnce(table.placeholder, size, "./Media/ClamMark/ClanMarkEmpty.png");
}

}  // namespace

void clearEmblemTables(ClanEmblems& table) {
    table.frontCount = emblemFrontCount;
    table.backCount = emblemBackCount;
    std::fill_n(table.front, emblemFrontCount, EmblemRow{});
    std::fill_n(table.back, emblemBackCount, EmblemRow{});
    table.ownPlaceholder = table.placeholder = {};
    // Gives every picture a fresh try after a reset.
    failedSlots.clear();
}

void drawEmblem(ClanEmblems& table, int32_t x, int32_t y, int32_t size, int32_t front, int32_t back,
                EmblemMode mode, int32_t placeholderKind, int32_t alpha) {
    // A number below -1 would read before its table.
    if (front < noEmblemLayer || front >= table.frontCount || back < noEmblemLayer || back >= table.backCount)
        return;
    // Only 0 in both layers means a clan without an emblem. A layer left out by -1 does not count
    // as 0.
    const bool placeholder = front == 0 && back == 0;
    if (placeholder)
        loadClanMarks(table, size);
    if (front >= 1)
        loadIcon<Layer::Front>(table, size, front);
    if (back >= 1)
        loadIcon<Layer::Back>(table, size, back);
    // Loading is done by now, so LoadOnly ends here and can be used to prepare pictures ahead.
    if (mode != EmblemMode::OwnBatch && mode != EmblemMode::CallersBatch)
        return;

    // The two large sizes are centred in cells of 64 and 128.
    const int32_t inset = size == 58 ? 3 : size == 100 ? 14 : 0;
    const auto drawLayer = [&](EmblemRow& row) {
        Sprite9->draw(slotFor(row, size), {0, 0, size, size}, float(x + inset), float(y + inset),
                      whiteWithAlpha(alpha));
    };
    // Begin and End must stay paired under the same test; in the caller's batch neither is called.
    if (mode == EmblemMode::OwnBatch)
        Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    if (placeholder) {
        drawLayer(placeholderKind == 1 ? table.ownPlaceholder : table.placeholder);
    } else {
        // The back goes first, so that the front covers it.
        if (back != noEmblemLayer)
            drawLayer(table.back[back]);
        if (front != noEmblemLayer)
            drawLayer(table.front[front]);
    }
    if (mode == EmblemMode::OwnBatch)
        Sprite9->End();
}

void drawClanEmblem(std::string_view clanName, int32_t x, int32_t y, int32_t size, int32_t front,
                    int32_t back) {
    // The comparison gives the placeholder kind: true becomes 1, the placeholder of the player's
    // own clan.
    drawEmblem(emblems(), x, y, size, front, back, EmblemMode::OwnBatch, lobby().clan.clanName == clanName);
}

void drawOwnEmblem(int32_t x, int32_t y, int32_t size) {
    const ClanPage& clan = lobby().clan;
    drawEmblem(emblems(), x, y, size, clan.clanFront, clan.clanBack, EmblemMode::OwnBatch, true);
}

namespace {

// Under the name that its client address gives it.
constexpr auto client_4a93b0 = clearEmblemTables;

}  // namespace

// The two loadIcon rows share one label; the address and the template argument tell them apart.
void addEmblemRows(Rows& rows) {
    addRows(rows, {
                      row(0x4a9050, "55 8b ec 81 ec 0c 01 00 00", loadIcon<Layer::Front>, "load_icon"),
                      row(0x4a9140, "55 8b ec 81 ec 0c 01 00 00", loadIcon<Layer::Back>, "load_icon"),
                      row(0x4a93b0, "55 8b ec 83 ec 18", client_4a93b0, "clear_tables_4a93b0"),
                      row(0x4a9240, "55 8b ec 81 ec 0c 02 00 00", loadClanMarks, "load_clan_marks_4a9240"),
                      row(0x4a94c0, "55 8b ec 81 ec d8 00 00 00", drawEmblem, "draw_emblem_4a94c0"),
                  });
}

}  // namespace vantorel
