// The commands of paying and of gifts.

#include "client/game/online/item_requests.h"
#include "client/game/popups/command_kit.h"
#include "client/game/popups/purchases.h"

namespace vantorel::popup {
namespace {

using enum ButtonId;

/// What the server is told for an item that has no rental periods.
constexpr uint32_t daysForGood = 360;

struct Order {
    uint32_t item, days, price, qivPrice;
};

/// What the card says; nothing offline, or for a rental while no period is chosen. The shop leaves the
/// card without an item (index -1) until one is chosen, and such a card offers nothing either.
std::optional<Order> orderOnCard() {
    const GarageItem* item = itemOnCard();
    const PurchaseCard& card = lobby().card;
    if (!item || !app().netMode || (isRental(*item) && card.cardPeriod == 0))
        return std::nullopt;
    return Order{uint32_t(garage().chosen.code), isRental(*item) ? uint32_t(card.cardPeriod) : daysForGood,
                 uint32_t(card.cardPointsPrice), uint32_t(card.cardQivPrice)};
}

/// Otherwise a notice says what is missing.
bool priceChosen() {
    const PurchaseCard& card = lobby().card;
    if (popups().cardOptionChosen == -1)
        showNotice("Please select your payment choice");
    else if (card.cardCurrency == Currency::Points && card.cardPointsPrice == 0)
        showNotice(TextId::NotSoldForMoney);
    else if (card.cardCurrency == Currency::Qiv && card.cardQivPrice == 0)
        showNotice(TextId::NotSoldForQiv);
    else
        return true;
    return false;
}

void openPayment() {
    if (garage().selectedCard != -1)
        openPopup(PopupKind::Pay);
}

void buy() {
    if (!priceChosen())
        return;
    if (const auto order = orderOnCard())
        sendBuyItemRequest(gameClient(), order->item, order->days, order->price, order->qivPrice);
    garage().selectedCard = -1;
    closePopup();
}

template <GiftTab Tab>
void listReceivers() {
    constexpr ButtonId tabs[] = {GiftFriendsTab, GiftClanTab};
    selectTab(tabs[static_cast<int32_t>(Tab)], tabs);
    app().community.giftTab = Tab;
    app().community.giftFirstRow = 0;
}

void payAsGift() {
    if (!priceChosen())
        return;
    listReceivers<GiftTab::Friends>();
    open<PopupKind::Gift, &EditBoxes::receiverBox, &EditBoxes::giftMessageBox>();
}

/// The receiver and the message go as typed.
void sendGift() {
    const auto receiver = rawText<128>(app().boxes.receiverBox);
    if (receiver.empty())
        return showNotice(TextId::RecipientMissing);
    if (receiver == app().account)
        return showNotice(TextId::GiftToSelf);
    const auto message = rawText<256>(app().boxes.giftMessageBox);
    if (const auto order = orderOnCard()) {
        sendGiftItemRequest(gameClient(), receiver, message, order->item, order->days, order->price,
                            order->qivPrice);
        closePopup();
    }
}

/// Back from page 0 to 1; on, not past the last page.
template <int32_t Step>
void turnGiftPage() {
    int32_t& page = lobby().giftPage;
    page += Step;
    if (Step < 0 && page == 0)
        page = 1;
    if (Step > 0)
        page = std::min(page, lobby().giftPageCount);
}

void openGiftBox() {
    app().community.newGiftFlag = false;
    openPopup(PopupKind::TakeGift);
}

void askToDeleteGift() {
    lobby().pickedGift = app().community.pickedRow;
    openPopup(PopupKind::ConfirmDeleteGift);
}

constexpr ButtonCommand commands[] = {
    {BuyItem, openPayment},
    {PayDecision, buy},
    {PayAsGift, payAsGift},
    {OpenGift, open<PopupKind::Gift>},
    {GiftFriendsTab, listReceivers<GiftTab::Friends>},
    {GiftClanTab, listReceivers<GiftTab::ClanMembers>},
    {GiftListUp, [] { scrollReceivers(-1); }},
    {GiftListDown, [] { scrollReceivers(1); }},
    {SendGift, sendGift},

    {TakeGift, openGiftBox},
    {OpenGiftBox, open<PopupKind::TakeGift>},
    {UseGift, open<PopupKind::ConfirmUseGift>},
    {GiftMenuDelete, askToDeleteGift},
    {GiftsPrevious, turnGiftPage<-1>},
    {GiftsNext, turnGiftPage<1>},
};

}  // namespace
}  // namespace vantorel::popup

vantorel::ButtonCommands vantorel::purchaseCommands() {
    return popup::commands;
}
