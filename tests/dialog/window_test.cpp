#include "dialog/window.h"
#include "os/message_box.h"

#include <gmock/gmock.h>

namespace vantorel::dialog {
namespace {

using testing::HasSubstr;

/// Counts the boxes laid over it.
class BoxWindow : public Window {
public:
    BoxWindow() : Window("Boxes", 200, 100) {}

    int boxesShown = 0;

private:
    void onPaint(Picture&) override {}
    void onBoxShown(bool shown) override { boxesShown += shown; }
};

#ifdef _WIN32
/// The system has boxes of its own, which the kit leaves to it.
constexpr int boxesOfTheKit = 0;
#else
constexpr int boxesOfTheKit = 1;
#endif

TEST(Window, TheSystemsBoxForItsOwnerIsLaidOverTheWindowWhereTheSystemHasNone) {
    BoxWindow window;
    int32_t answer = 0;
    testing::internal::CaptureStderr();
    window.mailbox().post([&] {
        // The box serves posted work while it waits: closing the window ends it.
        window.mailbox().post([&] { window.close(); });
        answer = os::MessageBoxA(window.boxOwner(), "Disk full", "Info", os::boxOkButton);
    });
    window.run();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, os::boxOkAnswer);
    EXPECT_EQ(window.boxesShown, boxesOfTheKit);
    EXPECT_THAT(said, HasSubstr("[Info] Disk full\n"));
}

}  // namespace
}  // namespace vantorel::dialog
