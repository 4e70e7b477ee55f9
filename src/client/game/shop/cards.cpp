/*
 * Draws the item cards of the shop or of my room and answers the mouse on them. drawShopCards
 * walks the card places, finds each slot's item by its index in the listed items, and hands a
 * clicked one to choose before drawing that card. The bonuses, the selection frame, the scroll bar
 * and the hovered item's description follow, each over what came before. The choice stays in the
 * garage between frames, and garagePage decides which item each slot shows.
 */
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
#include "client/game/shop/garage.h"
#include "client/game/shop/owned_items.h"
#include "client/game/shop/rentals.h"
#include "client/host/image.h"
#include "client/runtime/trace.h"

#include <algorithm>

namespace vantorel {
namespace {

using enum LobbyPicture;

constexpr Global<HoldToRepeat> pageRepeat{0x9e9c84};
// The corner of the chosen card: choose writes it, and drawSelection reads it only while a card is
// selected.
constexpr Global<int32_t> selectedX{0x9e9c94}, selectedY{0x9e9c90};
constexpr uint32_t repeatPeriod = 50;  ///< Milliseconds.
constexpr SIZE digitSize{10, 10};
constexpr int32_t lastRentalPeriod = 4;  ///< Period codes up to it are counted in days.

bool aboveLevel(const GarageItem& item) {
    return item.level > app().level;
}

// The level check comes first, so a refused click leaves the earlier choice as it was. In my room
// the item is worn by its own serial. In the shop it is tried on with emptySlot for a serial, and
// the Pay popup opens unless the item is owned for good.
void choose(Garage& garage, int32_t place, const GarageItem& item, bool myRoom) {
    if (aboveLevel(item) && !itemsUnlocked())
        return showNotice(TextId::WrongLevel);
    playPlainSound("WAV/store-click.wav", cardClickSoundKey.get());
    garage.chosen = {garage.cards[place].item, item.shopIndex, item.code, item.pointsPrices[0], item.serial};
    garage.selectedCard = place;
    const POINT card = cardCorner(place);
    *selectedX = card.x;
    *selectedY = card.y;

    if (myRoom) {
        misc::wearItem(garage, item.code, item.serial);
        checkAvatar(gameClient());
        return;
    }
    misc::wearItem(garage, item.code, emptySlot);  // A second click takes it off again.
    popups().cardOptionChosen = -1;
    if (!qivShop::ownedForGood(item.code))
        openPopup(PopupKind::Pay);
}

// A price of 0 means that the item is not sold for that currency, and selects the background. An
// item with neither price gets the QIV background and shows a 0 there.
void drawPrices(const GarageItem& item, POINT card) {
    const int32_t points = item.pointsPrices[0];
    const int32_t qiv = item.qivPrices[0];
    drawPicture(points == 0 ? ShopSlotQiv : qiv == 0 ? ShopSlotRovir : ShopSlotAll, card.x, card.y);
    if (qiv != 0 || points == 0)
        drawQivPrice(card, qiv);
    if (points != 0)
        drawCardFooter(card, 92, 129, decimalText(points));
}

/// Digits 8 pixels apart that end just before the days label.
void drawRentedDays(const GarageItem& item, POINT card) {
    const int32_t days = std::min(qivShop::rentedDays(item.code), 999);
    if (days <= 0)
        return;
    const FixedText<16> digits = decimalText(days);
    // Two digits, as in 45, start at card.x + 89 and card.x + 97, and x ends at card.x + 105. The
    // limit of 999 keeps it to three.
    int32_t x = card.x + 105 - 8 * int32_t(digits.size());
    for (const char digit : digits.view()) {
        drawPicture(ItemCostDigits, cellOf(digitSize, digit - '0'), x, card.y + 39);
        x += 8;
    }
    drawPicture(Days, card.x + 104, card.y + 36);
}

void drawItem(const CardSlot& slot, const GarageItem& item, POINT card) {
    drawPicture(slot.preview, cellOf(cardPreviewSize, 0), card.x + 7, card.y + 38);
    drawCardName(card, item.name.view());
}

/// Item death's bonus, over every card once the cards are drawn.
void drawHitPointBonus(const GarageItem& item, POINT card) {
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
    // Level 1 has no badge, yet the sheet counts from it: level 5 takes row 4.
    if (item.level != 1)
        drawPicture(LevelBadges, cellOf({40, 23}, 0, item.level - 1), card.x + 8, card.y + 32);
    // This hides only the picture. Whether a click is refused is decided in choose, by
    // itemsUnlocked.
    if (aboveLevel(item) && !itemLocksHidden())
        drawPicture(ItemLocked, card.x + 10, card.y + 100);
}

void drawMyRoomCard(const CardSlot& slot, const GarageItem& item, POINT card) {
    drawPicture(ShopSlot, card.x, card.y);
    if (item.worn)
        drawWornBadge(card);
    drawItem(slot, item, card);
    // Code 4 still shows its days; code 5 ends the card here.
    if (item.periodCode > lastRentalPeriod)
        return;
    drawNumberStrips(item.daysLeft,
                     {RECT::at(card.x + 83, card.y + 190, 30, 10), digitSize, 9999, DT_RIGHT, true, -2},
                     ItemCostDigits);
    drawPicture(Days, card.x + 110, card.y + 189);
}

void drawSelection(Garage& garage, bool myRoom) {
    const bool selected = garage.selectedCard != -1;
    if (selected)
        drawPicture(SelectedCard, *selectedX + 1, *selectedY + 1);
    // Set after the cards have taken their clicks, so a choice made in this frame already enables
    // the button.
    uiButton(ButtonId::BuyItem).clickable = selected;
    if (myRoom)
        drawButtons({ButtonId::DeleteItem, ButtonId::ItemReset});
}

void runScrollBar(Garage& garage, POINT cursor) {
    constexpr RECT track{978, 147, 997, 524};
    constexpr int32_t thumbTop = 150;
    constexpr int32_t thumbTravel = 347;
    // Reads the page anew at each call, so the thumb is drawn where a turn in this same frame has
    // put it. On page 1 with lastPage 4 it stands at 150 + 86 = 236.
    const auto thumbY = [&] {
        return thumbTop + int32_t(double(thumbTravel) / garage.lastPage * garage.page);
    };

    if (const int32_t step = pageRepeat->step(ButtonId::CardsUp, ButtonId::CardsDown, repeatPeriod))
        turnGaragePage(garage, step);
    // A click on the track drops the selection even if no page turns. The clamp makes it one page
    // per click, up or down by the side of the thumb's top edge.
    if (app().clicked() && *windowActive && track.contains(cursor)) {
        garage.selectedCard = -1;
        if (garage.lastPage > 0)  // With one page the thumb's place divides by zero, and has no value.
            turnGaragePage(garage, std::clamp(cursor.y - thumbY(), -1, 1));
    }
    if (garage.lastPage > 0) {
        drawPicture(ScrollThumb, track.left, thumbY());
        theFont->draw(decimalText(garage.page + 1).view(), {979, 329, 997, 343}, DT_CENTER, opaqueWhite);
    }
    drawButtonAt(ButtonId::CardsUp, 977, 127);
    drawButtonAt(ButtonId::CardsDown, 977, 524);
}

void drawDescription(const GarageItem& item, int32_t place, int32_t index) {
    const POINT card = cardCorner(place);
    drawPicture(HoveredCard, card.x + 1, card.y + 1);
    traceConsole("%d %d %d \n", place, index, item.row);
    // The sheet number is added to the first picture's id, so the description pictures must stay
    // in a row in LobbyPicture.
    drawPicture(ItemDescCharacter + item.sheet, cellOf(descriptionSize, item.column, item.row), card.x - 161,
                card.y);
}

}  // namespace

void drawShopCards(Garage& garage) {
    const bool myRoom = lobby().mainMenu == MainMenu::MyRoom;
    const std::span items = listedItems(garage);
    const POINT cursor = importedScreenCursor();

    // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
    const auto listed = [&](const CardSlot& slot) { return slot.shown && size_t(slot.item) < items.size(); };
    int32_t hovered = -1;
    for (int32_t place = 0; place < cardSlotCount; ++place) {
        const CardSlot& slot = garage.cards[place];
        if (place == garage.selectedCard && !slot.shown)
            garage.selectedCard = -1;
        if (!listed(slot))
            continue;
        const GarageItem& item = items[size_t(slot.item)];
        const POINT card = cardCorner(place);
        if (*windowActive && cardArea(card).contains(cursor)) {
            hovered = place;
            if (app().clicked())
                choose(garage, place, item, myRoom);
        }
        (myRoom ? drawMyRoomCard : drawShopCard)(slot, item, card);
    }
    for (int32_t place = 0; place < cardSlotCount; ++place)
        if (const CardSlot& slot = garage.cards[place]; listed(slot))
            drawHitPointBonus(items[size_t(slot.item)], cardCorner(place));

    drawSelection(garage, myRoom);
    runScrollBar(garage, cursor);
    if (hovered != -1) {
        // The scroll bar may have turned the page since the hover was found. The slot then holds
        // its new index, or its old one if the new page leaves it empty, and both lie inside the
        // list.
        const int32_t index = garage.cards[hovered].item;
        drawDescription(items[size_t(index)], hovered, index);
    }
}

void describeCards(ImageBuilder& image) {
    image.set(cardClickSoundKey, true);
    image.set(weaponKeySoundKey, true);
}

}  // namespace vantorel
