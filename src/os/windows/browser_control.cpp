#include "os/browser_control.h"

#include "os/windows/system.h"

#include <ole2.h>

// The interfaces of in-place activation and of the browser control, as far as this file uses them, in the
// order of their slots. Pointers to interfaces that are never used here are void*. They are implemented by
// the system, so they must not lie in an unnamed namespace: the compiler would take a call through them for
// one that cannot happen, as it sees no class of this program that implements them.
namespace vantorel::os::com {

struct OleWindow : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) = 0;
    virtual HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) = 0;
};

struct FrameInfo {
    UINT size;
    BOOL multipleDocuments;
    HWND frame;
    HACCEL accelerators;
    UINT acceleratorCount;
};

struct OleInPlaceUIWindow : OleWindow {
    virtual HRESULT STDMETHODCALLTYPE GetBorder(RECT* border) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestBorderSpace(const RECT* widths) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBorderSpace(const RECT* widths) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetActiveObject(void* object, LPCOLESTR name) = 0;
};

struct OleInPlaceFrame : OleInPlaceUIWindow {
    virtual HRESULT STDMETHODCALLTYPE InsertMenus(HMENU shared, void* widths) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMenu(HMENU shared, HGLOBAL descriptor, HWND activeObject) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU shared) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR text) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) = 0;
    virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* message, WORD id) = 0;
};

struct OleInPlaceSite : OleWindow {
    virtual HRESULT STDMETHODCALLTYPE CanInPlaceActivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnInPlaceActivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUIActivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetWindowContext(OleInPlaceFrame** frame, OleInPlaceUIWindow** document,
                                                       RECT* position, RECT* clip, FrameInfo* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE Scroll(SIZE extent) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL undoable) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE DiscardUndoState() = 0;
    virtual HRESULT STDMETHODCALLTYPE DeactivateAndUndo() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnPosRectChange(const RECT* position) = 0;
};

struct OleClientSite : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SaveObject() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, void** moniker) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetContainer(void** container) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowObject() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL shown) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() = 0;
};

struct OleObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetClientSite(OleClientSite* site) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClientSite(OleClientSite** site) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR application, LPCOLESTR document) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close(DWORD saving) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMoniker(DWORD which, void* moniker) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, void** moniker) = 0;
    virtual HRESULT STDMETHODCALLTYPE InitFromData(void* data, BOOL creation, DWORD reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD reserved, void** data) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, MSG* message, OleClientSite* site, LONG index,
                                             HWND parent, const RECT* position) = 0;
};

struct OleInPlaceObject : OleWindow {
    virtual HRESULT STDMETHODCALLTYPE InPlaceDeactivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE UIDeactivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetObjectRects(const RECT* position, const RECT* clip) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReactivateAndUndo() = 0;
};

struct WebBrowser : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;
    virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;
    virtual HRESULT STDMETHODCALLTYPE GoHome() = 0;
    virtual HRESULT STDMETHODCALLTYPE GoSearch() = 0;
    virtual HRESULT STDMETHODCALLTYPE Navigate(BSTR address, VARIANT* flags, VARIANT* targetFrame,
                                               VARIANT* postData, VARIANT* headers) = 0;
    virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
    virtual HRESULT STDMETHODCALLTYPE Refresh2(VARIANT* level) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Container(IDispatch** container) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TopLevelContainer(VARIANT_BOOL* topLevel) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Type(BSTR* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Left(LONG* left) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Left(LONG left) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Top(LONG* top) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Top(LONG top) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Width(LONG* width) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Width(LONG width) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Height(LONG* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Height(LONG height) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LocationName(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* address) = 0;
};

}  // namespace vantorel::os::com

