/*
 * Checks that signing a patch folder takes in the list and both containers that it names, and
 * fails while one of them is missing.
 */
#include "larkmoor/patcher/patch_signature.h"
#include "local_servers/patch_folder.h"
#include "os/files.h"
#include "support/folders.h"
#include "support/patches.h"

#include <gtest/gtest.h>

namespace vantorel::servers {
namespace {

TEST(PatchFolder, SignsTheListAndEveryContainerItNames) {
    const test::TemporaryFolder folder;
    const os::SigningKey key = os::SigningKey::generate();
    const std::string list = test::patchList({"\\Data\\My Sounds\\,a.pak,1", "\\,b,2"});
    const Bytes a = test::patchContainer("a", ".pak", "sound"), b = test::patchContainer("b", "", "b");
    os::createFolders(folder / "Data/My Sounds");
    os::writeFile(folder / "Update.inf", asBytes(list));
    os::writeFile(folder / "Data/My Sounds/a.pak.zip", a);
    // The list names b, but b.zip is not written yet, so signing must fail.
    ASSERT_FALSE(signPatchFolder(folder.path(), key));

    os::writeFile(folder / "b.zip", b);
    ASSERT_TRUE(signPatchFolder(folder.path(), key));
    const auto signature = larkmoor::PatchSignature::verify(
        os::readTextFile(folder / "Update.sig").value_or(""), key.publicKey());
    ASSERT_TRUE(signature);
    EXPECT_TRUE(signature->vouchesFor("Update.inf", asBytes(list)));
    // Names are matched without regard to case: the file on disk is Data/My Sounds/a.pak.zip.
    EXPECT_TRUE(signature->vouchesFor("\\DATA\\My Sounds\\A.pak.zip", a));
    EXPECT_TRUE(signature->vouchesFor("\\b.zip", b));
    // A known name with another container's bytes must not pass.
    EXPECT_FALSE(signature->vouchesFor("\\b.zip", a));
}

}  // namespace
}  // namespace vantorel::servers
