// The window interface as the layer of Linux serves it. On Windows it is the system's own.
#ifndef _WIN32

#include "os/user_interface.h"

#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace vantorel::os {
namespace {

using testing::ElementsAre;

// One recorded message. The defaulted comparison lets a test match whole sequences, so window,
// message and both parameters must all agree.
struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen&) const = default;
};

// Filled by recordingProc for parent and child windows alike, in the order of arrival. Clear it
// just before the step under test, or earlier messages will be compared too.
std::vector<Seen> seen;
/// What the parent answers to the colour messages.
HBRUSH controlBrush = nullptr;
// Covers the client area of a Recording window when it paints, so any pixel of this colour belongs
// to the parent.
HBRUSH parentFill = nullptr;

// Records the listed messages and passes them on to the default procedure. Painting and the colour
// requests are answered here instead. A message that is not listed leaves no trace in seen, so a
// new test may have to add its own.
LRESULT VANTOREL_CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_COMMAND:
    case WM_MOUSELEAVE:
    case WM_MOUSEMOVE:
    case WM_CHAR:
    case WM_APP + 1:
    case WM_APP + 2:
    case WM_APP + 3: seen.push_back({window, message, wParam, lParam}); break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        // The wParam is a device context that no test can predict, so zeros are recorded in its
        // place.
        seen.push_back({window, message, 0, 0});
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
        // The brush fills the control's background, while the two colours set above on its context
        // apply to its text.
        return reinterpret_cast<LRESULT>(controlBrush);
    case WM_PAINT: {
        seen.push_back({window, message, 0, 0});
        PAINTSTRUCT paint;
        // BeginPaint also marks the window as painted. Without it the window would stay due for
        // painting and WM_PAINT would keep coming.
        HDC context = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        FillRect(context, &client, parentFill);
        EndPaint(window, &paint);
        return 0;
    }
    // A nonzero answer says the background is done, which leaves the filling to WM_PAINT.
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    // Zero lets the creation go on; -1 would make CreateWindowExW fail.
    if (message == WM_CREATE)
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

