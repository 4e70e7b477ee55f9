/*
 * Puts popups into a fixed array of slots and resets that array. Both public overloads go through
 * `openSlot`, which claims a slot, lets the caller's lambda write the texts in their own width,
 * and fills in the rest. A slot is taken for as long as its `active` flag is set.
 */
#include "client/engine/ui/popup_entries.h"

#include "client/host/system.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel {
namespace {

/// Opens the first free slot, whose title and text `writeTexts` fills; nothing when every slot is in use.
template <class WriteTexts>
void openSlot(Popups& popups, PopupKind kind, int32_t value, std::string_view extra, bool wide,
              WriteTexts writeTexts) {
    // Only the first `slotCount` slots are searched, so `initPopups` has to set the count before a
    // popup can open.
    const std::span slots(popups.slots, static_cast<size_t>(popups.slotCount));
    const auto slot = std::ranges::find(slots, false, &PopupSlot::active);
    if (slot == slots.end())
        return;

    slot->active = true;
    slot->kind = kind;
    // Just one pair of text fields is written here; the other pair keeps what an earlier popup
    // left, and `wide` tells which pair counts.
    writeTexts(*slot);
    slot->extra = extra;
    slot->value = value;
    slot->alpha = 0;
    slot->closing = false;
    slot->wide = wide;
    lobby().popupUp = true;
    // Invitations alone get a start time; other kinds hold 0.
    slot->openedAt = kind == PopupKind::GameInvitationReceived ? timeGetTime() : 0;
    // The client's trace, in its code page.
    static const std::string opened = toCodePage(CodePage::korean, u"%d 번배열에 메세지 삽입 \n");
    traceConsole(opened.c_str(), static_cast<int>(slot - slots.begin()));
}

}  // namespace

void initPopups(Popups& popups) {
    popups.slotCount = popupSlotCount;
    popups.spareCount = 0;
    popups.spareChoice = -1;
    popups.spareIndex = -1;
    std::ranges::fill(popups.slots, PopupSlot{});
    std::ranges::fill(popups.cardOptionShown, false);
    popups.cardOptionChosen = -1;
}

void openPopupEntry(Popups& popups, PopupKind kind, std::string_view title, std::string_view text,
                    int32_t value, std::string_view extra) {
    openSlot(popups, kind, value, extra, false, [&](PopupSlot& slot) {
        slot.title = title;
        slot.text = text;
    });
}

void openPopupEntry(Popups& popups, PopupKind kind, std::u16string_view title, std::u16string_view text,
                    int32_t value, std::string_view extra) {
    openSlot(popups, kind, value, extra, true, [&](PopupSlot& slot) {
        slot.titleWide = title;
        slot.textWide = text;
    });
}

}  // namespace vantorel