namespace vantorel::os {
namespace {

using namespace com;

constexpr GUID webBrowserClass{0x8856f961, 0x340a, 0x11d0, {0xa9, 0x6b, 0x00, 0xc0, 0x4f, 0xd7, 0x05, 0xa2}};
constexpr GUID webBrowser2{0xd30c1661, 0xcdaf, 0x11d0, {0x8a, 0x3e, 0x00, 0xc0, 0x4f, 0xc9, 0xe2, 0x6e}};
constexpr GUID unknownInterface{0x00000000, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID oleObject{0x00000112, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID oleInPlaceObject{0x00000113, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID oleWindow{0x00000114, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID oleInPlaceUIWindow{0x00000115, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID oleInPlaceFrame{0x00000116, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID oleClientSite{0x00000118, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID oleInPlaceSite{0x00000119, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};

constexpr LONG inPlaceActivate = -5;  // OLEIVERB_INPLACEACTIVATE
constexpr DWORD closeWithoutSaving = 1;

constexpr wchar_t viewClass[] = L"VantorelBrowserView";

template <class Interface>
struct Released {
    void operator()(Interface* object) const { object->Release(); }
};
template <class Interface>
using ComPointer = std::unique_ptr<Interface, Released<Interface>>;

/// What the control knows of its container: the view's window, whose client area it fills, and nothing else.
/// It is owned by the control, which may hold it beyond the container's own end.
class Site final : public OleClientSite, public OleInPlaceSite, public OleInPlaceFrame {
public:
    explicit Site(HWND view) : view_(view) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == unknownInterface || id == oleClientSite)
            *object = static_cast<OleClientSite*>(this);
        else if (id == oleWindow || id == oleInPlaceSite)
            *object = static_cast<OleInPlaceSite*>(this);
        else if (id == oleInPlaceUIWindow || id == oleInPlaceFrame)
            *object = static_cast<OleInPlaceFrame*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // The client site: nothing is saved, and the control's window is always shown.
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, void** moniker) override {
        return *moniker = nullptr, E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetContainer(void** container) override {
        return *container = nullptr, E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // The window of both the site and the frame.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override { return *window = view_, S_OK; }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // The in-place site: the control may always be active, in the whole client area of the view.
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetWindowContext(OleInPlaceFrame** frame, OleInPlaceUIWindow** document,
                                               RECT* position, RECT* clip, FrameInfo* info) override {
        *frame = this;
        AddRef();
        *document = nullptr;
        GetClientRect(view_, position);
        *clip = *position;
        *info = {.size = sizeof(FrameInfo), .multipleDocuments = FALSE, .frame = view_};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(const RECT*) override { return S_OK; }

    // The frame has no menus, tools or status line for the control.
    HRESULT STDMETHODCALLTYPE GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(const RECT*) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(const RECT*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetActiveObject(void*, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HGLOBAL, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

private:
    ~Site() = default;

    HWND view_;
    ULONG references_ = 1;
};

/// A plain class: no class style, cursor, brush or icon, since the control covers all of it.
bool registerViewClass() {
    static const bool registered = [] {
        WNDCLASSEXW type{.cbSize = sizeof(WNDCLASSEXW),
                         .lpfnWndProc = DefWindowProcW,
                         .hInstance = GetModuleHandleW(nullptr),
                         .lpszClassName = viewClass};
        return RegisterClassExW(&type) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

class SystemBrowserControl final : public BrowserControl {
public:
    ~SystemBrowserControl() override {
        browser_.reset();
        if (object_) {
            object_->Close(closeWithoutSaving);
            object_->SetClientSite(nullptr);
            object_.reset();
        }
        if (view_)
            DestroyWindow(view_);
        if (oleStarted_)
            OleUninitialize();
    }

    bool start(HWND parent, int left, int top, int width, int height) {
        oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
        if (!oleStarted_ || !registerViewClass())
            return false;
        // The dialog paints its whole picture into its window; it must leave the control's part alone.
        SetWindowLongPtrW(parent, GWL_STYLE, GetWindowLongPtrW(parent, GWL_STYLE) | WS_CLIPCHILDREN);
        view_ = CreateWindowExW(0, viewClass, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, left, top, width,
                                height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!view_)
            return false;
        SetWindowLongPtrW(view_, GWL_EXSTYLE, GetWindowLongPtrW(view_, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
        SetWindowPos(view_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

        void* made = nullptr;
        if (FAILED(CoCreateInstance(webBrowserClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                                    oleObject, &made)))
            return false;
        object_.reset(static_cast<OleObject*>(made));
        Site* const site = new Site(view_);
        const HRESULT placed = object_->SetClientSite(site);
        RECT area{};
        GetClientRect(view_, &area);
        const HRESULT activated =
            SUCCEEDED(placed) ? object_->DoVerb(inPlaceActivate, nullptr, site, 0, view_, &area) : placed;
        site->Release();
        if (FAILED(activated) || FAILED(object_->QueryInterface(webBrowser2, &made)))
            return false;
        browser_.reset(static_cast<WebBrowser*>(made));
        SetWindowPos(view_, HWND_TOP, left, top, width, height, 0);
        return true;
    }

    bool navigate(const std::string& address) override {
        const BSTR text = SysAllocString(wide(address).c_str());
        VARIANT none;
        VariantInit(&none);
        const bool started = text && SUCCEEDED(browser_->Navigate(text, &none, &none, &none, &none));
        SysFreeString(text);
        return started;
    }

    std::string locationUrl() const override {
        BSTR address = nullptr;
        const HRESULT told = browser_->get_LocationURL(&address);
        if (FAILED(told) || !address)
            return {};
        const std::string text = narrow(address);
        SysFreeString(address);
        return text;
    }

    void show(bool shown) override { ShowWindow(view_, shown ? SW_SHOW : SW_HIDE); }

private:
    bool oleStarted_ = false;
    HWND view_ = nullptr;
    ComPointer<OleObject> object_;
    ComPointer<WebBrowser> browser_;
};

}  // namespace

std::unique_ptr<BrowserControl> BrowserControl::create(void* parent, int left, int top, int width,
                                                       int height) {
    auto control = std::make_unique<SystemBrowserControl>();
    if (!parent || !control->start(static_cast<HWND>(parent), left, top, width, height))
        return nullptr;
    return control;
}

}  // namespace vantorel::os
