#pragma once

#include "client/host/image.h"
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

/// The cursor as `drawPopups` read it at the start of the frame, in the main window's client coordinates.
POINT popupCursor();

/// Whether Enter answers the popup being drawn: not while the Enter is held that was down when it opened,
/// such as the one that sent a login which failed at once.
bool enterAnswers();

/// Fades out the popup that is being drawn, if any.
void closePopup();
void closePopups(PopupKind kind);

void addGamePopups(Rows& rows);
void describePopups(ImageBuilder& image);

}  // namespace vantorel