// Gives each test a fresh popup window of 200 by 120 pixels, hidden at first, and two fresh
// brushes. A test that reads pixels has to show and update the window itself.
class UserInterface : public testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already chosen in the environment. It comes before the first
        // window is made, so that no display is needed.
        setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
        // SetUp runs for each test, but a class name can be registered only once in a process,
        // hence the static.
        static const bool registered = [] {
            const WNDCLASSEXW windowClass{
                sizeof(WNDCLASSEXW), 0,      recordingProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                u"Recording",        nullptr};
            return RegisterClassExW(&windowClass) != 0;
        }();
        ASSERT_TRUE(registered);
        // RGB puts red in the lowest byte, while pixelAt returns it in the highest. RGB(200, 0, 0)
        // is therefore read back as 0xC80000, and the blue below as 0x0000C8.
        controlBrush = CreateSolidBrush(RGB(200, 0, 0));
        parentFill = CreateSolidBrush(RGB(0, 0, 200));
        // Must come before the window is created, since the first test expects WM_CREATE as the
        // only entry.
        seen.clear();
        // The name differs in case from the registered one, so each test also relies on class
        // names being matched without regard to case.
        window = CreateWindowExW(0, u"recording", u"Test", WS_POPUP, 0, 0, 200, 120, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        // The window goes before the brushes because its procedure paints with them.
        DestroyWindow(window);
        DeleteObject(controlBrush);
        DeleteObject(parentFill);
    }

    /// The pixel of the window's client area, as 0x00RRGGBB.
    uint32_t pixelAt(int32_t x, int32_t y) {
        BITMAPINFO info{};
        // A picture of a single pixel. The negative height means rows from the top down, and 32
        // bits a pixel need no padding.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP one = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(memory, one);
        HDC screen = GetDC(window);
        BitBlt(memory, 0, 0, 1, 1, screen, x, y, SRCCOPY);
        ReleaseDC(window, screen);
        // The top byte of a BI_RGB pixel carries no colour, so it is masked off before comparing.
        const uint32_t pixel = *static_cast<uint32_t*>(bits) & 0xFFFFFF;
        // A bitmap cannot be deleted while it is selected into a context, so the previous one is
        // put back first.
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(one);
        return pixel;
    }

    /// Takes the next messages of the queue and dispatches them, translating the keys.
    void serve(int count) {
        MSG message;
        // GetMessageW waits while there is nothing to fetch, so a count above what is due would
        // hang the test. WM_QUIT makes it return zero and ends the loop early.
        for (int i = 0; i < count && GetMessageW(&message, nullptr, 0, 0); ++i) {
            // For a key that has a character this queues a WM_CHAR of its own, which counts as one
            // more message.
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    HWND window = nullptr;
};

TEST_F(UserInterface, MessagesReachTheirProceduresInOrderAndTheQuitMessageEndsTheLoop) {
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, UINT(WM_CREATE));
    HWND child =
        CreateWindowExW(0, u"Recording", u"", WS_CHILD, 10, 10, 20, 20, window, nullptr, nullptr, nullptr);
    seen.clear();
    // Another thread posts; a sent message is handled at once, before any posted one.
    std::thread worker([&] {
        PostMessageW(window, WM_APP + 1, 1, 10);
        PostMessageW(child, WM_APP + 2, 2, 20);
        PostMessageW(window, WM_APP + 3, 3, 30);
        // The quit is asked for on the worker thread yet must end the loop of the test's thread,
        // so the queue here is not bound to the calling thread.
        PostQuitMessage(7);
    });
    // Joining first puts all the posts in the queue before the send, which makes the order
    // certain.
    worker.join();
    SendMessageW(child, WM_APP + 3, 4, 40);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0))
        DispatchMessageW(&message);
    EXPECT_EQ(message.message, UINT(WM_QUIT));
    // The exit code given to PostQuitMessage travels in wParam.
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_THAT(seen, ElementsAre(Seen{child, WM_APP + 3, 4, 40}, Seen{window, WM_APP + 1, 1, 10},
                                  Seen{child, WM_APP + 2, 2, 20}, Seen{window, WM_APP + 3, 3, 30}));

    // A window to paint waits until nothing has been posted, and is painted once.
    seen.clear();
    ShowWindow(window, SW_SHOW);
    // The window is due for painting before the message below is posted, yet the posted one has to
    // be served first.
    InvalidateRect(window, nullptr, false);
    PostMessageW(window, WM_APP + 1, 5, 50);
    serve(2);
    EXPECT_THAT(seen, ElementsAre(Seen{window, WM_APP + 1, 5, 50}, Seen{window, WM_PAINT, 0, 0}));
    seen.clear();
    PostMessageW(window, WM_APP + 2, 6, 60);
    serve(1);
    EXPECT_THAT(seen, ElementsAre(Seen{window, WM_APP + 2, 6, 60}));

    // What was posted to a window that has gone is dropped.
    seen.clear();
    PostMessageW(child, WM_APP + 1, 0, 0);
    PostMessageW(window, WM_APP + 2, 0, 0);
    // WM_DESTROY reaches the child during this call, while its posted message is still waiting.
    // The single message served next must then be the parent's.
    DestroyWindow(child);
    serve(1);
    EXPECT_THAT(seen, ElementsAre(Seen{child, WM_DESTROY, 0, 0}, Seen{window, WM_APP + 2, 0, 0}));
}

// The edit's own procedure, as returned when subclassProc took its place. It has to be set before
// the edit receives another message.
WNDPROC editBase = nullptr;
// Holds each character that reaches the subclass, including those it keeps from the edit.
std::vector<char16_t> subclassSaw;

