/*
 * Draws the shop's window and its dialog, and acts on clicks in the same pass that paints the
 * buttons. draw reads the mouse into shopMouse and popup reuses that reading, so draw has to run
 * first in a frame. A click on a card goes to pick, which sends a wear request, opens a message or
 * opens an offer; a purchase is sent when the offer's OK is clicked. An open dialog keeps the
 * window under it from acting, and a busy wardrobe holds back every click.
 */
#include "client/game/shop/qiv_shop.h"

#include "client/game/lobby/input.h"
#include "client/game/lobby/pictures.h"
#include "client/game/shell/switches.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/shop/card_parts.h"
#include "client/game/shop/name_colours.h"

namespace vantorel::qivShop {
namespace {

// Indices into nameColourTable, in the order of the cards. Index 0 has no card; the reset button
// asks for it instead.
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
    SIZE size;  ///< Of all four frames.
    Ptr32<IDirect3DTexture9> texture = {};
    bool loaded = false;
};

Button okButton{"[E]MessageOk.png", {252, 29}};
Button cancelButton{"[E]MessageCancel.png", {252, 29}};
Button titleButton{"[E]QivNameColour.png", {400, 29}};
Button upButton{"Up.png", {88, 22}};
Button downButton{"Down.png", {88, 22}};
Button resetButton{"[E]ItemReset.png", {380, 44}};
Button supportButton{"[E]QivSupport.png", {680, 29}};

/// No button of the shop has words of its own but the dialog's.
constexpr int32_t noWords = -1;

// With an offer the dialog shows OK and Cancel, and OK sends the request. Without one it is a
// plain message with OK alone.
struct Dialog {
    std::string text;
    std::string detail;
    std::optional<Request> offer;
    bool justOpened = true;
};

std::optional<Dialog> dialog;
int32_t page = 0;

/// Read by each draw, and kept for the dialog that follows the popup layer.
Mouse shopMouse;
// Starts as true, so a mouse button already held at the first draw is no click.
bool previousDown = true;
uint32_t lastDraw = 0;

/// True when it is clicked. A selected button always shows its last frame.
bool button(const Mouse& mouse, Button& record, int32_t x, int32_t y, bool enabled, bool selected,
            int32_t id) {
    const auto [width, height] = record.size;
    // Marked as loaded before the attempt, so a picture that fails to load is not tried again in
    // each frame.
    if (!std::exchange(record.loaded, true)) {
        const TextureOptions options{.width = uint32_t(width),
                                     .height = uint32_t(height),
                                     .mipLevels = 1,
                                     .format = D3DFMT_A8R8G8B8,
                                     .filter = D3DX_FILTER_NONE};
        D3DXCreateTextureFromFileExA(theDevice.slot(),
                                     format("./Media/NewRoom/NewButton/%s", record.picture).c_str(), options,
                                     record.texture);
    }
    // The four frames are disabled, idle, hovered and pressed. A picture 252 wide has frames of
    // 63, and its hovered frame starts at 126.
    const int32_t frameWidth = width / 4;
    bool hit = false;
    int32_t frame = 0;
    if (enabled) {
        hit = RECT{x, y, x + frameWidth, y + height}.contains(mouse.cursor);
        frame = hit ? 2 + int32_t(mouse.down) : 1;
    }
    if (selected)
        frame = 3;
    // Words found for the id are drawn over the wordless form of the picture; otherwise the
    // picture is drawn as it was loaded.
    const char* words = id >= 0 ? buttonWords(ButtonId(id)) : nullptr;
    IDirect3DTexture9* picture = words ? wordlessButton(record.texture) : record.texture.get();
    drawScaled(picture, {frame * frameWidth, 0, (frame + 1) * frameWidth, height}, float(x), float(y),
               float(frameWidth), float(height));
    if (words)
        drawButtonWords(words, float(x), float(y), float(frameWidth), float(height), 255);
    // A disabled button leaves hit false and so cannot click. The busy test stands here so that it
    // covers the dialog's buttons too.
    return hit && mouse.clicked && !wardrobe().busy;
}

bool button(const Mouse& mouse, Button& record, int32_t x, int32_t y, bool enabled = true) {
    return button(mouse, record, x, y, enabled, false, noWords);
}

void text(int32_t left, int32_t top, int32_t right, int32_t bottom, std::string_view words, uint32_t format) {
    outlinedText({left, top, right, bottom}, words, opaqueWhite, opaqueBlack, format);
}

/// Scaled to the size it has in the layout.
void drawSized(LobbyPicture picture, int32_t x, int32_t y, int32_t width, int32_t height) {
    const LobbyPictureRow& row = lobbyPictureRow(picture);
    drawScaled(lobby().picture(picture), {0, 0, row.width, row.height}, float(x), float(y), float(width),
               float(height));
}

/// A click is the button found down where it was up at the last look. A button held while the shop was not
/// drawn counts as down since then, so it does not click.
Mouse readMouse() {
    constexpr uint32_t unseenAfter = 251;
    Mouse mouse{importedCursor()};
    // The unsigned difference stays right when timeGetTime wraps around. Draws at 1000 and 1251
    // are 251 apart, which already counts as unseen.
    if (const uint32_t now = timeGetTime(); now - std::exchange(lastDraw, now) >= unseenAfter)
        previousDown = true;
    if (*windowActive) {
        mouse.down = keyHeld(VK_LBUTTON);
        mouse.clicked = mouse.down && !previousDown;
    }
    // Stored before the popup test, so that a press made over a popup does not turn into a click
    // on the shop once the popup has closed.
    previousDown = mouse.down;
    if (popups().anyOpen)
        return {};
    return mouse;
}

// An owned colour is put on at once, without a dialog. For the others the balance decides: with
// 400 QIV, Gold at 500 gives the message, while Silver at 400 gives the offer, since an equal
// balance is enough.
void pick(uint32_t index) {
    const NameColour& colour = nameColourTable[index];
    if (wardrobe().owns(index))
        send({RequestKind::Wear, index, 0});
    else if (uint32_t(app().qiv) < uint32_t(colour.price))  // The balance is unsigned.
        tell(notEnoughQiv, notEnoughQivDetail);
    else
        dialog = Dialog{std::string("Buy the name colour ") + colour.name,
                        "for " + std::to_string(colour.price) + " QIV" + "?",
                        Request{RequestKind::Buy, index, uint32_t(colour.price)}};
}

void runCard(const Mouse& mouse, uint32_t index, POINT card) {
    const NameColour& colour = nameColourTable[index];
    const bool owned = wardrobe().owns(index);
    // The mouse passed in still has its real position under a dialog, so the dialog has to be
    // tested here to keep the cards below it still.
    const bool hovered = !dialog && cardArea(card).contains(mouse.cursor);
    drawSized(owned ? LobbyPicture::ShopSlot : LobbyPicture::ShopSlotQiv, card.x, card.y, 164, 210);
    text(card.x + 8, card.y + 9, card.x + 130, card.y + 30, colour.name, DT_LEFT);
    if (owned)
        text(card.x, card.y + 190, card.x + 164, card.y + 205, "Owned", DT_CENTER);
    else
        text(card.x + 23, card.y + 190, card.x + 56, card.y + 205, decimalText(colour.price), DT_CENTER);
    const bool acts = hovered && mouse.clicked && !wardrobe().busy;
    if (hovered)
        drawSized(LobbyPicture::HoveredCard, card.x + 1, card.y + 1, 162, 208);
    // Drops the alpha byte: 0xffffc020 is passed on as 0xffc020.
    drawText(colour.name, float(card.x + 82), float(card.y + 98), 22, TextAlign::Centre, TextLook::Label,
             colour.argb & 0xffffff);
    // Tested before the click, so clicking the worn colour sends nothing.
    if (index == wardrobe().worn)
        drawSized(LobbyPicture::Using, card.x + 114, card.y + 7, 43, 18);
    else if (acts)
        pick(index);
}

}  // namespace

