/*
 * Implements the container side of an OLE control as one object with five COM interfaces, whose
 * table pointers stand at the front of AXClientSite. A call on a further interface arrives with
 * the address of that interface's table; siteOf steps back from it to the site, and the adjustors
 * then go on to the shared QueryInterface, AddRef and Release. Construction installs the tables
 * before it fills the fields, and destruction lets go of the control before the destructor runs.
 * addBrowserSite pairs functions with client addresses and describeBrowserSite fills the tables
 * with such addresses, so the two must agree.
 */
#include "client/engine/ui/browser_site.h"

#include "client/engine/ui/rows.h"
#include "client/platform/d3d/ole.h"
#include "client/runtime/support_rows.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr VirtualTable clientSiteTable{0x6c5f50};
constexpr VirtualTable dispatchTable{0x6c5f30};
constexpr VirtualTable adviseSinkTable{0x6c5f0c};
constexpr VirtualTable inPlaceSiteTable{0x6c5ecc};
constexpr VirtualTable inPlaceFrameTable{0x6c5e8c};

/// The published interface ids, as the client keeps them.
namespace interfaceId {
// interfaceOf compares with the values stored at these addresses, which describeBrowserSite writes
// into the image.
constexpr Global<GUID> IOleClientSite{0x9ba1e8};
constexpr Global<GUID> IUnknown{0x9bab08};
constexpr Global<GUID> IAdviseSink{0x9ba908};
constexpr Global<GUID> IDispatch{0x9ba508};
constexpr Global<GUID> IOleInPlaceSite{0x9ba158};
constexpr Global<GUID> IOleInPlaceFrame{0x9ba178};
constexpr Global<GUID> IOleInPlaceUIWindow{0x9ba198};
constexpr Global<GUID> IOleObject{0x9ba1d8};
}  // namespace interfaceId

/// The interfaces by where their table lies in the site.
enum Interface : size_t {
    // The tables take four bytes each, so the offsets are 0, 4, 8, 12 and 16. The order of the
    // fields in AXClientSite is therefore part of the interface: moving a table moves what siteOf
    // subtracts.
    IOleClientSite = offsetof(AXClientSite, clientSite),
    IDispatch = offsetof(AXClientSite, dispatch),
    IAdviseSink = offsetof(AXClientSite, adviseSink),
    IOleInPlaceSite = offsetof(AXClientSite, inPlaceSite),
    IOleInPlaceFrame = offsetof(AXClientSite, inPlaceFrame),
};

constexpr Import<0x6b6180, int32_t(uint32_t codePage, uint32_t flags, const char* text, int32_t count,
                                   char16_t* wide, int32_t room)>
    multiByteToWideChar;
constexpr Import<0x6b6634, decltype(CLSIDFromString)> clsidFromString;
constexpr Import<0x6b63f4, decltype(InvalidateRect)> invalidateRect;
constexpr Import<0x6b63fc, decltype(DrawMenuBar)> drawMenuBar;
constexpr Import<0x6b6400, decltype(DestroyMenu)> destroyMenu;
constexpr Import<0x6b6404, decltype(RemoveMenu)> removeMenu;
constexpr Import<0x6b6408, decltype(GetSubMenu)> getSubMenu;
constexpr Import<0x6b640c, decltype(GetMenuItemCount)> getMenuItemCount;

// What the adjustor entries pass on to.
constexpr ClientFunction<0x5c7aa0, HRESULT(AXClientSite&, const GUID&, Ptr32<VirtualTable>&)> queryInterface;
// Calls through these two go by address; addBrowserSite pairs the same addresses with
// countReference<1> and countReference<-1>.
constexpr ClientFunction<0x5c7c50, int32_t(AXClientSite&)> addRef;
constexpr ClientFunction<0x5c7c70, int32_t(AXClientSite&)> release;
constexpr ClientFunction<0x5c7d70, HRESULT(VirtualTable& inPlaceSite, HWND& window)> siteGetWindow;
constexpr ClientFunction<0x5c7d90, HRESULT(VirtualTable& inPlaceSite, bool enter)> siteContextHelp;
/// The site's destructor, which puts the five tables back and frees nothing.
constexpr ClientFunction<0x5c7a60, AXClientSite&(AXClientSite&)> destructSite;

