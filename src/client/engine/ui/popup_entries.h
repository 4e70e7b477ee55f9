#pragma once

#include "client/state/popups.h"

namespace vantorel {

void initPopups(Popups& popups);

/// Opens a popup in the first free slot. The width of the texts decides which of its fields they fill.
void openPopupEntry(Popups& popups, PopupKind kind, std::string_view title = {}, std::string_view text = {},
                    int32_t value = 0, std::string_view extra = {});
void openPopupEntry(Popups& popups, PopupKind kind, std::u16string_view title, std::u16string_view text = {},
                    int32_t value = 0, std::string_view extra = {});

}  // namespace vantorel
