/*
 * Opens the built launcher program as a resource module and checks that it holds its icon at 16
 * and 32 pixels.
 */
#include "dialog/resources.h"
#include "launcher/launcher_window.h"
#include "os/process.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace vantorel::launcher {
namespace {

TEST(Icon, TheProgramCarriesItsOwnIconInBothSizesThatItsWindowWears) {
    auto module =
        os::ResourceModule::open(os::programFile(test::buildFolder() + "/game/VantorelLauncher.exe"));
    ASSERT_TRUE(module) << "the launcher is built before its tests";
    const dialog::ResourcePictures own(std::move(module));
    for (const int size : {16, 32}) {
        const dialog::Picture icon = own.icon(launcher_icon_id, size);
        EXPECT_EQ(std::pair(icon.width, icon.height), std::pair(size, size));
        // The middle pixel must be opaque, which an icon of the right size but without a drawing
        // would fail.
        EXPECT_EQ(icon.at(size / 2, size / 2).alpha, 255) << size;
    }
}

}  // namespace
}  // namespace vantorel::launcher
