#pragma once

// The container's side of an embedded browser control, and the window class "AX" that would show one.
// No control is ever created, so these windows stay plain unless somebody attaches a site.

#include "client/engine/ui/ole_interfaces.h"
#include "client/host/calls.h"
#include "client/host/record.h"
#include "client/platform/window/user32.h"

namespace vantorel {

struct AXClientSite {
    // One table pointer for each interface that the site answers.
    VirtualTable clientSite;
    VirtualTable dispatch;
    VirtualTable adviseSink;
    VirtualTable inPlaceSite;
    VirtualTable inPlaceFrame;

    int32_t references;
    HWND window;
    HWND frameWindow;
    HMENU menu;
    bool inPlace;
    bool inPlaceWithheld;  ///< The in-place interfaces are not handed out.
    bool inPlaceGranted;
    Ptr32<AXClientSite> self;
    Ptr32<const GUID> controlInterface;
    Ptr32<IOleObject> control;
    Ptr32<IUnknown> storage;
    Ptr32<IUnknown> view;
    Ptr32<IDataObject> data;
    Ptr32<IUnknown> unknown;
    Ptr32<IUnknown> activeObject;
    bool hasMenu;
    uint32_t adviseConnection;
    uint32_t dataConnections[100];  ///< By format number.
    GUID classId;
};
CLIENT_OFFSET(AXClientSite, self, 40);
CLIENT_OFFSET(AXClientSite, classId, 480);

AXClientSite& constructBrowserHost(AXClientSite& site, const char* classIdText);
void destroyBrowserHost(AXClientSite& site);
/// Deactivates the control and lets go of all its interfaces.
void browserRelease(AXClientSite& site);
HRESULT browserQueryInterface(AXClientSite& site, const GUID& iid, Ptr32<VirtualTable>& answer);

/// What an "AX" window with a site in its user data understands.
enum BrowserMessage : uint32_t {
    browserQueryControl = WM_USER + 1,  ///< wParam names the interface; lParam points at the answer.
    browserActivate = WM_USER + 2,      ///< wParam 1 or 0; an lParam withholds the in-place interfaces.
    browserGetSite = WM_USER + 3,
    browserAdviseData = WM_USER + 6,  ///< On format wParam; -1 counts the formats.
};

/// Answers the class atom, or 0.
uint16_t registerBrowserClass();
LRESULT browserHostProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);

/// The function that a 32-bit module image exports, with a name, under an ordinal; else null.
const uint8_t* export_by_ordinal(std::span<const uint8_t> image, uint16_t ordinal);

/// The client's wrapper of GetClientRect, which calls through its import slot.
inline RECT clientAreaOf(HWND window) {
    constexpr Import<0x6b63f8, decltype(GetClientRect)> getClientRect;
    RECT area{};
    getClientRect(window, area);
    return area;
}

}  // namespace vantorel
