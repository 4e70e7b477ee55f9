#include "client/engine/audio/sound.h"
#include "client/engine/ui/buttons.h"
#include "client/game/lobby/input.h"
#include "client/game/modes/item_death.h"
#include "client/game/online/item_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/popups/purchases.h"
#include "client/game/shell/switches.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/shop/card_parts.h"
#include "client/game/shop/owned_items.h"
#include "client/game/shop/rentals.h"

#include <algorithm>

namespace vantorel {
namespace {

using enum LobbyPicture;

constexpr Global<HoldToRepeat> pageRepeat{0x9e9c84};
constexpr uint32_t repeatPeriod = 50;  ///< Milliseconds.
constexpr SIZE digitSize{10, 10};

bool locked(const GarageItem& item) {
    return item.level > app().level && !itemsUnlocked();
}

void choose(Garage& garage, int32_t place, const GarageItem& item, bool myRoom) {
    if (locked(item))
        return showNotice(TextId::WrongLevel);
    playPlainSound("WAV/store-click.wav");
    garage.selectedCard = place;
    garage.chosen = {garage.cards[place].item, item.shopIndex, item.code, item.pointsPrices[0], item.serial};

    misc::wearItem(garage, item.code, myRoom ? item.serial : emptySlot);
    if (myRoom && app().netMode)
        checkAvatar(gameClient());
    popups().cardOptionChosen = -1;
    if (!myRoom && !qivShop::ownedForGood(item.code))
        openPopup(PopupKind::Pay);
}

void drawPrices(const GarageItem& item, POINT card) {
    const int32_t points = item.pointsPrices[0];
    const int32_t qiv = item.qivPrices[0];
    drawPicture(points == 0 ? ShopSlotQiv : qiv == 0 ? ShopSlotRovir : ShopSlotAll, card.x, card.y);
    if (qiv != 0 || points == 0)
        drawQivPrice(card, qiv);
    if (points != 0)
        drawCardFooter(card, 92, 129, decimalText(points));
}

void drawRentedDays(const GarageItem& item, POINT card) {
    const int32_t days = std::min(qivShop::rentedDays(item.code), 999);
    if (days <= 0)
        return;
    drawNumberStrips(days, {RECT::at(card.x + 79, card.y + 39, 26, 10), digitSize, 999, DT_RIGHT, false, -2},
                     ItemCostDigits);
    drawPicture(Days, card.x + 104, card.y + 36);
}

void drawItem(const CardSlot& slot, const GarageItem& item, POINT card) {
    drawPicture(slot.preview, cellOf(cardPreviewSize, 0), card.x + 7, card.y + 38);
    drawCardName(card, item.name.view());
    if (const float hitPoints = itemDeath::shopItemHp(item.code); hitPoints > 0) {
        FixedText<24> bonus;
        bonus.format("+%.0f HP", double(hitPoints));
        drawText(bonus, float(card.x + 82), float(card.y + 162), 12, TextAlign::Centre, TextLook::Label,
                 0x60c0ff);
    }
}

void drawShopCard(const CardSlot& slot, const GarageItem& item, POINT card) {
    if (qivShop::ownedForGood(item.code)) {
        drawOwnedCard(card);
    } else {
        drawPrices(item, card);
        drawRentedDays(item, card);
    }
    drawItem(slot, item, card);
    if (item.level != 1)
        drawPicture(LevelBadges, cellOf({40, 23}, 0, item.level - 1), card.x + 8, card.y + 32);
    if (locked(item))
        drawPicture(ItemLocked, card.x + 10, card.y + 100);
}

void drawMyRoomCard(const CardSlot& slot, const GarageItem& item, POINT card) {
    drawPicture(ShopSlot, card.x, card.y);
    drawItem(slot, item, card);
    if (item.worn)
        drawWornBadge(card);
    if (!popup::isRental(item))
        return;
    drawNumberStrips(item.daysLeft,
                     {RECT::at(card.x + 83, card.y + 190, 30, 10), digitSize, 9999, DT_RIGHT, true, -2},
                     ItemCostDigits);
    drawPicture(Days, card.x + 110, card.y + 189);
}

void drawSelection(Garage& garage, bool myRoom) {
    if (garage.selectedCard != -1 && !garage.cards[garage.selectedCard].shown)
        garage.selectedCard = -1;
    const bool selected = garage.selectedCard != -1;
    if (selected) {
        const POINT card = cardCorner(garage.selectedCard);
        drawPicture(SelectedCard, card.x + 1, card.y + 1);
    }
    uiButton(ButtonId::BuyItem).active = selected && !qivShop::ownedForGood(garage.chosen.code);
    uiButton(ButtonId::DeleteItem).active = selected;
    if (myRoom)
        drawButtons({ButtonId::DeleteItem, ButtonId::ItemReset});
    else
        drawButtons({ButtonId::BuyItem});
}

void runScrollBar(Garage& garage, POINT cursor) {
    constexpr RECT track{978, 147, 997, 524};
    constexpr int32_t thumbTop = 150;
    constexpr int32_t thumbTravel = 347;
    const auto thumbY = [&] { return thumbTop + thumbTravel * garage.page / garage.lastPage; };

    drawPicture(ShopScrollBackground, 975, 126);
    if (const int32_t step = pageRepeat->step(ButtonId::CardsUp, ButtonId::CardsDown, repeatPeriod))
        turnGaragePage(garage, step);
    if (garage.lastPage > 0 && app().clicked() && *windowActive && track.contains(cursor))
        turnGaragePage(garage, std::clamp(cursor.y - thumbY(), -1, 1));
    if (garage.lastPage > 0) {
        drawPicture(ScrollThumb, track.left, thumbY());
        theFont->draw(decimalText(garage.page + 1).view(), {979, 329, 997, 343}, DT_CENTER, opaqueWhite);
    }
    drawButtonAt(ButtonId::CardsUp, 977, 127);
    drawButtonAt(ButtonId::CardsDown, 977, 524);
}

void drawDescription(const GarageItem& item, POINT card) {
    drawPicture(HoveredCard, card.x + 1, card.y + 1);
    drawPicture(ItemDescCharacter + item.sheet, cellOf(descriptionSize, item.column, item.row), card.x - 161,
                card.y);
}

}  // namespace

void drawShopCards(Garage& garage) {
    const bool myRoom = lobby().mainMenu == MainMenu::MyRoom;
    const std::span items = listedItems(garage);
    const POINT cursor = screenCursor();

    const GarageItem* hovered = nullptr;
    POINT hoveredCard{};
    for (int32_t place = 0; place < cardSlotCount; ++place) {
        const CardSlot& slot = garage.cards[place];
        if (!slot.shown || size_t(slot.item) >= items.size())
            continue;
        const GarageItem& item = items[size_t(slot.item)];
        const POINT card = cardCorner(place);
        if (*windowActive && cardArea(card).contains(cursor)) {
            hovered = &item;
            hoveredCard = card;
            if (app().clicked())
                choose(garage, place, item, myRoom);
        }
        (myRoom ? drawMyRoomCard : drawShopCard)(slot, item, card);
    }

    drawSelection(garage, myRoom);
    runScrollBar(garage, cursor);
    if (hovered)
        drawDescription(*hovered, hoveredCard);
}

}  // namespace vantorel