// Swallows Tab and Return after noting them, and hands everything else to the edit's own
// procedure.
LRESULT VANTOREL_CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        subclassSaw.push_back(char16_t(wParam));
        if (wParam == u'\t' || wParam == u'\r')
            return 0;
    }
    return CallWindowProcW(editBase, window, message, wParam, lParam);
}

// The room includes the terminator, so a room of 4 yields at most three characters. The string is
// built from the returned length, and the # filling would show up if that length went beyond what
// was written.
std::u16string textOf(HWND window, int32_t room = 64) {
    std::vector<char16_t> buffer(size_t(room) + 1, u'#');
    const int32_t length = GetWindowTextW(window, buffer.data(), room);
    return std::u16string(buffer.data(), size_t(length));
}

TEST_F(UserInterface, ASubclassedEditSeesTheTranslatedKeysFirstAndTypesTheRestWithinItsLimit) {
    // The password style affects only what is drawn. The text read back below is the real one.
    HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | ES_AUTOHSCROLL | ES_PASSWORD, 10, 10, 100, 16,
                                window, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    SendMessageW(edit, EM_LIMITTEXT, 5, 0);
    editBase = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
    ASSERT_TRUE(editBase);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(subclassProc));
    SetFocus(edit);
    EXPECT_EQ(GetFocus(), edit);

    // Return and Tab come as characters of their keys; text comes as typed, to the window with the focus.
    SDL_Event typed{};
    typed.type = SDL_EVENT_TEXT_INPUT;
    // The event carries only a pointer, so the text must live until the event is served; a literal
    // does.
    typed.text.text = "ab";
    // SDL copies the event into its queue, which is why the same variable can be changed and
    // pushed again.
    SDL_PushEvent(&typed);
    SDL_Event tab{};
    tab.type = SDL_EVENT_KEY_DOWN;
    tab.key.key = SDLK_TAB;
    tab.key.down = true;
    SDL_PushEvent(&tab);
    typed.text.text = "cdefg";
    SDL_PushEvent(&typed);
    // Two characters of "ab", then the key press of Tab and the character made from it, then five
    // characters of "cdefg".
    serve(2 + 2 + 5);
    // The subclass sees f and g as well, because the limit is applied later, by the edit itself.
    EXPECT_EQ(std::u16string(subclassSaw.begin(), subclassSaw.end()), u"ab\tcdefg");
    // Typing stops at the limit; setting the text does not.
    EXPECT_EQ(textOf(edit), u"abcde");
    SetWindowTextW(edit, u"0123456789");
    EXPECT_EQ(textOf(edit), u"0123456789");
    EXPECT_EQ(GetWindowTextLengthW(edit), 10);
    EXPECT_EQ(textOf(edit, 4), u"012");

    // Control and A selects all, which what is typed then replaces; the back space takes one back.
    for (const char16_t character : {char16_t(0x01), u'x', u'y', char16_t(0x08), u'z'})
        SendMessageW(edit, WM_CHAR, character, 1);
    // The ten digits are selected and x replaces them, y is added and taken back, and z follows.
    // Replacing also brings the text under its limit of five, or nothing could be typed.
    EXPECT_EQ(textOf(edit), u"xz");
    // Home puts the caret before x, Delete removes the x, and w goes in at the front.
    SendMessageW(edit, WM_KEYDOWN, VK_HOME, 1);
    SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 1);
    SendMessageW(edit, WM_CHAR, u'w', 1);
    EXPECT_EQ(textOf(edit), u"wz");
    // Both start at a value that cannot be right, so the test notices if either is left unwritten.
    // With the caret after w and nothing selected, both become 1.
    DWORD start = 9, end = 9;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 1u);
}

