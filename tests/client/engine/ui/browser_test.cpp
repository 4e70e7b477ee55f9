/*
 * Checks the site that hosts the embedded browser, the window around it, and the lookup of a
 * module's exports by ordinal. The site is called through numbered slots of its method tables. The
 * window is driven with messages while a recording control sits in its site, so the list of calls
 * shows what the messages led to.
 */
#include "client/engine/ui/browser_site.h"
#include "client/runtime/memory.h"
#include "support/client.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

/// Writes down what it is asked to do.
class Control final : public IOleObject, public IOleInPlaceObject {
public:
    HRESULT QueryInterface(const void*, void*& object) override {
        object = static_cast<IOleInPlaceObject*>(this);
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++references; }
    uint32_t Release() override { return --references; }
    HRESULT DoVerb(int32_t, VirtualTable&, HWND, const RECT&) override { return note("verb "); }
    HRESULT Unadvise(uint32_t) override { return note("unadvise "); }
    HRESULT InPlaceDeactivate() override { return note("out "); }
    HRESULT UIDeactivate() override { return note("ui "); }
    HRESULT SetObjectRects(const RECT&, const RECT&) override { return note("rects "); }

    std::string calls;
    // Starts at one for the pointer that the test stores in the site without calling AddRef.
    uint32_t references = 1;

private:
    HRESULT note(const char* call) {
        calls += call;
        return S_OK;
    }
};

TEST(BrowserSite, EveryInterfaceAnswersForTheWholeSite) {
    AXClientSite& site = constructBrowserHost(*gameNew<AXClientSite>(), "not a class");
    constexpr VirtualMethod<0, HRESULT(VirtualTable&, const GUID&, Ptr32<VirtualTable>&)> queryInterface;
    Ptr32<VirtualTable> answer;
    for (VirtualTable* base :
         {&site.clientSite, &site.dispatch, &site.adviseSink, &site.inPlaceSite, &site.inPlaceFrame}) {
        EXPECT_EQ(queryInterface(*base, IID_IOleInPlaceUIWindow, answer), S_OK);
        EXPECT_EQ(answer.get(), &site.inPlaceFrame);
    }
    EXPECT_EQ(site.references, 5);
    site.inPlaceWithheld = true;
    EXPECT_EQ(queryInterface(site.dispatch, IID_IOleInPlaceFrame, answer), E_NOINTERFACE);
    // The answer still held the frame from the loop, so a refusal has to clear it.
    EXPECT_FALSE(answer);

    site.window = HWND{77};
    HWND window{};
    VirtualMethod<3, HRESULT(VirtualTable&, HWND&)>()(site.inPlaceFrame, window);
    EXPECT_EQ(window, site.window);
}

TEST(BrowserWindow, DrivesAnAttachedControlAndLetsGoOfIt) {
    ASSERT_NE(registerBrowserClass(), 0);
    const HWND window = CreateWindowExA(0, "AX", "", WS_CHILD, 0, 0, 10, 10, HWND{1}, {}, {}, nullptr);
    EXPECT_EQ(SendMessageA(window, WM_CREATE, 0, 0), 0);
    EXPECT_NE(test::logText().find("the embedded browser is off"), std::string::npos);
    EXPECT_EQ(SendMessageA(window, browserActivate, 1, 0), 0);

    static Control control;
    AXClientSite& site = constructBrowserHost(*gameNew<AXClientSite>(), "");
    site.control = &control;
    site.adviseConnection = 3;
    // The window finds its site through this value, so activation, refused above, works from here
    // on.
    SetWindowLongA(window, GWL_USERDATA, site.self.value());
    EXPECT_EQ(SendMessageA(window, browserActivate, 1, 0), 1);
    EXPECT_EQ(SendMessageA(window, browserActivate, 1, 0), 0);
    for (uint32_t message : {WM_SIZE, WM_DESTROY, WM_DESTROY})
        SendMessageA(window, message, 0, 0);
    // The two activations account for the calls up to the second verb, then comes the resize. The
    // first destroy adds ui, out and unadvise, and the second adds nothing.
    EXPECT_EQ(control.calls, "verb ui out verb rects ui out unadvise ");
    EXPECT_EQ(control.references, 0u);
}

TEST(ModuleExports, OnlyNamedOrdinalsInsideTheImageAreFound) {
    uint32_t words[80] = {};
    // Offset 60 points to the header at 64, whose export entry at 184 points to the directory at
    // 200. There the ordinal base is 10 and one name exists, tied by the word at 248 to index 1,
    // so ordinal 11 leads to the second function, 304.
    const std::pair<size_t, uint32_t> fields[] = {{60, 64},   {64, 0x4550}, {184, 200}, {216, 10},  {224, 1},
                                                  {228, 240}, {236, 248},   {240, 300}, {244, 304}, {248, 1}};
    for (const auto& [offset, value] : fields)
        words[offset / 4] = value;
    const ByteSpan image(reinterpret_cast<const uint8_t*>(words), sizeof words);
    EXPECT_EQ(export_by_ordinal(image, 11), &image[304]);
    // Index 0 has an address, 300, but no name leads to it.
    EXPECT_EQ(export_by_ordinal(image, 10), nullptr);
    // The cut falls inside the export directory, so its later fields are out of reach.
    EXPECT_EQ(export_by_ordinal(image.first(220), 11), nullptr);
}

}  // namespace
}  // namespace vantorel
