#include "client/game/shop/garage_setup.h"

#include "client/game/items/item_values.h"
#include "client/game/lobby/previews.h"
#include "client/game/shop/garage.h"
#include "client/game/track/mesh_loading.h"
#include "client/state/graphics.h"
#include "client/state/racers.h"

#include <algorithm>

namespace vantorel {

void initGarage(Garage& garage) {
    loadEffectsGarage(garage);
    forwardToView(garage);

    const auto [width, height] = cardPreviewSize;
    D3DXCreateRenderToSurface(theDevice.slot(), width, height, D3DFMT_A8R8G8B8, true, D3DFMT_D16,
                              garage.cardPreview.renderer);
    for (CardSlot& card : garage.cards)
        D3DXCreateTexture(theDevice.slot(), width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                          D3DPOOL_DEFAULT, card.preview);

    garage.shopTab = garage.myRoomTab = ItemKind::All;
    garage.page = 0;
    garage.selectedCard = garage.chosen.shopIndex = -1;
}

void destroyGarage(Garage& garage) {
    for (CardSlot& card : garage.cards) {
        card.shown = false;
        safeRelease(card.preview);
    }
    safeRelease(garage.cardPreview.renderer);
    std::ranges::fill(garage.shop, GarageItem{});
    for (D3DMESH& mesh : garage.previewMeshes)
        unloadMesh(mesh);
}

void forwardToView(Garage& garage) {
    sortShop(*theWeaponTable, garage.shop);
}

void refreshItems(Garage&) {
    // Where two items set the same value, the later slot wins.
    constexpr int slotOrder[outfitSlotCount] = {7, 8,        4,        characterSlot, gogglesSlot,
                                                3, suitSlot, kartSlot, scarfSlot};
    const WeaponTable& table = *theWeaponTable;
    copyItemsToApp(table);
    applySettings(table);
    for (int slot : slotOrder)
        itemValues(table, racerAt(avatarSlot).outfit.codes[slot]);
}

}  // namespace vantorel