TEST_F(UserInterface, TheParentColoursAnEditBeforeItPaintsAndTheEditDrawsWithItsBrush) {
    // Covers columns 50 to 109 and rows 40 to 55 of the parent.
    HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 50, 40, 60, 16, window, nullptr,
                                nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    seen.clear();
    // Paints at once, without the message loop, and includes the child.
    UpdateWindow(window);
    std::vector<UINT> order;
    for (const Seen& one : seen)
        order.push_back(one.message);
    // The parent has to fill first, as its fill covers the whole client area and would wipe out an
    // edit painted earlier.
    EXPECT_THAT(order, ElementsAre(WM_PAINT, WM_CTLCOLOREDIT));
    EXPECT_EQ(pixelAt(10, 10), 0x0000C8u);
    EXPECT_EQ(pixelAt(55, 41), 0xC80000u);
    // The last pixel inside the edit; the next check is one column further and finds the parent's
    // colour.
    EXPECT_EQ(pixelAt(109, 55), 0xC80000u);
    EXPECT_EQ(pixelAt(110, 55), 0x0000C8u);

    // The text is drawn in the colour that the parent chose, inside the edit alone.
    SetWindowTextW(edit, u"MMMMMMMMMMMMMMMMMMMM");
    UpdateWindow(window);
    // Its strokes are white over the red, nearly so at their edges.
    int32_t strokes = 0;
    // The red brush has no blue in it, so a high blue byte picks out the white strokes.
    for (int32_t x = 50; x < 110; ++x)
        for (int32_t y = 40; y < 56; ++y)
            strokes += (pixelAt(x, y) & 0xFF) > 0xC0;
    EXPECT_GT(strokes, 40);
    // Column 111 lies just right of the edit, and the rows reach ten above it and fourteen below.
    for (int32_t y = 30; y < 70; ++y)
        EXPECT_EQ(pixelAt(111, y), 0x0000C8u) << y;
}

