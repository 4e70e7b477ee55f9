#include "client/game/shop/qiv_shop.h"

#include "client/game/lobby/input.h"
#include "client/game/shell/switches.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/shop/card_parts.h"
#include "client/game/shop/name_colours.h"

namespace vantorel::qivShop {
namespace {

constexpr uint32_t cardOrder[] = {1, 9, 10, 2, 3, 4, 5, 6, 7, 8};
constexpr int32_t lastPage = (std::ssize(cardOrder) - 1) / cardSlotCount;

struct Mouse {
    POINT cursor{};
    bool clicked = false;
    bool down = false;
};

/// Its picture has four frames side by side, and is loaded when it is first drawn.
struct Button {
    const char* picture;
    SIZE size;  ///< Of one frame.
    std::optional<ButtonId> words = {};
    Ptr32<IDirect3DTexture9> texture = {};
    bool loaded = false;
};

Button okButton{"[E]MessageOk.png", {63, 29}, ButtonId::MessageOk};
Button cancelButton{"[E]MessageCancel.png", {63, 29}, ButtonId::MessageCancel};
Button titleButton{"[E]QivNameColour.png", {100, 29}};
Button upButton{"Up.png", {22, 22}};
Button downButton{"Down.png", {22, 22}};
Button resetButton{"[E]ItemReset.png", {95, 44}};
Button supportButton{"[E]QivSupport.png", {170, 29}};

struct Dialog {
    std::string text;
    std::optional<Request> offer;
    bool justOpened = true;
};

std::optional<Dialog> dialog;
int32_t page = 0;

/// Read by each draw, and kept for the dialog that follows the popup layer.
Mouse shopMouse;
bool previousDown = true;
uint32_t lastDraw = 0;

enum class Frame : int32_t { Inactive, Normal, Hover, Pressed };

void drawFrame(Button& button, Frame frame, int32_t x, int32_t y) {
    const auto [width, height] = button.size;
    if (!std::exchange(button.loaded, true)) {
        const TextureOptions options{.width = uint32_t(4 * width),
                                     .height = uint32_t(height),
                                     .mipLevels = 1,
                                     .format = D3DFMT_A8R8G8B8,
                                     .filter = D3DX_FILTER_NONE};
        D3DXCreateTextureFromFileExA(theDevice.slot(),
                                     format("./Media/NewRoom/NewButton/%s", button.picture).c_str(), options,
                                     button.texture);
    }
    if (!button.texture)
        return;
    const char* words = button.words ? buttonWords(*button.words) : nullptr;
    drawPicture(words ? wordlessButton(button.texture) : button.texture.get(),
                cellOf(button.size, int32_t(frame)), x, y);
    if (words)
        drawButtonWords(words, float(x), float(y), float(width), float(height), 255);
}

/// True when it is clicked.
bool button(const Mouse& mouse, Button& record, int32_t x, int32_t y, bool enabled = true) {
    const bool hit = enabled && RECT::at(x, y, record.size.cx, record.size.cy).contains(mouse.cursor);
    drawFrame(record,
              !enabled     ? Frame::Inactive
              : !hit       ? Frame::Normal
              : mouse.down ? Frame::Pressed
                           : Frame::Hover,
              x, y);
    return hit && mouse.clicked && !wardrobe().busy;
}

/// A click is the button found down where it was up at the last look. A button held while the shop was not
/// drawn counts as down since then, so it does not click.
Mouse readMouse() {
    constexpr uint32_t unseenAfter = 251;
    Mouse mouse{importedCursor()};
    if (const uint32_t now = timeGetTime(); now - std::exchange(lastDraw, now) >= unseenAfter)
        previousDown = true;
    if (*windowActive) {
        mouse.down = keyHeld(VK_LBUTTON);
        mouse.clicked = mouse.down && !previousDown;
    }
    previousDown = mouse.down;
    if (popups().anyOpen)
        return {};
    return mouse;
}

void pick(uint32_t index) {
    const NameColour& colour = nameColourTable[index];
    if (wardrobe().owns(index))
        send({RequestKind::Wear, index, 0});
    else if (uint32_t(app().qiv) < uint32_t(colour.price))  // The balance is unsigned.
        tell(notEnoughQiv);
    else
        tell(format("Buy the name colour %s\nfor %d QIV?", colour.name, colour.price),
             Request{RequestKind::Buy, index, uint32_t(colour.price)});
}

void runCard(const Mouse& mouse, uint32_t index, POINT card) {
    const NameColour& colour = nameColourTable[index];
    if (wardrobe().owns(index)) {
        drawOwnedCard(card);
    } else {
        drawPicture(LobbyPicture::ShopSlotQiv, card.x, card.y);
        drawQivPrice(card, colour.price);
    }
    drawCardName(card, std::string_view(colour.name));
    const bool hovered = cardArea(card).contains(mouse.cursor);
    if (hovered)
        drawPicture(LobbyPicture::HoveredCard, card.x + 1, card.y + 1);
    drawText(colour.name, float(card.x + 82), float(card.y + 98), 22, TextAlign::Centre, TextLook::Label,
             colour.argb & 0xffffff);
    if (index == wardrobe().worn)
        drawWornBadge(card);
    else if (hovered && mouse.clicked && !wardrobe().busy)
        pick(index);
}

}  // namespace

void tell(std::string text, std::optional<Request> offer) {
    dialog = Dialog{std::move(text), offer};
}

void draw(int32_t x, int32_t y) {
    shopMouse = readMouse();
    const Mouse mouse = dialog ? Mouse{} : shopMouse;
    drawFrame(titleButton, Frame::Pressed, x + 139, y - 39);

    drawPicture(LobbyPicture::ShopScrollBackground, x + 671, y);
    if (button(mouse, upButton, x + 673, y + 1, page > 0 && !dialog))
        --page;
    if (button(mouse, downButton, x + 673, y + 398, page < lastPage && !dialog))
        ++page;

    const auto colours = std::span(cardOrder).subspan(size_t(page * cardSlotCount));
    for (int32_t place = 0; place < cardSlotCount && place < std::ssize(colours); ++place)
        runCard(mouse, colours[size_t(place)], {x - 1 + 168 * (place % 4), y - 1 + 214 * (place / 4)});

    if (button(mouse, resetButton, x + 595, y + 443, wardrobe().worn != 0 && !dialog))
        send({RequestKind::Wear, 0, 0});
    if (button(mouse, supportButton, x, y + 451))
        openWebPage("/support");
}

void popup() {
    if (!app().qivShopOpen || !dialog)
        return;
    Mouse mouse = shopMouse;
    mouse.cursor = popups().anyOpen ? POINT{} : importedCursor();
    // The click that opened the dialog does not also press its buttons.
    if (std::exchange(dialog->justOpened, false) || popups().anyOpen)
        mouse.clicked = false;

    drawPicture(LobbyPicture::PopupPanel, 337, 308);
    theFont->draw(dialog->text, {374, 360, 649, 405}, DT_CENTER | DT_VCENTER | DT_WORDBREAK, opaqueWhite);

    const std::optional<Request> offer = dialog->offer;
    const bool confirmed = button(mouse, okButton, offer ? 519 : 481, 407);
    const bool cancelled = offer && button(mouse, cancelButton, 588, 407);
    if (confirmed || cancelled)
        dialog.reset();
    if (confirmed && offer)
        send(*offer);
}

}  // namespace vantorel::qivShop
