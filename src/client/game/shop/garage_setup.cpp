/*
 * Brings the garage to its starting state, takes it down, and applies the avatar's outfit.
 * initGarage zeroes the record before it loads and sorts anything, since clearing later would wipe
 * the results.
 */
#include "client/game/shop/garage_setup.h"

#include "client/game/items/item_values.h"
#include "client/game/lobby/previews.h"
#include "client/game/shop/garage.h"
#include "client/runtime/compiler_support.h"
#include "client/state/graphics.h"
#include "client/state/racers.h"

#include <cstddef>
#include <cstring>
#include <span>

namespace vantorel {
namespace {

/// The cards and the bytes up to the shop list.
void clearCards(Garage& garage) {
    // Goes by the layout of Garage: every field between cards and shop is cleared too, so moving
    // one across these bounds changes what is reset.
    std::memset(static_cast<void*>(garage.cards), 0, offsetof(Garage, shop) - offsetof(Garage, cards));
}

}  // namespace

void initGarage(Garage& garage) {
    clearCards(garage);
    std::memset(static_cast<void*>(garage.shop), 0, sizeof garage.shop);
    std::memset(static_cast<void*>(garage.previewMeshes), 0, sizeof garage.previewMeshes);
    loadEffectsGarage(garage);
    forwardToView(garage);

    const auto [width, height] = cardPreviewSize;
    // One renderer serves all the cards, while each card has a texture of its own. Size and colour
    // format agree between them, so change them together.
    D3DXCreateRenderToSurface(theDevice.slot(), width, height, D3DFMT_A8R8G8B8, true, D3DFMT_D16,
                              garage.cardPreview.renderer);
    for (CardSlot& card : garage.cards)
        D3DXCreateTexture(theDevice.slot(), width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                          D3DPOOL_DEFAULT, card.preview);

    garage.shopTab = garage.myRoomTab = ItemKind::All;
    garage.page = 0;
    // Zero would mean the first card, so no choice has to be written as -1 after the clearing.
    garage.selectedCard = garage.chosen.shopIndex = -1;
}

/// The Direct3D objects of the cards and their meshes are left to the device, which the shut-down
/// releases next.
void destroyGarage(Garage& garage) {
    clearCards(garage);
    std::memset(static_cast<void*>(garage.shop), 0, sizeof garage.shop);
    // Starts at mesh 1 and ends with lastCardMesh; mesh 0 is passed over here. The destruction
    // below covers the array from its start.
    for (D3DMESH& mesh : std::span(garage.previewMeshes).subspan(1, lastCardMesh))
        client::releaseMeshBuffers(mesh);
    client::destroyEach(garage.previewMeshes, sizeof(D3DMESH), previewMeshCount,
                        client::destroyNamedMesh.address);
}

void forwardToView(Garage& garage) {
    sortShop(*theWeaponTable, garage.shop);
}

// The garage is not used: the codes come from the outfit of the racer at avatarSlot.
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
