/*
 * Runs the window class "AX" and drives the control of the site found in the window's user data.
 * Messages arrive in browserHostProc, which activates, resizes, advises or releases the control
 * through the helpers above it; without a site they fall to the default procedure. The inPlace
 * flag is shared with the site's COM methods, so it has to change before the control is called.
 * The file also looks up exports in a module image and adds the rows of both browser files.
 */
#include "client/engine/characters/model_rows.h"
#include "client/engine/ui/browser_site.h"
#include "client/engine/ui/rows.h"
#include "client/host/calls.h"
#include "client/host/log.h"

#include <algorithm>
#include <iterator>

namespace vantorel {
namespace {

constexpr ClientFunction<0x5c8490, LRESULT(HWND, uint32_t, WPARAM, LPARAM)> windowProcedure;

constexpr Import<0x6b63a0, decltype(RegisterClassExA)> registerClassEx;
constexpr Import<0x6b63f4, decltype(InvalidateRect)> invalidateRect;
constexpr Import<0x6b6410, decltype(PostMessageA)> postMessage;
constexpr Import<0x6b6414, decltype(GetWindowLongA)> getWindowLong;
constexpr Import<0x6b6430, decltype(DefWindowProcA)> defWindowProc;
constexpr Import<0x6b6448, decltype(SendMessageA)> sendMessage;
constexpr Import<0x6b6240, void*(const char* name)> getModuleHandle;

// Empty when there is no control or when it lacks the interface. QueryInterface gives a counted
// reference, which the ComPtr adopts.
ComPtr<IOleInPlaceObject> inPlaceObjectOf(const AXClientSite& site) {
    void* object = nullptr;
    if (site.control)
        site.control->QueryInterface(&IID_IOleInPlaceObject, object);
    return ComPtr<IOleInPlaceObject>::adopt(static_cast<IOleInPlaceObject*>(object));
}

bool deactivate(AXClientSite& site) {
    // Cleared before the control is called, so a question from the control during the deactivation
    // already finds the site out of place. It stays cleared even when the function answers false.
    site.inPlace = false;
    const ComPtr<IOleInPlaceObject> object = inPlaceObjectOf(site);
    if (!object)
        return false;
    // The user interface goes before the in-place state that carries it.
    object->UIDeactivate();
    object->InPlaceDeactivate();
    return true;
}

bool switchInPlace(AXClientSite& site, HWND window, WPARAM wanted, bool withhold) {
    if (!site.control)
        return false;
    const RECT area = clientAreaOf(window);
    // Accepts a real change and nothing else: in place, wanted must be 0; otherwise it must be 1.
    // A second activation, or a value such as 2, answers false and changes nothing.
    if (wanted != (site.inPlace ? 0 : 1))
        return false;
    if (wanted) {
        // Both flags must be set before DoVerb, because the control queries the site during that
        // call: interfaceOf reads inPlaceWithheld and mark_if_18 reads inPlace.
        site.inPlace = true;
        site.inPlaceWithheld = withhold;
        site.control->DoVerb(OLEIVERB_INPLACEACTIVATE, site.clientSite, window, area);
    } else if (!deactivate(site)) {
        return false;
    }
    invalidateRect(window, nullptr, true);
    return true;
}

// Switches an active control off and on again, since switchInPlace reads the client area anew and
// passes it to DoVerb. The messages are sent, not posted, so each step is done before the next
// begins. The closing 0 means that the in-place interfaces are no longer withheld afterwards.
void fitControl(AXClientSite& site, HWND window) {
    if (site.inPlace) {
        sendMessage(window, browserActivate, 0, 0);
        invalidateRect(window, nullptr, true);
        sendMessage(window, browserActivate, 1, 0);
    }
    if (const ComPtr<IOleInPlaceObject> object = inPlaceObjectOf(site))
        object->SetObjectRects(clientAreaOf(site.window), clientAreaOf(site.window));
}

/// Answers 1 for a connection, 0 for a format that there is not, or the count that -1 asks for.
int32_t adviseData(AXClientSite& site, int32_t wanted, uint32_t direction) {
    if (!site.data)
        return 0;
    ComPtr<IEnumFORMATETC> formats;
    site.data->EnumFormatEtc(direction, formats);
    if (!formats)
        return 0;
    int32_t fetched = 0;
    FORMATETC format{};
    bool found = false;
    // The count starts at 0, so -1 matches nothing and the loop runs through to give the total.
    // With wanted 2 it stops after the third format, which format then holds, and fetched is 3.
    while (!found && formats->Next(format) == S_OK)
        found = fetched++ == wanted;
    formats = ComPtr<IEnumFORMATETC>();
    if (wanted == -1)
        return fetched;
    // The site has 100 connection slots, so format 99 is the last that can be advised, even if the
    // object offers more.
    if (!found || !std::cmp_less(wanted, std::size(site.dataConnections)))
        return 0;
    site.data->DAdvise(format, site.adviseSink, site.dataConnections[wanted]);
    return 1;
}

}  // namespace

// Ends the connections while the objects that hold them are still there, and releases the objects
// afterwards. Both WM_DESTROY and destroyBrowserHost come here.
void browserRelease(AXClientSite& site) {
    if (site.inPlace)
        deactivate(site);
    // The exchange zeroes the connection as it is used, so a second pass does not unadvise it
    // again.
    if (site.adviseConnection != 0 && site.control)
        site.control->Unadvise(std::exchange(site.adviseConnection, 0));
    for (uint32_t& connection : site.dataConnections)
        if (connection != 0 && site.data)
            site.data->DUnadvise(std::exchange(connection, 0));

    safeRelease(site.activeObject);
    safeRelease(site.unknown);
    safeRelease(site.data);
    safeRelease(site.view);
    safeRelease(site.storage);
    safeRelease(site.control);
}

uint16_t registerBrowserClass() {
    // Windows sends WM_LBUTTONDBLCLK just to classes with CS_DBLCLKS, and browserHostProc
    // activates the control on that message. The procedure is given by its client address, the one
    // that addEngineBrowser pairs with browserHostProc.
    const WNDCLASSEXA windowClass{.style = CS_GLOBALCLASS | CS_DBLCLKS,
                                  .lpfnWndProc =
                                      reinterpret_cast<WNDPROC>(codeAddress(windowProcedure.address)),
                                  .cbWndExtra = 4,
                                  .hInstance = arenaAddress(getModuleHandle(nullptr)),
                                  .lpszClassName = "AX"};
    return registerClassEx(windowClass);
}

LRESULT browserHostProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // Handled before the user data is read, as a new window need not have a site yet. Zero lets
    // the creation go on, and the static flag keeps the log to one line however many windows are
    // made.
    if (message == WM_CREATE) {
        if (static bool logged = false; !std::exchange(logged, true))
            log("banners: the embedded browser is off in this build");
        return 0;
    }
    const auto site = Ptr32<AXClientSite>::fromValue(getWindowLong(window, GWL_USERDATA));
    if (!site)
        return defWindowProc(window, message, wParam, lParam);

