/*
 * Steps that end-to-end tests use to open, answer and close popups in a running game. Each one
 * acts through clicks or a played script and then watches the popup slots in the game's state
 * until the expected change is there. Pictures are kept on the way.
 */
#include "popup_steps.h"

#include <algorithm>

namespace vantorel::test {
namespace {

// Looks through all slots, so a popup counts even while it is covered, fading in or closing.
bool isOpen(RunningGame& game, PopupKind kind) {
    return std::ranges::any_of(game.look(thePopups)->slots,
                               [&](const PopupSlot& slot) { return slot.active && slot.kind == kind; });
}

Outcome pictured(Outcome outcome, RunningGame& game, PopupKind kind) {
    if (outcome)
        keepPicture(game, format("popup_%02d", int(kind)));
    return outcome;
}

}  // namespace

bool shows(RunningGame& game, PopupKind kind) {
    const auto stack = game.look(thePopups);
    // A negative index means that no popup is up, and it must not reach the slots.
    if (stack->current < 0)
        return false;
    const PopupSlot& top = stack->slots[stack->current];
    // Only the top popup counts, and only once it is fully opaque and not on its way out.
    return top.active && top.kind == kind && top.alpha == 255 && !top.closing;
}

Outcome gets(RunningGame& game, PopupKind kind) {
    return comesTrue(game, [&] { return shows(game, kind); });
}

Outcome open(RunningGame& game, ButtonId button, PopupKind kind) {
    const Outcome opened = clickUntil(game, button, [&] { return isOpen(game, kind); });
    // The click is done as soon as the popup has a slot; gets then waits until it is fully drawn,
    // so the picture shows it complete.
    return opened ? pictured(gets(game, kind), game, kind) : opened;
}

Outcome answer(RunningGame& game, PopupKind kind, ButtonId button, const std::string& typed) {
    if (Outcome shown = gets(game, kind); !shown)
        return shown;
    if (!typed.empty())
        game.play("text " + typed);
    // Taken after the typing, so the picture includes the text.
    pictured(testing::AssertionSuccess(), game, kind);
    return clickUntil(game, button, [&] { return !isOpen(game, kind); });
}

Outcome closeAll(RunningGame& game) {
    // A popup that has opened but not yet been drawn is not "open" to input.
    return clickUntil(game, ButtonId::Close, [&] {
        const auto popups = game.look(thePopups);
        return !popups->anyOpen && std::ranges::none_of(popups->slots, &PopupSlot::active);
    });
}

Outcome pickFromMenu(RunningGame& game, POINT place, ButtonId item, PopupKind opens) {
    // The pause lets the menu appear before it is pictured and clicked.
    game.play(format("rclick %d %d\nwait 200", place.x, place.y));
    keepPicture(game, format("menu_%d", int(item)));
    return open(game, item, opens);
}

}  // namespace vantorel::test
