/*
 * Checks that the skin reads its pictures out of the Larkmoor program and then lets the file go.
 * Both tests work on a copy of the built program in a temporary folder, so the one in the build
 * folder stays as it is, and look pictures up by resource number.
 */
#include "launcher/core/install.h"
#include "launcher/skin.h"
#include "os/files.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace vantorel::launcher {
namespace {

TEST(Skin, HoldsLarkmoorsPicturesWithoutHoldingItsFileSoThatAnUpdateCanReplaceIt) {
    const test::TemporaryFolder game;
    const std::optional<Bytes> larkmoor =
        os::readFile(dialog::larkmoorProgram(test::buildFolder() + "/game/"));
    ASSERT_TRUE(larkmoor) << "Larkmoor is built before the launcher's tests";
    const std::string program = dialog::larkmoorProgram(game.path() + "/");
    ASSERT_TRUE(os::writeFile(program, *larkmoor));

    larkmoor_skin skin;
    skin.open(game.path() + "/");
    ASSERT_TRUE(skin.is_open());
    Bytes newer = *larkmoor;
    // One more byte makes the new content differ from the installed one, so the comparison below
    // can tell that the file was really replaced.
    newer.push_back(0);
    EXPECT_EQ(core::install_file(program, newer), core::install_result::yes);
    EXPECT_TRUE(os::readFile(program) == newer) << "the new Larkmoor is in place";

    // What it read stays, in every language, and a picture that Larkmoor lacks is one without pixels.
    EXPECT_EQ(skin[dialog::skin::topBar].width, 528);
    for (const skin_row& language : skin_table)
        EXPECT_EQ(skin[language.loginNormal].width, 121) << language.name;
    EXPECT_EQ(skin[1].width, 0);
}

TEST(Skin, WithoutLarkmoorItStaysClosedAndOpensOnceTheFileIsThere) {
    const test::TemporaryFolder game;
    larkmoor_skin skin;
    skin.open(game.path() + "/");
    EXPECT_FALSE(skin.is_open());
    // A closed skin answers with an empty picture instead of failing, and the same object can be
    // opened again later.
    EXPECT_EQ(skin[dialog::skin::topBar].width, 0);

    const std::optional<Bytes> larkmoor =
        os::readFile(dialog::larkmoorProgram(test::buildFolder() + "/game/"));
    ASSERT_TRUE(larkmoor);
    ASSERT_TRUE(os::writeFile(dialog::larkmoorProgram(game.path() + "/"), *larkmoor));
    skin.open(game.path() + "/");
    EXPECT_TRUE(skin.is_open());
    EXPECT_EQ(skin[dialog::skin::topBar].width, 528);
}

}  // namespace
}  // namespace vantorel::launcher