void tell(std::string text, std::string detail) {
    // Replaces a dialog that is already open, along with any offer in it.
    dialog = Dialog{std::move(text), std::move(detail), std::nullopt};
}

void draw(int32_t x, int32_t y) {
    shopMouse = readMouse();
    // The support button has no dialog test of its own, so it gets this blank mouse while a dialog
    // is open.
    const Mouse mouse = dialog ? Mouse{} : shopMouse;
    button({}, titleButton, x + 139, y - 39, true, true, noWords);
    page = page > 0 ? 1 : 0;

    drawSized(LobbyPicture::ShopScrollBackground, x + 671, y, 26, 422);
    if (button(shopMouse, upButton, x + 673, y + 1, page > 0 && !dialog))
        --page;
    if (button(shopMouse, downButton, x + 673, y + 398, page <= 0 && !dialog))
        ++page;

    // Cards stand four to a row, and a last page that is not full ends with cardOrder. Place 5 is
    // the second card of the second row, at x + 167, y + 213.
    for (int32_t place = 0; place < cardSlotCount && cardSlotCount * page + place < std::ssize(cardOrder);
         ++place)
        runCard(shopMouse, cardOrder[size_t(cardSlotCount * page + place)],
                {x - 1 + 168 * (place % 4), y - 1 + 214 * (place / 4)});

    // Asks to wear index 0, which takes the bought colour off. It is disabled when none is worn.
    if (button(shopMouse, resetButton, x + 595, y + 443, wardrobe().worn != 0 && !dialog))
        send({RequestKind::Wear, 0, 0});
    if (button(mouse, supportButton, x, y + 451))
        openWebPage("/support");
}

void popup() {
    if (!app().qivShopOpen || !dialog)
        return;
    // The position is read anew because readMouse hands back a blank mouse under a popup; the
    // press and click still come from the last draw.
    Mouse mouse = shopMouse;
    mouse.cursor = importedCursor();
    // The click that opened the dialog does not also press its buttons.
    if (std::exchange(dialog->justOpened, false) || popups().anyOpen)
        mouse.clicked = false;

    if (IDirect3DTexture9* window = lobby().picture(LobbyPicture::PopupPanel))
        drawScaled(window, {0, 0, 350, 150}, 337, 308, 350, 150);
    const std::string shown = dialog->detail.empty() ? dialog->text : dialog->text + "\n" + dialog->detail;
    theFont->draw(shown, {374, 360, 649, 405}, DT_CENTER | DT_VCENTER | DT_WORDBREAK, opaqueWhite);

    // A copy, since the reset below destroys the dialog's own request before it is sent.
    const std::optional<Request> offer = dialog->offer;
    if (!offer) {
        if (button(mouse, okButton, 481, 407, true, false, int32_t(ButtonId::MessageOk)))
            dialog.reset();
        return;
    }
    if (button(mouse, okButton, 519, 407, true, false, int32_t(ButtonId::MessageOk))) {
        dialog.reset();
        send(*offer);
    }
    // Still drawn in the pass that took OK. The frames do not overlap, as OK ends at 582, and
    // resetting an empty dialog does nothing.
    if (button(mouse, cancelButton, 588, 407, true, false, int32_t(ButtonId::MessageCancel)))
        dialog.reset();
}

}  // namespace vantorel::qivShop
