#include "client/engine/ui/browser_site.h"

#include "client/engine/ui/rows.h"
#include "client/platform/d3d/ole.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr VirtualTable clientSiteTable{0x6c5f50};
constexpr VirtualTable dispatchTable{0x6c5f30};
constexpr VirtualTable adviseSinkTable{0x6c5f0c};
constexpr VirtualTable inPlaceSiteTable{0x6c5ecc};
constexpr VirtualTable inPlaceFrameTable{0x6c5e8c};

constexpr Global<GUID> oleObjectId{0x9ba1d8};

constexpr ClientFunction<0x5c7d90, HRESULT(VirtualTable& inPlaceSite, bool enter)> siteContextHelp;

enum Interface : size_t {
    dispatch = offsetof(AXClientSite, dispatch),
    adviseSink = offsetof(AXClientSite, adviseSink),
    inPlaceSite = offsetof(AXClientSite, inPlaceSite),
    inPlaceFrame = offsetof(AXClientSite, inPlaceFrame),
};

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

AXClientSite& constructSite(AXClientSite& site) {
    setTables(site);
    site.inPlace = site.inPlaceGranted = false;
    return site;
}

void browserSetup(AXClientSite& site, const char* classIdText) {
    CLSIDFromString(toUtf16(classIdText).c_str(), site.classId);
    site.controlInterface = oleObjectId.get();
    site.control = nullptr;
    site.data = nullptr;
    site.storage = site.view = site.unknown = site.activeObject = nullptr;
    site.adviseConnection = 0;
    std::ranges::fill(site.dataConnections, 0);
    site.self = &site;
}

VirtualTable* interfaceOf(AXClientSite& site, const GUID& iid) {
    if (iid == IID_IOleClientSite || iid == IID_IUnknown)
        return &site.clientSite;
    if (iid == IID_IAdviseSink)
        return &site.adviseSink;
    if (iid == IID_IDispatch)
        return &site.dispatch;
    if (site.inPlaceWithheld)
        return nullptr;
    if (iid == IID_IOleInPlaceSite)
        return &site.inPlaceSite;
    return iid == IID_IOleInPlaceFrame || iid == IID_IOleInPlaceUIWindow ? &site.inPlaceFrame : nullptr;
}

/// The site belongs to its window, so the count never frees it.
template <int32_t Change>
int32_t countReference(AXClientSite& site) {
    return site.references += Change;
}

HRESULT getMoniker(AXClientSite&, uint32_t, uint32_t, Ptr32<IUnknown>& moniker) {
    moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT getContainer(AXClientSite&, Ptr32<IUnknown>& container) {
    container = nullptr;
    return E_FAIL;
}

HRESULT invalidateTwo(AXClientSite& site, bool) {
    InvalidateRect(site.window, nullptr, true);
    InvalidateRect(site.frameWindow, nullptr, true);
    return S_OK;
}

HRESULT siteWindowInfo(VirtualTable& base, Ptr32<VirtualTable>& frame, Ptr32<VirtualTable>& document,
                       RECT& position, RECT& clip, OLEINPLACEFRAMEINFO& info) {
    AXClientSite& site = siteOf<inPlaceSite>(base);
    ++site.references;
    frame = &site.inPlaceFrame;
    document = nullptr;
    position = clip = clientAreaOf(site.window);
    info = {sizeof info, false, site.frameWindow, 0, 0};
    return S_OK;
}

HRESULT clientRect(VirtualTable& base, RECT& border) {
    border = clientAreaOf(siteOf<inPlaceFrame>(base).window);
    return S_OK;
}

HRESULT setInner44(VirtualTable& base, IUnknown* activeObject) {
    siteOf<inPlaceFrame>(base).self->activeObject = activeObject;
    return S_OK;
}

HRESULT removeMenus(VirtualTable& base, HMENU shared) {
    const AXClientSite& site = *siteOf<inPlaceFrame>(base).self;
    if (!site.hasMenu)
        return E_NOTIMPL;
    if (shared == HMENU{})
        return S_OK;
    for (int32_t position = GetMenuItemCount(shared); position-- > 0;)
        if (GetSubMenu(shared, position) == site.menu)
            RemoveMenu(shared, static_cast<uint32_t>(position), MF_BYPOSITION);
    if (shared == site.menu)
        DestroyMenu(shared);
    DrawMenuBar(site.frameWindow);
    return S_OK;
}

template <Interface Base>
HRESULT getWindow(VirtualTable& base, HWND& window) {
    window = siteOf<Base>(base).window;
    return S_OK;
}

HRESULT canInPlaceActivate(VirtualTable& base) {
    AXClientSite& site = siteOf<inPlaceSite>(base);
    site.inPlaceGranted |= site.inPlace;
    return site.inPlace ? S_OK : S_FALSE;
}

HRESULT refuseMenu(VirtualTable&, HMENU, uint32_t, HWND) {
    return E_NOTIMPL;
}

HRESULT frameContextHelp(VirtualTable& base, bool enter) {
    return siteContextHelp(siteOf<inPlaceFrame>(base).inPlaceSite, enter);
}

GUID& get_rect_1e0(const AXClientSite& site, GUID& id) {
    return id = site.classId;
}

template <Interface Base>
HRESULT queryThrough(VirtualTable& base, const GUID& id, Ptr32<VirtualTable>& answer) {
    return browserQueryInterface(siteOf<Base>(base), id, answer);
}

template <Interface Base, int32_t Change>
int32_t countThrough(VirtualTable& base) {
    return countReference<Change>(siteOf<Base>(base));
}

/// QueryInterface, AddRef and Release of a further interface; they lie 16 bytes apart.
template <Interface Base>
void addAdjustors(Rows& rows, Address first, const char* prologue) {
    addRows(rows, {
                      row(first, prologue, queryThrough<Base>, "adjusted_query_interface"),
                      row(first + 16, prologue, countThrough<Base, 1>, "adjusted_add_ref"),
                      row(first + 32, prologue, countThrough<Base, -1>, "adjusted_release"),
                  });
}

}  // namespace

