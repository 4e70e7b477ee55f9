#pragma once

#include "client/host/image.h"
#include "client/host/record.h"
#include "client/host/registry.h"
#include "client/host/win_types.h"
#include "client/state/popups.h"
#include "client/state/text_id.h"

namespace vantorel {

/// Fades the open popups, draws the topmost one and acts on its answer. Once a frame.
void drawPopups(Popups& popups);

void openPopup(PopupKind kind, std::string_view text = {});

void showNotice(std::string_view message);
void showNotice(std::u16string_view message);
void showNotice(TextId message);
/// The name takes the place of the text's "%s".
void showNotice(TextId message, std::string_view name);

/// The work area of one frame of `drawPopups`, lent to the drawers of the kinds that take it for their
/// temporaries and request arguments. What a drawer does not name here it keeps to itself.
struct PopupScratch {
    CLIENT_GAP(0, 0x2718);
    HWND lastFocus;  ///< The focus that the mail being written last read.
    CLIENT_GAP(0x271c, 0x272c);
    int32_t originY, originX;  ///< Of the mail being written.
    CLIENT_GAP(0x2734, 0x273c);
    RECT rowBox;  ///< The mailbox row that the cursor is tested against.
    CLIENT_GAP(0x274c, 0x4214);
    FixedText<492> text;  ///< The numbers, dates and page texts of the frame, one at a time.
};
CLIENT_OFFSET(PopupScratch, lastFocus, 0x2718);
CLIENT_OFFSET(PopupScratch, originY, 0x272c);
CLIENT_OFFSET(PopupScratch, originX, 0x2730);
CLIENT_OFFSET(PopupScratch, rowBox, 0x273c);
CLIENT_OFFSET(PopupScratch, text, 0x4214);
CLIENT_SIZE(PopupScratch, 17408);

/// Whether Enter answers the popup being drawn: not while the Enter is held that was down when it opened,
/// such as the one that sent a login which failed at once.
bool enterAnswers();

/// Fades out the popup that is being drawn, if any.
void closePopup();
void closePopups(PopupKind kind);

void addGamePopups(Rows& rows);
void describePopups(ImageBuilder& image);

}  // namespace vantorel