// Base must name the interface that the caller holds, since nothing checks it. A frame pointer of
// 0x1010 less the frame's offset of 16 gives the site at 0x1000; with another Base the result
// would point into the middle of the object.
template <Interface Base>
AXClientSite& siteOf(VirtualTable& base) {
    return *reinterpret_cast<AXClientSite*>(reinterpret_cast<uint8_t*>(&base) - Base);
}

void setTables(AXClientSite& site) {
    site.clientSite = clientSiteTable;
    site.dispatch = dispatchTable;
    site.adviseSink = adviseSinkTable;
    site.inPlaceSite = inPlaceSiteTable;
    site.inPlaceFrame = inPlaceFrameTable;
}

// With inPlace off, browserRelease on a fresh site skips the deactivation.
AXClientSite& constructSite(AXClientSite& site) {
    setTables(site);
    site.inPlace = site.inPlaceGranted = false;
    return site;
}

// Turns the class id text into a GUID and empties what browserRelease looks at, so that a release
// without a control finds null pointers and zero connections. It leaves the five tables alone,
// which is why constructSite has to run first.
void browserSetup(AXClientSite& site, const char* classIdText) {
    constexpr uint32_t ansiCodePage = 0;
    char16_t wideText[1000] = {};
    // A count of -1 converts up to and including the terminator, so the text may take at most 999
    // wide units besides it.
    multiByteToWideChar(ansiCodePage, 0, classIdText, -1, wideText, std::ssize(wideText));
    clsidFromString(wideText, site.classId);
    // Keeps a pointer to the id in the image, not a copy of the GUID.
    site.controlInterface = interfaceId::IOleObject.get();
    site.control = nullptr;
    site.data = nullptr;
    site.storage = site.view = site.unknown = site.activeObject = nullptr;
    // Zero means that there is no connection; browserRelease unadvises just the non-zero ones.
    site.adviseConnection = 0;
    std::ranges::fill(site.dataConnections, 0);
    // The frame methods setInner44 and removeMenus reach the site through this pointer, so it must
    // be set before a control can call them.
    site.self = &site;
}

// Answers the table for an interface id, or null for an id that the site does not serve. It takes
// no reference; browserQueryInterface does that.
VirtualTable* interfaceOf(AXClientSite& site, const GUID& iid) {
    namespace id = interfaceId;
    // COM identifies an object by its IUnknown pointer, so a query for it has to give the same
    // table whichever interface it came through.
    if (iid == *id::IOleClientSite || iid == *id::IUnknown)
        return &site.clientSite;
    if (iid == *id::IAdviseSink)
        return &site.adviseSink;
    if (iid == *id::IDispatch)
        return &site.dispatch;
    // This stands after the three basic interfaces and before the in-place ones: with the flag
    // set, IDispatch is still answered while IOleInPlaceSite ends as E_NOINTERFACE.
    if (site.inPlaceWithheld)
        return nullptr;
    if (iid == *id::IOleInPlaceSite)
        return &site.inPlaceSite;
    // IOleInPlaceFrame derives from IOleInPlaceUIWindow, so the frame's table serves both ids.
    return iid == *id::IOleInPlaceFrame || iid == *id::IOleInPlaceUIWindow ? &site.inPlaceFrame : nullptr;
}

/// The site belongs to its window, so the count never frees it.
template <int32_t Change>
int32_t countReference(AXClientSite& site) {
    // Answers the count after the change, as COM expects: from 1, AddRef gives 2 and the next
    // Release gives 1. Reaching zero has no further effect here.
    return site.references += Change;
}