AXClientSite& constructBrowserHost(AXClientSite& site, const char* classIdText) {
    browserSetup(constructSite(site), classIdText);
    return site;
}

void destroyBrowserHost(AXClientSite& site) {
    browserRelease(site);
    setTables(site);
}

HRESULT browserQueryInterface(AXClientSite& site, const GUID& iid, Ptr32<VirtualTable>& answer) {
    answer = interfaceOf(site, iid);
    if (!answer)
        return E_NOINTERFACE;
    ++site.references;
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
                      row(0x5c7d70, "55 8b ec 8b 45 0c", getWindow<inPlaceSite>, "get_c"),
                      row(0x5c7da0, "55 8b ec 8b 45 08", canInPlaceActivate, "mark_if_18"),
                      row(0x5c8390, "55 8b ec 51 8b 45 08", refuseMenu, "not_implemented_4"),
                      row(0x5c8d50, "83 6c 24 04 04", getWindow<inPlaceFrame>, "adjusted_get_c"),
                      row(0x5c8d60, "83 6c 24 04 04", frameContextHelp, "adjusted_not_implemented"),
                  });
    addAdjustors<dispatch>(rows, 0x5c8c90, "83 6c 24 04 04");
    addAdjustors<adviseSink>(rows, 0x5c8cc0, "83 6c 24 04 08");
    addAdjustors<inPlaceSite>(rows, 0x5c8cf0, "83 6c 24 04 0c");
    addAdjustors<inPlaceFrame>(rows, 0x5c8d20, "83 6c 24 04 10");
}

void describeBrowserSite(ImageBuilder& image) {
    image.set(oleObjectId, IID_IOleObject);
    image.virtualTable(clientSiteTable, {0x5c7aa0, 0x5c7c50, 0x5c7c70, 0x5c7c90, 0x5c7ca0, 0x5c7cc0, 0x5c7ce0,
                                         0x5c7cf0, 0x5c7d20, 0x5c7a30});
    image.virtualTable(dispatchTable, {0x5c8c90, 0x5c8ca0, 0x5c8cb0, 0x5c7f80, 0x5c7f90, 0x5c7fa0, 0x5c8470});
    image.virtualTable(adviseSinkTable,
                       {0x5c8cc0, 0x5c8cd0, 0x5c8ce0, 0x5c8480, 0x5c7d30, 0x5c7d40, 0x5c7d50, 0x5c7d60});
    image.virtualTable(inPlaceSiteTable,
                       {0x5c8cf0, 0x5c8d00, 0x5c8d10, 0x5c7d70, 0x5c7d90, 0x5c7da0, 0x5c7dd0, 0x5c7de0,
                        0x5c7df0, 0x5c7e90, 0x5c7ea0, 0x5c7eb0, 0x5c7ec0, 0x5c7ed0, 0x5c7ee0});
    image.virtualTable(inPlaceFrameTable,
                       {0x5c8d20, 0x5c8d30, 0x5c8d40, 0x5c8d50, 0x5c8d60, 0x5c7ef0, 0x5c7f10, 0x5c7f20,
                        0x5c7f30, 0x5c8380, 0x5c8390, 0x5c83b0, 0x5c7f50, 0x5c7f60, 0x5c7f70});
}

}  // namespace vantorel
