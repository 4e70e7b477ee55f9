#pragma once

// OLE starts, but no object can be made, so embedding a control fails cleanly.

#include "client/platform/d3d/com.h"

namespace vantorel {

inline HRESULT OleInitialize(void* = nullptr) {
    return S_OK;
}
inline HRESULT CLSIDFromString(const char16_t*, GUID&) {
    return E_FAIL;
}
inline HRESULT StgCreateDocfile(const char16_t*, uint32_t, Out<IUnknown>) {
    return E_NOTIMPL;
}
inline HRESULT OleCreate(const GUID&, IUnknown*, IUnknown*, Out<IUnknown>) {
    return E_NOTIMPL;
}
inline HRESULT OleSetContainedObject(IUnknown*, bool) {
    return E_NOTIMPL;
}

}  // namespace vantorel
