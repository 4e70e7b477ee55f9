/*
 * Draws the card of the chosen shop item with its preview, ownership note, prices and the player's
 * balances, and turns a click on a price into the purchase fields of the lobby's card. Each frame
 * the options are drawn first and marked in cardOptionShown, then a click may set
 * cardOptionChosen, and last the period, currency and price are derived from that choice. The
 * payment and gift commands read those fields for their requests. The highlight is drawn from the
 * same fields before they are refilled, so it follows a click one frame later. Without an item
 * only the balances appear.
 */
#include "client/engine/ui/buttons.h"
#include "client/game/modes/item_death.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/game/popups/purchases.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/shop/rentals.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/shell_globals.h"

namespace vantorel::popup {
namespace {

using payment::optionSize;
using payment::rentalDays;

// Not 0, which in cardPeriod means that no period is chosen.
constexpr int32_t forGood = -1;
constexpr int32_t forGoodCell = rentalOptionCount;  ///< The period pictures' cell of a price without end.
constexpr int32_t optionHeight = 40;                ///< Of the picked area; the cells are 43 high.

/// A price on the card: two to a row, QIV first.
struct Option {
    // Index 3, for example, is the points price of row 3 / 2 = 1, with its corner at (620, 268 +
    // 46) = (620, 314). The corners are fixed positions and do not move with the card's x and y.
    int32_t index;

    int32_t row() const { return index / 2; }
    Currency currency() const { return index % 2 == 0 ? Currency::Qiv : Currency::Points; }
    POINT corner() const { return {index % 2 == 0 ? 458 : 620, 268 + 46 * row()}; }

    int32_t price(const GarageItem& item) const {
        return currency() == Currency::Qiv ? item.qivPrices[row()] : item.pointsPrices[row()];
    }