    switch (message) {
    case WM_DESTROY: browserRelease(*site); return 1;
    case WM_SIZE:
        if (site->control) {
            defWindowProc(window, message, wParam, lParam);
            fitControl(*site, window);
        }
        return 0;
    // Posted, so the activation runs after this message has been dealt with.
    case WM_LBUTTONDBLCLK: postMessage(window, browserActivate, 1, 0); return 0;
    case browserQueryControl:
        return site->control ? site->control->QueryInterface(reinterpret_cast<const GUID*>(wParam),
                                                             *reinterpret_cast<void**>(lParam))
                             : 0;
    case browserActivate: return switchInPlace(*site, window, wParam, lParam != 0);
    // Answers the site's 32-bit address as the message result.
    case browserGetSite: return site.value();
    case browserAdviseData:
        return adviseData(*site, static_cast<int32_t>(wParam), static_cast<uint32_t>(lParam));
    default: return defWindowProc(window, message, wParam, lParam);
    }
}

// Walks the ordinals of the named exports, so a function exported by number alone is not found.
// Addresses in the headers are used directly as offsets, so the image must be laid out as it is in
// memory, not as in the file.
const uint8_t* export_by_ordinal(std::span<const uint8_t> image, uint16_t ordinal) {
    struct ExportDirectory {
        uint32_t Characteristics, TimeDateStamp, Version, Name;
        uint32_t Base, NumberOfFunctions, NumberOfNames, AddressOfFunctions, AddressOfNames,
            AddressOfNameOrdinals;
    };
    // The export entry lies 120 bytes past the signature: 4 for the signature, 20 for the file
    // header and 96 into a 32-bit optional header.
    constexpr uint32_t e_lfanew = 60, signature = 0x4550, exportDirectoryAt = 120;
    const auto at = [image](uint64_t offset) {
        ByteReader reader(image);
        reader.skip(offset);
        return reader;
    };

    const uint64_t headers = at(e_lfanew).read<uint32_t>();
    const auto directory = at(headers + exportDirectoryAt).read<uint32_t>();
    if (at(headers).read<uint32_t>() != signature || directory == 0)
        return nullptr;
    const auto exports = at(directory).read<ExportDirectory>();
    ByteReader entries = at(exports.AddressOfNameOrdinals);
    // Stops at the end of the image even if NumberOfNames promises more entries.
    for (uint32_t i = 0; i < exports.NumberOfNames && entries.holds(1, sizeof(uint16_t)); ++i) {
        const auto entry = entries.read<uint16_t>();
        // An entry is an index into the function table, and Base turns it into an ordinal. With
        // Base 1, entry 4 is ordinal 5, and its address is read 16 bytes into the table.
        if (static_cast<uint16_t>(entry + exports.Base) != ordinal)
            continue;
        const auto function = at(exports.AddressOfFunctions + entry * sizeof(uint32_t)).read<uint32_t>();
        return function != 0 && function < image.size() ? &image[function] : nullptr;
    }
    return nullptr;
}

void addEngineBrowser(Rows& rows) {
    addRows(rows,
            {
                row(0x5c8f06, "55 8b ec 83 ec 28", export_by_ordinal, "export_by_ordinal"),
                row(0x5c8110, "55 8b ec 83 ec 0c", browserRelease, "browser_release_5c8110"),
                row(0x5c8c30, "55 8b ec 83 ec 30 57", registerBrowserClass, "register_browser_class_5c8c30"),
                row(windowProcedure, "55 8b ec 6a ff 68 ae ed 69 00", browserHostProc,
                    "browser_host_proc_5c8490"),
            });
    Rows site;
    addBrowserSite(site);
    // Leaves out the rows whose address inMeshTable or inUiRows reports.
    std::ranges::copy_if(site, std::back_inserter(rows), [](const Row& each) {
        const auto address = static_cast<Address>(each.address);
        return !inMeshTable(address) && !inUiRows(address);
    });
}

}  // namespace vantorel