// The out pointer is cleared although the call fails, because a COM caller may look at it
// afterwards. getContainer keeps the same rule.
HRESULT getMoniker(AXClientSite&, uint32_t, uint32_t, Ptr32<IUnknown>& moniker) {
    moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT getContainer(AXClientSite&, Ptr32<IUnknown>& container) {
    container = nullptr;
    return E_FAIL;
}

// Repaints both the control's window and the frame's, whether the control reports being shown or
// hidden.
HRESULT invalidateTwo(AXClientSite& site, bool) {
    invalidateRect(site.window, nullptr, true);
    invalidateRect(site.frameWindow, nullptr, true);
    return S_OK;
}

// Tells a control that is being activated where it may draw and which frame it belongs to.
HRESULT siteWindowInfo(VirtualTable& base, Ptr32<VirtualTable>& frame, Ptr32<VirtualTable>& document,
                       RECT& position, RECT& clip, OLEINPLACEFRAMEINFO& info) {
    AXClientSite& site = siteOf<IOleInPlaceSite>(base);
    // The frame pointer handed out below counts as a reference, which the control gives back with
    // Release.
    addRef(site);
    frame = &site.inPlaceFrame;
    // A null document window tells the control that the document and the frame are the same
    // window.
    document = nullptr;
    // Position and clip are the same rectangle, so the control fills the client area and nothing
    // of it is cut off.
    position = clip = clientAreaOf(site.window);
    info = {sizeof info, false, site.frameWindow, 0, 0};
    return S_OK;
}

// The border space comes from the control's own window, not from frameWindow.
HRESULT clientRect(VirtualTable& base, RECT& border) {
    border = clientAreaOf(siteOf<IOleInPlaceFrame>(base).window);
    return S_OK;
}

HRESULT setInner44(VirtualTable& base, IUnknown* activeObject) {
    siteOf<IOleInPlaceFrame>(base).self->activeObject = activeObject;
    return S_OK;
}

// Takes the site's submenu out of the shared menu again. Without a menu of its own the site
// answers E_NOTIMPL, and a null shared menu counts as success with nothing to do.
HRESULT removeMenus(VirtualTable& base, HMENU shared) {
    const AXClientSite& site = *siteOf<IOleInPlaceFrame>(base).self;
    if (!site.hasMenu)
        return E_NOTIMPL;
    if (shared == HMENU{})
        return S_OK;
    // Runs from the last position to the first, because a removal moves the later items down. With
    // matches at 1 and 2, removing 2 first leaves 1 where it was; RemoveMenu detaches a submenu
    // without destroying it.
    for (int32_t position = getMenuItemCount(shared); position-- > 0;)
        if (getSubMenu(shared, position) == site.menu)
            removeMenu(shared, static_cast<uint32_t>(position), MF_BYPOSITION);
    // The shared menu is destroyed just when it is the site's own menu; otherwise it is left to
    // the caller.
    if (shared == site.menu)
        destroyMenu(shared);
    drawMenuBar(site.frameWindow);
    return S_OK;
}

/// The in-place site's window.
HRESULT get_c(VirtualTable& base, HWND& window) {
    window = siteOf<IOleInPlaceSite>(base).window;
    return S_OK;
}

/// Whether the site may be activated in place, which it then notes.
HRESULT mark_if_18(VirtualTable& base) {
    AXClientSite& site = siteOf<IOleInPlaceSite>(base);
    // The grant sticks: once noted it survives a later refusal, while the answer below follows the
    // present inPlace flag. switchInPlace raises that flag before it activates the control, so the
    // question is then answered with S_OK.
    site.inPlaceGranted |= site.inPlace;
    return site.inPlace ? S_OK : S_FALSE;
}

/// The frame keeps no menu of the page's.
HRESULT not_implemented_4(VirtualTable&, HMENU, uint32_t, HWND) {
    return E_NOTIMPL;
}

// The frame and the in-place site report the same window: the call moves over to the in-place
// table of the same site and enters by the client address that getCRow names.
HRESULT frameGetWindow(VirtualTable& base, HWND& window) {
    return siteGetWindow(siteOf<IOleInPlaceFrame>(base).inPlaceSite, window);
}

HRESULT frameContextHelp(VirtualTable& base, bool enter) {
    return siteContextHelp(siteOf<IOleInPlaceFrame>(base).inPlaceSite, enter);
}

// Copies the class id into the caller's storage and answers a reference to that same storage.
GUID& get_rect_1e0(const AXClientSite& site, GUID& id) {
    return id = site.classId;
}

// The answer depends on id alone, not on Base: the site is found first, and the query then runs as
// if it had come through the client site interface.
template <Interface Base>
HRESULT queryThrough(VirtualTable& base, const GUID& id, Ptr32<VirtualTable>& answer) {
    return queryInterface(siteOf<Base>(base), id, answer);
}

template <Interface Base>
int32_t addRefThrough(VirtualTable& base) {
    return addRef(siteOf<Base>(base));
}

template <Interface Base>
int32_t releaseThrough(VirtualTable& base) {
    return release(siteOf<Base>(base));
}

/// QueryInterface, AddRef and Release of a further interface; they lie 16 bytes apart.
template <Interface Base>
void addAdjustors(Rows& rows, Address first, const char* prologue) {
    addRows(rows, {
                      row(first, prologue, queryThrough<Base>, "adjusted_query_interface"),
                      row(first + 16, prologue, addRefThrough<Base>, "adjusted_add_ref"),
                      row(first + 32, prologue, releaseThrough<Base>, "adjusted_release"),
                  });
}

}  // namespace