    int32_t period(const GarageItem& item) const {
        return index == 0 && !isRental(item) ? forGood : rentalDays[row()];
    }
};

RECT within(POINT corner, const RECT& box) {
    return RECT::at(corner.x + box.left, corner.y + box.top, box.width(), box.height());
}

POINT clientCursor() {
    POINT cursor{};
    GetCursorPos(cursor);
    ScreenToClient(*mainWindow, cursor);
    return cursor;
}

void drawPreview(POINT corner) {
    const RECT preview = within(corner, payment::preview);
    if (const int32_t card = garage().selectedCard; card != -1)
        drawPicture(garage().cards[card].preview, {0, 0, preview.width(), preview.height()}, preview.left,
                    preview.top, faded());
}

void drawIcon(const GarageItem& item, POINT corner) {
    const RECT icon = within(corner, payment::description);
    // The sheet number counts on from the first description picture, so the pictures of the sheets
    // must stay consecutive in LobbyPicture.
    drawPicture(LobbyPicture::PayItemDescCharacter + item.sheet,
                cellOf({icon.width(), icon.height()}, item.column, item.row), icon.left, icon.top, faded());
}

void drawHitPoints(int32_t code, POINT corner) {
    if (const float hp = itemDeath::shopItemHp(code); hp > 0) {
        FixedText<48> text;
        text.format("+%.0f HP in Item Death", hp);
        drawText(text, float(corner.x + 98), float(corner.y + 307), 12, TextAlign::Centre, TextLook::Label,
                 0x60c0ff, slot().alpha);
    }
}

// A rental of this very item comes first; failing that, the rental found for its slot is named
// with the days left. With neither, the text stays empty and drawOwnership draws nothing.
FixedText<128> ownershipText(int32_t code) {
    FixedText<128> text{};
    if (const int32_t days = qivShop::rentedDays(code); days != 0) {
        text.format("%d%s", days, days == 1 ? " day left, buying adds days" : " days left, buying adds days");
        return text;
    }
    FixedText<65> other{};
    int32_t days = 0;
    qivShop::rentedInSlot(other, code, days);
    if (!other.empty())
        text.format("You already have: %s, %d%s", other.c_str(), days,
                    days == 1 ? " day left" : " days left");
    return text;
}

void drawOwnership(int32_t code, POINT corner) {
    constexpr float widest = 260;
    const auto text = ownershipText(code);
    // Shrinks in half steps from 12 to 9 at the lowest; a text still wider than 260 at size 9 is
    // drawn at that size all the same.
    float size = 12;
    while (size > 9 && textWidth(text, size) > widest)
        size -= 0.5f;
    if (!text.empty())
        drawText(text, float(corner.x + 341), float(corner.y + 196), size, TextAlign::Centre, TextLook::Label,
                 0xffd060, slot().alpha);
}

/// In the chosen look when the purchase fields, as the last frame left them, name this option's price.
void drawOption(Popups& popups, Option option, const GarageItem& item, int32_t cell) {
    using enum LobbyPicture;
    const PurchaseCard& card = lobby().card;
    const bool chosen = card.cardCurrency == option.currency() && card.cardPeriod == option.period(item);
    // The greyed picture follows the lit one in LobbyPicture, for the period pictures and the
    // digits alike, so adding 1 selects it.
    const int32_t greyed = chosen ? 0 : 1;
    const POINT at = option.corner();
    drawPicture((option.currency() == Currency::Qiv ? PeriodQiv : PeriodRovir) + greyed,
                cellOf(optionSize, 0, cell), at.x, at.y, faded());
    drawNumberDigits(nullptr, lobby().picture(PriceDigits + greyed), option.price(item), float(at.x + 33),
                     float(at.y + 20), 0, 13, 15, faded());
    popups.cardOptionShown[option.index] = true;
}

void drawOptions(Popups& popups, const GarageItem& item) {
    constexpr LobbyPicture badges[rentalOptionCount] = {{}, LobbyPicture::Off30, LobbyPicture::Off60};
    PurchaseCard& card = lobby().card;
    // Clears the marks of the last frame, so that pickOption takes clicks only on options drawn
    // for the present item.
    std::ranges::fill(popups.cardOptionShown, false);
    if (item.periodCode == notForSale)
        return;
    if (item.periodCode == soldForGood) {
        card.cardRowPoints = 0;
        card.cardRowQiv = item.qivPrices[0];
        drawOption(popups, {0}, item, forGoodCell);
        return;
    }
    // For a rental the period code is itself the number of rows: code 2 shows rows 0 and 1. A
    // price of 0 leaves that option out.
    for (int32_t row = 0; row < rentalOptionCount && row < item.periodCode; ++row) {
        const Option qiv{2 * row}, points{2 * row + 1};
        card.cardRowPoints = points.price(item);
        card.cardRowQiv = qiv.price(item);
        if (qiv.price(item) != 0)
            drawOption(popups, qiv, item, row);
        if (points.price(item) != 0)
            drawOption(popups, points, item, row);
        if (row > 0)
            drawPicture(badges[row], 584, qiv.corner().y + 6, faded());
    }
}

void drawBalances(POINT corner) {
    drawLine(numberText(app().qiv), within(corner, payment::qivBalance), DT_RIGHT);
    drawLine(numberText(app().money), within(corner, payment::pointsBalance), DT_RIGHT);
}

void pickOption(Popups& popups, POINT cursor) {
    // While a popup fades, drawPopups draws it with windowActive off, which keeps a held button
    // from picking a price then.
    const bool mouseDown = keyHeld(VK_LBUTTON) && *windowActive;
    for (int32_t index = 0; index < cardOptionCount; ++index) {
        const POINT at = Option{index}.corner();
        if (RECT::at(at.x, at.y, optionSize.cx, optionHeight).contains(cursor) && mouseDown &&
            popups.cardOptionShown[index])
            popups.cardOptionChosen = index;
    }
}

// Clearing first leaves at most one of the two prices set. Option 3 gives the period
// rentalDays[1], the currency Points and the price pointsPrices[1], with cardQivPrice 0. Option -1
// leaves period and prices at 0 and the currency as it was.
void fillPurchase(PurchaseCard& card, const GarageItem& item, Option chosen) {
    card.cardPeriod = card.cardPointsPrice = card.cardQivPrice = 0;
    if (chosen.index < 0 || chosen.index >= 2 * rentalOptionCount)
        return;
    card.cardPeriod = chosen.period(item);
    card.cardCurrency = chosen.currency();
    (card.cardCurrency == Currency::Qiv ? card.cardQivPrice : card.cardPointsPrice) = chosen.price(item);
}

}  // namespace

const GarageItem* itemOnCard() {
    const int32_t index = garage().chosen.shopIndex;
    return index >= 0 && index < shopItemCount ? &garage().shop[index] : nullptr;
}

void shopCard(Popups& popups, int32_t x, int32_t y) {
    const POINT corner{x, y};
    const POINT cursor = clientCursor();
    // The shop leaves the card without an item (index -1) until one is chosen: its record would lie
    // before the shop's table, and its icon sheet and prices would be whatever bytes are there.
    const GarageItem* item = itemOnCard();
    if (item) {
        drawPreview(corner);
        lobby().card.cardItemCode = item->code;
        drawIcon(*item, corner);
        drawHitPoints(item->code, corner);
        drawOwnership(item->code, corner);
        drawOptions(popups, *item);
    }
    drawBalances(corner);
    if (item) {
        pickOption(popups, cursor);
        // Done each frame and not just on a click, so the period and price follow the item when
        // another one is put on the card.
        fillPurchase(lobby().card, *item, {popups.cardOptionChosen});
    }
}

}  // namespace vantorel::popup
