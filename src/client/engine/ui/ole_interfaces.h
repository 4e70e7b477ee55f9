/*
 * Declares the part of OLE that a container needs to activate an embedded control in place and to
 * watch its data. Activation starts at IOleObject, whose DoVerb gets the site, the parent window
 * and the area; IOleInPlaceObject then moves or deactivates the running control. IDataObject lists
 * formats through an enumerator and reports changes over a numbered connection.
 */
#pragma once

// What a container asks of an embedded control.

#include "client/platform/d3d/com.h"

namespace vantorel {

struct VirtualTable;

// COM's own interface ids share one tail and differ in the first number: 0x112 gives
// 00000112-0000-0000-c000-000000000046.
constexpr GUID oleInterfaceId(uint32_t number) {
    return {number, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
}

inline constexpr GUID IID_IUnknown = oleInterfaceId(0);
inline constexpr GUID IID_IAdviseSink = oleInterfaceId(0x10f);
inline constexpr GUID IID_IOleObject = oleInterfaceId(0x112);
inline constexpr GUID IID_IOleInPlaceObject = oleInterfaceId(0x113);
inline constexpr GUID IID_IOleInPlaceUIWindow = oleInterfaceId(0x115);
inline constexpr GUID IID_IOleInPlaceFrame = oleInterfaceId(0x116);
inline constexpr GUID IID_IOleClientSite = oleInterfaceId(0x118);
inline constexpr GUID IID_IOleInPlaceSite = oleInterfaceId(0x119);
inline constexpr GUID IID_IDispatch = oleInterfaceId(0x20400);

// OLE reserves the negative verbs for predefined actions.
inline constexpr int32_t OLEIVERB_INPLACEACTIVATE = -5;

struct FORMATETC {
    uint16_t cfFormat;
    uint32_t dwAspect;
    int32_t lindex;
    uint32_t tymed;
};

// By OLE's convention `cb` holds the size of this structure in bytes.
struct OLEINPLACEFRAMEINFO {
    uint32_t cb;
    int32_t fMDIApp;
    HWND hwndFrame;
    uint32_t haccel;
    uint32_t cAccelEntries;
};

// An interface of the site is passed as the address of its table pointer.

class IOleObject : public IUnknown {
public:
    virtual HRESULT DoVerb(int32_t verb, VirtualTable& clientSite, HWND parent, const RECT& area) = 0;
    virtual HRESULT Unadvise(uint32_t connection) = 0;
};

class IOleInPlaceObject : public IUnknown {
public:
    virtual HRESULT InPlaceDeactivate() = 0;
    virtual HRESULT UIDeactivate() = 0;
    virtual HRESULT SetObjectRects(const RECT& position, const RECT& clip) = 0;
};

class IEnumFORMATETC : public IUnknown {
public:
    /// S_FALSE after the last one.
    virtual HRESULT Next(FORMATETC& format) = 0;
};

class IDataObject : public IUnknown {
public:
    virtual HRESULT EnumFormatEtc(uint32_t direction, Out<IEnumFORMATETC> formats) = 0;
    // `connection` receives the number that DUnadvise takes to end the notification.
    virtual HRESULT DAdvise(const FORMATETC& format, VirtualTable& adviseSink, uint32_t& connection) = 0;
    virtual HRESULT DUnadvise(uint32_t connection) = 0;
};

}  // namespace vantorel
