/*
 * Draws the page of owned trophies and the worn slots, and lets a trophy be dragged from the page
 * onto a slot. updateTrophies runs one frame: it takes the cursor, fills the visible places, then
 * draws the slots, the list, the page number and the dragged picture. The steps share the DragPage
 * in Trophies: the list leaves the hovered trophy and the drag there, drawTrophyCard reads the
 * first, and the slots read the second one frame later. addGameTrophies registers the functions by
 * client address.
 */
#include "client/game/shop/trophies.h"

#include "client/game/chat/chat_lines.h"
#include "client/game/lobby/emblems.h"
#include "client/game/shop/dragging.h"
#include "client/game/shop/trophy_awards.h"

namespace vantorel {
namespace {

constexpr HoverDelay cardDelay{{0x9e5300}, {0x9e9df0}, {0x9e9eec}};
constexpr Global<bool> wornSlotHovered{0x9e9ef4};
constexpr int32_t listColumns = 4;
constexpr int32_t speedMasterTrophy = 30;

/// Each row holds for the trophies up to its own. Cells count from 1.
struct CardRun {
    int32_t lastTrophy;
    int32_t cell;
};
// Must stay sorted by lastTrophy, since it is searched with lower_bound. Trophy 12 falls into the
// run that ends at 13 and gets cell 13; trophy 16 has a run of its own and gets cell 11.
constexpr CardRun cardRuns[] = {{0, 3},   {9, 13},  {10, 8}, {13, 13}, {14, 1}, {15, 16},
                                {16, 11}, {17, 12}, {29, 6}, {31, 21}, {32, 7}};

/// 0 for a trophy without a card, which then draws none: its cell would lie left of the sheet, where the
/// texture wraps round to the last card of the first row, another trophy's.
int32_t cardOf(int32_t trophy) {
    // Asked before the table, which would answer 21 here, the cell of trophy 31. The cell is read
    // from the client's code, so it follows the patch that changes it there.
    if (trophy == speedMasterTrophy)
        return *speedMasterCard;
    const auto run = std::ranges::lower_bound(cardRuns, trophy, {}, &CardRun::lastTrophy);
    return run == std::end(cardRuns) ? 0 : run->cell;
}

/// -1 is an empty slot. Any other id outside the table would read past the slots.
void drawWornTrophy(const Trophies& trophies, int32_t id, const RECT& area) {
    if (id >= 0 && id < trophyCount)
        drawPicture(trophies.slots[id].small, {0, 0, 32, 32}, area.left, area.top);
}

void drawWornTrophies(Trophies& trophies) {
    DragPage& view = trophies.view;
    for (int32_t slot = 0; slot < std::ssize(app().wornTrophies); ++slot) {
        const RECT area = onPage(view, 606 + 34 * slot, 378, 32, 32);
        if (area.contains(view.cursor)) {
            *wornSlotHovered = true;
            // The button was last read by drawTrophyPage in the frame before, so a release is
            // acted on here one frame later, while dragged still names the place.
            const Ptr32<TrophySlot>* dropped = view.held ? nullptr : visibleAt(trophies, view.dragged);
            if (dropped) {
                app().wornTrophies[slot] = (*dropped)->id;
                view.dragged = -1;
                if (wornTrophySaved(slot))
                    trophiesWornChanged();
                // This slot and those after it stay undrawn for this frame; the next one draws
                // them with the new id.
                break;
            }
        }
        drawWornTrophy(trophies, app().wornTrophies[slot], area);
    }
    // A trophy let go outside the slots is forgotten here, so that passing over a slot later
    // cannot put it on.
    if (!view.held)
        view.dragged = -1;
}

void drawTrophyPage(Trophies& trophies) {
    DragPage& view = trophies.view;
    readDragButton(view);
    view.hovered = -1;
    for (int32_t place = 0; place < trophiesPerPage; ++place) {
        const Ptr32<TrophySlot>* entry = visibleAt(trophies, place);
        // An empty place keeps its gap, because the position comes from place itself: place 6 is
        // column 2 of row 1, at x 386 + 154 = 540 and y 228 + 77 = 305.
        if (!entry)
            continue;
        const TrophySlot& trophy = **entry;
        const RECT area =
            onPage(view, 386 + 77 * (place % listColumns), 228 + 77 * (place / listColumns), 64, 64);
        drawPicture(trophy.large, iconSource, area.left, area.top);
        if (!area.contains(view.cursor))
            continue;
        // grab stands first because it has to run whether or not clicks are traced.
        if (grab(view, place, area) && trophyClickTraced())
            addChatLine(format("%d 슬롯 클릭함", place), chatColour::system);
        view.hovered = trophy.id;
    }
}

void drawDraggedTrophy(Trophies& trophies) {
    if (const Ptr32<TrophySlot>* trophy = visibleAt(trophies, trophies.view.dragged))
        drawAtCursor(trophies.view, (*trophy)->large);
}

/// The head node is freed here: a second call would clear the list through a null pointer.
void destroyList(Trophies& trophies) {
    constexpr ClientFunction<0x417410, void(listValue<uint32_t>&)> clearList;
    // A second view of the same memory, so setting head to null below changes trophies.owned
    // itself.
    auto& list = reinterpret_cast<listValue<uint32_t>&>(trophies.owned.layout());
    if (!list.head)
        return;
    clearList(list);
    clientDelete(list.head.get());
    list.head = nullptr;
}

}  // namespace

void resetTrophyPage(Trophies& trophies) {
    resetView(trophies.view);
    trophies.view.cursor = {};
}

void updateTrophies(Trophies& trophies) {
    trophies.view.cursor = importedScreenCursor();
    // Has to come before the slots, the list and the dragged picture, which all look trophies up
    // with visibleAt.
    fillVisible(trophies);
    drawWornTrophies(trophies);
    drawTrophyPage(trophies);
    drawPageNumber(trophies.view, 509, 384);
    // Drawn last, so that the picture lies over the rest of the page.
    drawDraggedTrophy(trophies);
}

void drawTrophyCard(Trophies& trophies) {
    const DragPage& view = trophies.view;
    if (!cardDelay.over(view))
        return;
    // Trophy 12 has cell 13, so index 12, which is column 2 of row 2. A trophy without a card
    // gives -1 and fails the test.
    if (const int32_t cell = cardOf(view.hovered) - 1; cell >= 0)
        drawPicture(LobbyPicture::TrophyCards,
                    cellOf(infoCardSize, cell % trophyCardColumns, cell / trophyCardColumns), view.cursor.x,
                    view.cursor.y);
}

int32_t previousTrophyPage(Trophies& trophies) {
    int32_t& page = trophies.view.page;
    // The postfix step answers the old page: on page 3 it returns 3 and leaves 2. Page 1 stays as
    // it is.
    return page > 1 ? page-- : page;
}

int32_t nextTrophyPage(Trophies& trophies) {
    int32_t& page = trophies.view.page;
    return page < trophies.view.pageCount ? page++ : page;
}

namespace {

// Under the names that their client addresses give them.
constexpr auto client_4fdb50 = previousTrophyPage;
constexpr auto client_4fdb90 = nextTrophyPage;
constexpr auto client_4fe660 = resetTrophyPage;

}  // namespace

void addGameTrophies(Rows& rows) {
    addRows(rows,
            {
                row(0x416460, "55 8b ec 83 ec 20", destroyList, "destroy_list"),
                row(0x4fdb50, "55 8b ec 51 89 4d fc", client_4fdb50, "page_down"),
                row(0x4fdb90, "55 8b ec 51 89 4d fc", client_4fdb90, "page_up"),
                row(0x4fe660, "55 8b ec 51 89 4d fc", client_4fe660, "init_4fe660"),
                row(0x4fdbe0, "55 8b ec 81 ec 84 00 00 00", updateTrophies, "update_4fdbe0"),
                row(0x4fda00, "55 8b ec 83 ec 44", fillVisible<Trophies>, "page_list"),
                row(0x4fd780, "55 8b ec 83 ec 7c", drawDraggedTrophy, "draw_dragged"),
                row(0x4fdcf0, "55 8b ec 81 ec 84 00 00 00", drawTrophyCard, "draw_trophy_card_4fdcf0"),
                row(0x4fe140, "55 8b ec 81 ec 1c 01 00 00", drawTrophyPage, "draw_trophy_page_4fe140"),
                row(0x4fe7f0, "55 8b ec 81 ec f8 00 00 00", drawWornTrophies, "draw_worn_trophies_4fe7f0"),
            });
    addEmblemRows(rows);
}

}  // namespace vantorel