TEST_F(UserInterface, AComboKeepsItsSelectionAndTellsItsParentOfTheOneChosenFromItsList) {
    // The height of 100 takes in the opened list; the closed field is lower, as checked further
    // down.
    HWND combo = CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 10, 10, 96,
                                 100, window, nullptr, nullptr, nullptr);
    ASSERT_TRUE(combo);
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"English")), 0);
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Dutch")), 1);
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"German")), 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), 2);
    // Index 3 is one past the last item. It is refused and also clears the selection, so the next
    // query finds none.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 3, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 0, 0), 0);

    // Setting the selection tells nobody; choosing an item from the list tells the parent.
    seen.clear();
    RECT field;
    GetClientRect(combo, &field);
    EXPECT_LT(field.bottom, 100);
    // A press and release on the field leave the list open, so an item is chosen with a second
    // release.
    SendMessageW(combo, WM_LBUTTONDOWN, 1, MAKELPARAM(5, 5));
    SendMessageW(combo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
    // The middle of the second row of the list, which opens under the field.
    RECT list;
    // The rectangle is in screen coordinates, unlike the mouse positions sent to the combo.
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list)));
    POINT corner{0, 0};
    // Turns the screen's origin into the combo's coordinates. Adding corner to a screen position
    // then gives a position within the combo.
    ScreenToClient(combo, &corner);
    EXPECT_EQ(list.top + corner.y, field.bottom);
    const auto rowHeight = int32_t(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    // One pixel of border, the whole first row and half of the second. With rows of 14 pixels that
    // is 1 + 14 + 7 = 22 below the field.
    const int32_t y = field.bottom + 1 + rowHeight + rowHeight / 2;
    SendMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(20, WORD(y)));
    // Moving over a row does not choose it; only the release does.
    EXPECT_TRUE(seen.empty());
    SendMessageW(combo, WM_LBUTTONUP, 0, MAKELPARAM(20, WORD(y)));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
    // The high word is the notice and the low word the control's id, which is 0 as no menu value
    // was given.
    EXPECT_THAT(seen, ElementsAre(Seen{window, WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
                                       reinterpret_cast<LPARAM>(combo)}));
    // The keys move it too.
    SetFocus(combo);
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    // The last item is already selected, so this changes nothing and tells nobody. The two entries
    // in seen are from the click and the first key.
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(seen.size(), 2u);

    // Where the window has no room under the field, the list opens over it.
    HWND low = CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | CBS_DROPDOWNLIST, 10, 95, 96, 100, window,
                               nullptr, nullptr, nullptr);
    SendMessageW(low, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"QWERTY"));
    SendMessageW(low, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"AZERTY"));
    SendMessageW(low, WM_LBUTTONDOWN, 1, MAKELPARAM(5, 5));
    ASSERT_TRUE(SendMessageW(low, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list)));
    corner = {0, 0};
    ScreenToClient(low, &corner);
    // The list ends where the field begins, at row 0 of the combo.
    EXPECT_EQ(list.bottom + corner.y, 0);
    // Two rows and a border pixel above and below: the list is as high as its items need, not the
    // 100 asked for.
    EXPECT_EQ(list.bottom - list.top, 2 * SendMessageW(low, CB_GETITEMHEIGHT, 0, 0) + 2);
    // A press outside the list closes it and chooses nothing.
    SendMessageW(low, WM_LBUTTONDOWN, 1, MAKELPARAM(5, 5));
    EXPECT_EQ(SendMessageW(low, CB_GETDROPPEDSTATE, 0, 0), 0);
    EXPECT_EQ(SendMessageW(low, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(UserInterface, AMemoryContextsPictureIsCopiedWhereAskedAndCutToItsSource) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    BITMAPINFO info{};
    // Four pixels by three, with rows from the top down, so that the first element is the upper
    // left pixel.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(picture && bits);
    auto* pixels = static_cast<uint32_t*>(bits);
    // The pixel at (x, y) gets 4 * y + x + 1 in all three channels, so its value tells where it
    // came from and the order of channels does not matter.
    for (uint32_t i = 0; i < 12; ++i)
        pixels[i] = 0x010101u * (i + 1);
    BITMAP description{};
    // The return value is the number of bytes written, so it must match the structure's size.
    ASSERT_EQ(GetObjectW(picture, sizeof description, &description), int32_t(sizeof description));
    EXPECT_EQ(description.bmWidth, 4);
    EXPECT_EQ(description.bmHeight, 3);

    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    // Made to match the screen, not the memory context, which on Windows starts out with a
    // monochrome bitmap of one pixel.
    HBITMAP frame = CreateCompatibleBitmap(screen, 200, 120);
    HGDIOBJ previousFrame = SelectObject(memory, frame);
    RECT all{0, 0, 200, 120};
    // The red marks whatever the copies below leave alone.
    FillRect(memory, &all, controlBrush);
    HDC source = CreateCompatibleDC(memory);
    HGDIOBJ previous = SelectObject(source, picture);
    // A block larger than the picture copies the picture and leaves the rest as it was.
    BitBlt(memory, 30, 20, 10, 10, source, 0, 0, SRCCOPY);
    // Takes (1, 2) and (2, 2) of the picture, which hold 4 * 2 + 1 + 1 = 10 and 11, or 0x0A and
    // 0x0B.
    BitBlt(memory, 100, 50, 2, 1, source, 1, 2, SRCCOPY);
    // The frame has to reach the window, because pixelAt reads from there.
    BitBlt(screen, 0, 0, 200, 120, memory, 0, 0, SRCCOPY);
    // Both bitmaps are taken out of their contexts first, since the checks below expect deleting
    // them to succeed.
    SelectObject(source, previous);
    SelectObject(memory, previousFrame);
    DeleteDC(source);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    EXPECT_TRUE(DeleteObject(frame));

    EXPECT_EQ(pixelAt(30, 20), 0x010101u);
    // The picture's last pixel, with the value 12. The two checks after it look one column to the
    // right and one row below, where the red must remain.
    EXPECT_EQ(pixelAt(33, 22), 0x0C0C0Cu);
    EXPECT_EQ(pixelAt(34, 20), 0xC80000u);
    EXPECT_EQ(pixelAt(30, 23), 0xC80000u);
    EXPECT_EQ(pixelAt(100, 50), 0x0A0A0Au);
    EXPECT_EQ(pixelAt(101, 50), 0x0B0B0Bu);
    EXPECT_EQ(pixelAt(102, 50), 0xC80000u);
    EXPECT_TRUE(DeleteObject(picture));
}

TEST_F(UserInterface, TextIsCutWithAnEllipsisAndMeasuredWithTheSelectedFont) {
    // A negative height asks for the size of the characters themselves, without the extra space of
    // the line.
    HFONT small = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"Tahoma");
    HFONT large = CreateFontW(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"Tahoma");
    // Measuring needs only a context with a font selected, not a window.
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, small);
    SIZE narrow{}, wide{};
    ASSERT_TRUE(GetTextExtentPoint32W(memory, u"Vantorel Kesra", 14, &narrow));
    SelectObject(memory, large);
    ASSERT_TRUE(GetTextExtentPoint32W(memory, u"Vantorel Kesra", 14, &wide));
    EXPECT_GT(wide.cx, narrow.cx);
    EXPECT_GT(wide.cy, narrow.cy);

    // One pixel less than the text needs, which forces the cut. DT_CALCRECT draws nothing and
    // writes the measured size back into the rectangle.
    RECT cut{0, 0, wide.cx - 1, 20};
    DrawTextW(memory, u"Vantorel Kesra", -1, &cut, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(cut.right, wide.cx - 1);
    // With room to spare the rectangle shrinks to the text, so both ways of measuring must agree.
    RECT whole{0, 0, 1000, 20};
    DrawTextW(memory, u"Vantorel Kesra", -1, &whole, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(whole.right, wide.cx);
    // Without DT_NOPREFIX an ampersand marks the next character and takes no room.
    RECT marked{0, 0, 1000, 20};
    DrawTextW(memory, u"Vantorel &Kesra", -1, &marked, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(marked.right, wide.cx);
    // The large font is still selected here, so the context goes before the fonts.
    DeleteDC(memory);
    DeleteObject(small);
    DeleteObject(large);
}

TEST_F(UserInterface, LeavingForAChildTellsTheTrackedParent) {
    // Covers columns 100 to 139 and rows 50 to 89 of the parent.
    HWND child = CreateWindowExW(0, u"Recording", u"", WS_CHILD | WS_VISIBLE, 100, 50, 40, 40, window,
                                 nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SDL_Window* sdl = SDL_GetWindows(nullptr)[0];
    auto move = [&](float x, float y) {
        SDL_Event motion{};
        motion.type = SDL_EVENT_MOUSE_MOTION;
        // The motion names the top-level window and uses its coordinates. Finding the child under
        // the pointer is left to the layer.
        motion.motion.windowID = SDL_GetWindowID(sdl);
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
    };
    seen.clear();
    move(10, 12);
    serve(1);
    // Tracking is asked for once the pointer is inside the window, as it must be there for its
    // leaving to be noticed.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    EXPECT_TRUE(TrackMouseEvent(&track));
    move(105, 60);
    // A single motion brings two messages: the parent's leave and the child's move.
    serve(2);
    // The child's position is relative to its own corner: 105 - 100 = 5 and 60 - 50 = 10.
    EXPECT_THAT(seen, ElementsAre(Seen{window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 12)},
                                  Seen{window, WM_MOUSELEAVE, 0, 0},
                                  Seen{child, WM_MOUSEMOVE, 0, MAKELPARAM(5, 10)}));
}

TEST_F(UserInterface, ABoxIsSaidOnStandardErrorAndAnsweredWithoutAScreen) {
    testing::internal::CaptureStderr();
    // The call has to return by itself, as nobody is there to press the button. The title, here
    // one space, is printed between the brackets.
    EXPECT_EQ(MessageBoxW(window, u"Enter password.", u" ", MB_OK), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ ] Enter password.\n");
}

}  // namespace
}  // namespace vantorel::os

#endif
