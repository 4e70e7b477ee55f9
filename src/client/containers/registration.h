#pragma once

// The containers, strings and records under their client addresses. Game code calls the typed classes by
// name; these rows serve virtual tables and whoever holds only an address.

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

/// The rows of the group re_stl, but for those that work on network messages.
Rows containerRows();

/// Registers the group re_stl. The network layer, which owns the messages, adds their rows.
void installReStl(void (*addMessageRows)(Rows&));

/// Registers the group re_structs: the constructors, copies, resets and destructors of the records.
void installReStructs();

/// The few container and record functions that belong to the group re_misc.
void addContainerSupport(Rows& rows);
/// The head node of the shop preview's list of lines.
void addPreviewListHead(Rows& rows);

/// The records' virtual tables.
void describeRecords(ImageBuilder& image);

}  // namespace vantorel
