#pragma once

// The records that travel in messages. Each is an ordinary value type in client layout.
#include "client/containers/records/community_records.h"
#include "client/containers/records/peer_signals.h"
#include "client/containers/records/player_records.h"
#include "client/containers/records/room_records.h"
