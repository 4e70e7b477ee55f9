/*
 * States the byte size of PopupSlot and Popups and the offset of each field, so a change to either
 * struct must be matched here.
 */
#include "client/state/popups.h"

namespace vantorel {

CLIENT_SIZE(PopupSlot, 664);
CLIENT_OFFSET(PopupSlot, active, 0);
CLIENT_OFFSET(PopupSlot, kind, 4);
CLIENT_OFFSET(PopupSlot, title, 8);
// Wide characters take two bytes each: 136 + 2 * 128 = 392, where text begins.
CLIENT_OFFSET(PopupSlot, titleWide, 136);
CLIENT_OFFSET(PopupSlot, text, 392);
CLIENT_OFFSET(PopupSlot, textWide, 456);
CLIENT_OFFSET(PopupSlot, value, 584);
CLIENT_OFFSET(PopupSlot, extra, 588);
CLIENT_OFFSET(PopupSlot, alpha, 652);
CLIENT_OFFSET(PopupSlot, closing, 656);
CLIENT_OFFSET(PopupSlot, wide, 657);
// Two padding bytes follow wide, since a uint32_t is aligned to 4.
CLIENT_OFFSET(PopupSlot, openedAt, 660);

CLIENT_SIZE(Popups, 66472);
CLIENT_OFFSET(Popups, slots, 0);
// 100 slots of 664 bytes come first, so changing popupSlotCount or PopupSlot shifts everything
// from here on.
CLIENT_OFFSET(Popups, slotCount, 66400);
CLIENT_OFFSET(Popups, anyOpen, 66404);
CLIENT_OFFSET(Popups, spareIndex, 66408);
CLIENT_OFFSET(Popups, pickedName, 66412);
CLIENT_OFFSET(Popups, current, 66444);
CLIENT_OFFSET(Popups, spareCount, 66448);
CLIENT_OFFSET(Popups, spareChoice, 66452);
CLIENT_OFFSET(Popups, yesPressed, 66456);
CLIENT_OFFSET(Popups, noPressed, 66457);
CLIENT_OFFSET(Popups, cardOptionShown, 66458);
// The eight flags end at 66466; alignment to 4 moves this to 66468.
CLIENT_OFFSET(Popups, cardOptionChosen, 66468);

}  // namespace vantorel