// The tables go in first, then the fields; the caller provides the storage and gets the same
// object back.
AXClientSite& constructBrowserHost(AXClientSite& site, const char* classIdText) {
    browserSetup(constructSite(site), classIdText);
    return site;
}

// browserRelease must come first, since the control may still call into the site's tables while it
// is being deactivated and unadvised.
void destroyBrowserHost(AXClientSite& site) {
    browserRelease(site);
    destructSite(site);
}

// The one place where an interface is handed out. On failure answer is null and the count stays as
// it was; on success the caller owes one Release.
HRESULT browserQueryInterface(AXClientSite& site, const GUID& iid, Ptr32<VirtualTable>& answer) {
    answer = interfaceOf(site, iid);
    if (!answer)
        return E_NOINTERFACE;
    addRef(site);
    return S_OK;
}

void addBrowserSite(Rows& rows) {
    addRows(rows, {
                      row(0x5c79d0, "55 8b ec 51 89 4d fc", constructSite, "vtables_5c79d0"),
                      row(0x5c7fb0, "55 8b ec 81 ec d4 07 00 00", browserSetup, "browser_setup_5c7fb0"),
                      row(0x5c80b0, "55 8b ec 6a ff", constructBrowserHost, "construct_5c80b0"),
                      row(0x5c82f0, "55 8b ec 6a ff", destroyBrowserHost, "destroy_5c82f0"),
                      row(0x5c8340, "55 8b ec 51 89 4d fc", get_rect_1e0, "get_rect_1e0"),
                      row(0x5c7aa0, "55 8b ec 83 ec 14", browserQueryInterface, "browser_query_interface"),
                      row(0x5c7c50, "55 8b ec 8b 45 08", countReference<1>, "add_ref"),
                      row(0x5c7c70, "55 8b ec 8b 45 08", countReference<-1>, "release_ref"),
                      row(0x5c7ca0, "55 8b ec 8b 45 14", getMoniker, "not_implemented_out_4"),
                      row(0x5c7cc0, "55 8b ec 8b 45 0c", getContainer, "fail_out_2"),
                      row(0x5c7cf0, "55 8b ec 6a 01", invalidateTwo, "invalidate_two"),
                      row(0x5c7df0, "55 8b ec 51 8b 45 08", siteWindowInfo, "site_window_info"),
                      row(0x5c7ef0, "55 8b ec 8b 45 0c", clientRect, "client_rect"),
                      row(0x5c7f30, "55 8b ec 8b 45 08", setInner44, "set_inner_44"),
                      row(0x5c83b0, "55 8b ec 83 ec 10", removeMenus, "remove_menus"),
                      row(0x5c8d50, "83 6c 24 04 04", frameGetWindow, "adjusted_get_c"),
                      row(0x5c8d60, "83 6c 24 04 04", frameContextHelp, "adjusted_not_implemented"),
                  });
    // The three addresses are derived from the first: 0x5c8c90 gives 0x5c8ca0 and 0x5c8cb0, which
    // are the first three slots of dispatchTable below.
    addAdjustors<IDispatch>(rows, 0x5c8c90, "83 6c 24 04 04");
    addAdjustors<IAdviseSink>(rows, 0x5c8cc0, "83 6c 24 04 08");
    addAdjustors<IOleInPlaceSite>(rows, 0x5c8cf0, "83 6c 24 04 0c");
    addAdjustors<IOleInPlaceFrame>(rows, 0x5c8d20, "83 6c 24 04 10");
}

