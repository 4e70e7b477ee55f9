#include "client/engine/ui/buttons.h"
#include "client/game/modes/item_death.h"
#include "client/game/popups/dialog.h"
#include "client/game/popups/drawers.h"
#include "client/game/popups/purchases.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/shop/rentals.h"
#include "client/platform/window/virtual_keys.h"

namespace vantorel::popup {
namespace {

using payment::optionSize;
using payment::rentalDays;

constexpr int32_t forGood = -1;
constexpr int32_t descriptionSheets = 8;

/// A price on the card: two to a row, QIV first.
struct Option {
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

    bool offered(const GarageItem& item) const {
        if (!isRental(item))
            return item.periodCode == soldForGood && index == 0;
        return row() < std::min(item.periodCode, rentalOptionCount) && price(item) != 0;
    }
};

RECT within(POINT corner, const RECT& box) {
    return RECT::at(corner.x + box.left, corner.y + box.top, box.width(), box.height());
}

void drawItem(const GarageItem& item, POINT corner) {
    const RECT preview = within(corner, payment::preview);
    if (const int32_t card = garage().selectedCard; card >= 0 && card < cardSlotCount)
        drawPicture(garage().cards[card].preview, {0, 0, preview.width(), preview.height()}, preview.left,
                    preview.top, faded());

    const RECT description = within(corner, payment::description);
    if (item.sheet >= 0 && item.sheet < descriptionSheets)
        drawPicture(LobbyPicture::PayItemDescCharacter + item.sheet,
                    cellOf({description.width(), description.height()}, item.column, item.row),
                    description.left, description.top, faded());

    if (const float hp = itemDeath::shopItemHp(item.code); hp > 0) {
        FixedText<48> text;
        text.format("+%.0f HP in Item Death", hp);
        drawText(text, float(corner.x + 98), float(corner.y + 307), 12, TextAlign::Centre, TextLook::Label,
                 0x60c0ff, slot().alpha);
    }
}

FixedText<128> ownershipText(int32_t code) {
    FixedText<128> text{};
    if (const int32_t days = qivShop::rentedDays(code); days != 0) {
        text.format("%d %s left, buying adds days", days, days == 1 ? "day" : "days");
        return text;
    }
    FixedText<65> other{};
    int32_t days = 0;
    qivShop::rentedInSlot(other, code, days);
    if (!other.empty())
        text.format("You already have: %s, %d %s left", other.c_str(), days, days == 1 ? "day" : "days");
    return text;
}

void drawOwnership(int32_t code, POINT corner) {
    constexpr float widest = 260;
    const auto text = ownershipText(code);
    if (text.empty())
        return;
    float size = 12;
    while (size > 9 && textWidth(text, size) > widest)
        size -= 0.5f;
    drawText(text, float(corner.x + 341), float(corner.y + 196), size, TextAlign::Centre, TextLook::Label,
             0xffd060, slot().alpha);
}

void drawOption(Option option, const GarageItem& item, bool chosen) {
    using enum LobbyPicture;
    const int32_t greyed = chosen ? 0 : 1;
    const int32_t cell = option.period(item) == forGood ? rentalOptionCount : option.row();
    const POINT at = option.corner();
    drawPicture((option.currency() == Currency::Qiv ? PeriodQiv : PeriodRovir) + greyed,
                cellOf(optionSize, 0, cell), at.x, at.y, faded());
    drawNumberDigits(lobby().picture(PriceDigits + greyed), option.price(item),
                     {float(at.x + 33), float(at.y + 20), 0}, 13, 15, faded());
}

void runOptions(Popups& popups, const GarageItem& item) {
    const bool mouseDown = keyHeld(VK_LBUTTON) && *windowActive;
    for (int32_t index = 0; index < cardOptionCount; ++index) {
        const Option option{index};
        popups.cardOptionShown[index] = option.offered(item);
        if (!popups.cardOptionShown[index])
            continue;
        const POINT at = option.corner();
        if (mouseDown && RECT::at(at.x, at.y, optionSize.cx, 40).contains(cursorPosition()))
            popups.cardOptionChosen = index;
        drawOption(option, item, index == popups.cardOptionChosen);
    }
    if (isRental(item))
        for (int32_t row = 1; row < std::min(item.periodCode, rentalOptionCount); ++row)
            drawPicture(LobbyPicture::Off10 + row, 584, Option{2 * row}.corner().y + 6, faded());
}

/// The prices of the last option row drawn; without a row they stay as they were.
void noteRowPrices(PurchaseCard& card, const GarageItem& item) {
    if (item.periodCode == soldForGood) {
        card.cardRowPoints = 0;
        card.cardRowQiv = item.qivPrices[0];
    } else if (const int32_t lastRow = std::min(item.periodCode, rentalOptionCount) - 1;
               isRental(item) && lastRow >= 0) {
        card.cardRowPoints = item.pointsPrices[lastRow];
        card.cardRowQiv = item.qivPrices[lastRow];
    }
}

void fillPurchase(PurchaseCard& card, const GarageItem& item, Option chosen) {
    card.cardItemCode = item.code;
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
    drawLine(numberText(app().qiv), within(corner, payment::qivBalance), DT_RIGHT);
    drawLine(numberText(app().money), within(corner, payment::pointsBalance), DT_RIGHT);
    const GarageItem* item = itemOnCard();
    if (!item)
        return;
    drawItem(*item, corner);
    drawOwnership(item->code, corner);
    runOptions(popups, *item);
    noteRowPrices(lobby().card, *item);
    fillPurchase(lobby().card, *item, {popups.cardOptionChosen});
}

}  // namespace vantorel::popup
