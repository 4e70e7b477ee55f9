#include "client/engine/ui/popup_entries.h"

#include "client/host/system.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"

#include <algorithm>

namespace vantorel {
namespace {

/// Fills all but the title and the text. Null when every slot is in use.
PopupSlot* openSlot(Popups& popups, PopupKind kind, int32_t value, std::string_view extra, bool wide) {
    const std::span slots(popups.slots, static_cast<size_t>(popups.slotCount));
    const auto slot = std::ranges::find(slots, false, &PopupSlot::active);
    if (slot == slots.end())
        return nullptr;

    slot->active = true;
    slot->kind = kind;
    slot->value = value;
    slot->extra = extra;
    slot->alpha = 0;
    slot->closing = false;
    slot->wide = wide;
    slot->openedAt = kind == PopupKind::GameInvitationReceived ? timeGetTime() : 0;
    lobby().popupUp = true;
    traceConsole("%d 번배열에 메세지 삽입 \n", static_cast<int>(slot - slots.begin()));
    return &*slot;
}

}  // namespace

void initPopups(Popups& popups) {
    std::ranges::fill(popups.slots, PopupSlot{});
    std::ranges::fill(popups.cardOptionShown, false);
    popups.slotCount = popupSlotCount;
    popups.spareCount = 0;
    popups.spareIndex = popups.spareChoice = popups.cardOptionChosen = -1;
}

void openPopupEntry(Popups& popups, PopupKind kind, std::string_view title, std::string_view text,
                    int32_t value, std::string_view extra) {
    if (PopupSlot* slot = openSlot(popups, kind, value, extra, false)) {
        slot->title = title;
        slot->text = text;
    }
}

void openPopupEntry(Popups& popups, PopupKind kind, std::u16string_view title, std::u16string_view text,
                    int32_t value, std::string_view extra) {
    if (PopupSlot* slot = openSlot(popups, kind, value, extra, true)) {
        slot->titleWide = title;
        slot->textWide = text;
    }
}

}  // namespace vantorel