void describeBrowserSite(ImageBuilder& image) {
    for (const auto& [id, value] : {std::pair{interfaceId::IOleClientSite, IID_IOleClientSite},
                                    {interfaceId::IUnknown, IID_IUnknown},
                                    {interfaceId::IAdviseSink, IID_IAdviseSink},
                                    {interfaceId::IDispatch, IID_IDispatch},
                                    {interfaceId::IOleInPlaceSite, IID_IOleInPlaceSite},
                                    {interfaceId::IOleInPlaceFrame, IID_IOleInPlaceFrame},
                                    {interfaceId::IOleInPlaceUIWindow, IID_IOleInPlaceUIWindow},
                                    {interfaceId::IOleObject, IID_IOleObject}})
        image.set(id, value);
    // Slots follow the method order of the COM interface, because a control calls by slot number.
    // Swapping two addresses would send a call to a function with other parameters.
    image.virtualTable(clientSiteTable, {0x5c7aa0, 0x5c7c50, 0x5c7c70, 0x5c7c90, 0x5c7ca0, 0x5c7cc0, 0x5c7ce0,
                                         0x5c7cf0, 0x5c7d20, 0x5c7a30});
    image.virtualTable(dispatchTable, {0x5c8c90, 0x5c8ca0, 0x5c8cb0, 0x5c7f80, 0x5c7f90, 0x5c7fa0, 0x5c8470});
    image.virtualTable(adviseSinkTable,
                       {0x5c8cc0, 0x5c8cd0, 0x5c8ce0, 0x5c8480, 0x5c7d30, 0x5c7d40, 0x5c7d50, 0x5c7d60});
    // Slots 0 to 2 are the adjustors, so the count is kept on the whole site; siteWindowInfo sits
    // at slot 8, where IOleInPlaceSite has GetWindowContext.
    image.virtualTable(inPlaceSiteTable,
                       {0x5c8cf0, 0x5c8d00, 0x5c8d10, 0x5c7d70, 0x5c7d90, 0x5c7da0, 0x5c7dd0, 0x5c7de0,
                        0x5c7df0, 0x5c7e90, 0x5c7ea0, 0x5c7eb0, 0x5c7ec0, 0x5c7ed0, 0x5c7ee0});
    image.virtualTable(inPlaceFrameTable,
                       {0x5c8d20, 0x5c8d30, 0x5c8d40, 0x5c8d50, 0x5c8d60, 0x5c7ef0, 0x5c7f10, 0x5c7f20,
                        0x5c7f30, 0x5c8380, 0x5c8390, 0x5c83b0, 0x5c7f50, 0x5c7f60, 0x5c7f70});
}

namespace supportRows {

// These three are kept as separate rows, not added by addBrowserSite, although the tables above
// name their addresses.
const Row getCRow = row(0x5c7d70, "55 8b ec 8b 45 0c", get_c, "get_c");
const Row markIf18Row = row(0x5c7da0, "55 8b ec 8b 45 08", mark_if_18, "mark_if_18");
const Row notImplemented4Row = row(0x5c8390, "55 8b ec 51 8b 45 08", not_implemented_4, "not_implemented_4");

}  // namespace supportRows

}  // namespace vantorel
