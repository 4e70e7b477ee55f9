#pragma once

// The client's import slots of three D3DX math functions that the rewritten code calls most. Every source
// file that includes this header sets its own copies at start-up, once the arena exists, to the slots in
// the arena; a call reads the slot's value as the client does, so a hook on a slot is seen.

#include "client/host/calls.h"
#include "client/platform/d3d/d3dx_math.h"

namespace vantorel::misc {

/// A client import slot, found in the arena.
template <class Signature>
struct ImportSlot {
    const CodePointer<Signature>* slot;

    explicit ImportSlot(Address address) : slot(toPtr<const CodePointer<Signature>>(address)) {}

    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        return (*slot)(static_cast<Args&&>(args)...);
    }
};

// Internal linkage on purpose: each file initialises its own copies.
static const ImportSlot<decltype(D3DXMatrixRotationAxis)> rotationAxis{0x6b6570};
static const ImportSlot<decltype(D3DXMatrixRotationY)> rotationY{0x6b6588};
static const ImportSlot<decltype(D3DXVec3TransformCoord)> transformCoord{0x6b658c};

}  // namespace vantorel::misc
