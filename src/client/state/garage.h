#pragma once

#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/state/d3d_mesh.h"
#include "client/state/lobby.h"

namespace vantorel {

inline constexpr int cardSlotCount = 8;
inline constexpr int shopItemCount = 200;
inline constexpr int ownedItemCount = 100;
inline constexpr int previewMeshCount = 120;
inline constexpr int rentalOptionCount = 3;  ///< 15, 90 and 360 days.

/// What an item is, and the tab that lists it.
enum class ItemKind : int32_t {
    All,  ///< As an item's kind: never listed.
    Characters,
    Vehicles,
    Suits,
    Accessories,
    Extras,
};

/// One of the cards of the visible page.
struct CardSlot {
    bool shown;
    int32_t item;                      ///< Index into the shop's items, or in my room into the owned ones.
    Ptr32<IDirect3DTexture9> preview;  ///< 150 x 150.
};

struct GarageItem {
    bool inUse;
    ItemKind kind;
    int32_t previewMesh;                      ///< From 1; the next mesh is the locked look.
    int32_t pointsPrices[rentalOptionCount];  ///< In Reveze; 0 when not sold for it.
    int32_t sparePointsPrice;
    int32_t qivPrices[rentalOptionCount];
    int32_t spareQivPrice;
    FixedWideText<256> name;
    int32_t sheet;  ///< The picture that holds its description, 0 to 7.
    int32_t column;
    int32_t row;
    int32_t shopIndex;  ///< An owned item's is that of the shop item it came from.
    int32_t serial;     ///< Owned items: the key by which the server knows it.
    CLIENT_GAP(576, 648);
    int32_t code;
    int32_t daysLeft;  ///< Owned items.
    bool worn;         ///< Owned items.
    int32_t level;     ///< Needed to buy it.
    /// Up to 4: a rental with so many options; 5: no price; 6: one price, for good.
    int32_t periodCode;
};

/// The item of the card that was last clicked.
struct ChosenItem {
    int32_t listIndex;
    int32_t shopIndex;  ///< -1 for none.
    int32_t code;
    int32_t pointsPrice;
    int32_t serial;
};

/// The cards of the shop and of my room.
struct Garage {
    int32_t matchCount;  ///< Items under the current tab.
    int32_t lastPage;    ///< -1 when the tab is empty.
    CardSlot cards[cardSlotCount];
    CLIENT_GAP(104, 128);
    GarageItem shop[shopItemCount];
    GarageItem owned[ownedItemCount];
    D3DMESH previewMeshes[previewMeshCount];
    ItemKind shopTab;
    ItemKind myRoomTab;
    int32_t page;          ///< From 0.
    int32_t selectedCard;  ///< -1 for none.
    ChosenItem chosen;
    PreviewTarget cardPreview;
};

inline constexpr Global<Ptr32<Garage>> theGarage{0x9e90d8};

inline Garage& garage() {
    return *theGarage;
}

}  // namespace vantorel
