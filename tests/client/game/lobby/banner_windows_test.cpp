/*
 * Swaps the client's imported LoadLibraryA and GetProcAddress for fakes, so a test can choose
 * whether the embedding library appears to load and can record what createBannerWindows asks for.
 * The fakes write into the shared `asked`, which SetUp empties before each test. TearDown puts
 * back the functions that importHook handed over.
 */
#include "client/game/lobby/banner_windows.h"
#include "client/game/shell/switches.h"
#include "client/host/imports.h"
#include "lobby_fixture.h"

#include <string>
#include <vector>

namespace vantorel::test {
namespace {

using Load = void*(const char* name);

/// What the dialogs asked of the system, and whether it pretends to have the embedding library.
struct Asked {
    bool libraryPresent = false;
    Load* servedLoad = nullptr;
    std::vector<std::string> libraries;
    std::vector<std::string> functions;
    std::vector<std::string> pages;
} asked;

int32_t displayPage(HWND, const char* address) {
    asked.pages.emplace_back(address);
    return 0;
}

int fakeLibrary;

// While libraryPresent is set, every name yields the address of fakeLibrary; otherwise the request
// goes on to the loader that was hooked.
void* loadLibrary(const char* name) {
    asked.libraries.emplace_back(name);
    return asked.libraryPresent ? &fakeLibrary : asked.servedLoad(name);
}

// Only DisplayHTMLPage resolves. The other names come back null, and nothing is passed on to the
// lookup that was hooked.
void* getProcAddress(void* library, const char* name) {
    asked.functions.emplace_back(name);
    return library == &fakeLibrary && std::string_view(name) == "DisplayHTMLPage"
               ? reinterpret_cast<void*>(displayPage)
               : nullptr;
}

class BannerWindows : public InLobby {
protected:
    void SetUp() override {
        InLobby::SetUp();
        // Emptied before the hooks go in: done afterwards, this would wipe servedLoad, which
        // loadLibrary calls when the library is absent.
        asked = {};
        asked.servedLoad = reinterpret_cast<Load*>(
            importHook("KERNEL32.dll", "LoadLibraryA", reinterpret_cast<void*>(loadLibrary)));
        servedLookup_ = importHook("KERNEL32.dll", "GetProcAddress", reinterpret_cast<void*>(getProcAddress));
    }
    void TearDown() override {
        // Unhooked first, so that the lobby's own teardown runs with the imports it was set up
        // with.
        importHook("KERNEL32.dll", "LoadLibraryA", reinterpret_cast<void*>(asked.servedLoad));
        importHook("KERNEL32.dll", "GetProcAddress", servedLookup_);
        InLobby::TearDown();
    }

private:
    void* servedLookup_ = nullptr;
};

TEST_F(BannerWindows, WithoutTheEmbeddingLibraryOnlyTheDialogsAreMade) {
    createBannerWindows();
    EXPECT_EQ(asked.libraries, std::vector<std::string>{"cwebpage.dll"});
    EXPECT_TRUE(asked.functions.empty()) << "nothing is looked up in a library that did not load";
    EXPECT_TRUE(asked.pages.empty());
}

TEST_F(BannerWindows, TheEmbeddingLibraryShowsTheFirstAndFourthPages) {
    asked.libraryPresent = true;
    createBannerWindows();
    EXPECT_EQ(asked.functions, (std::vector<std::string>{"EmbedBrowserObject", "UnEmbedBrowserObject",
                                                         "DisplayHTMLPage", "DisplayHTMLStr"}));
    EXPECT_EQ(asked.pages,
              (std::vector<std::string>{std::string(firstBannerPage.get()), fourthBannerPage.get()}));
}

}  // namespace
}  // namespace vantorel::test
