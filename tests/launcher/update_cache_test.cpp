/*
 * Checks the record of installed files, as text and as read back, and the decoding of manifest
 * paths.
 */
#include "launcher/core/update_cache.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantorel::launcher::core {
namespace {

TEST(UpdateCache, IsWrittenInTextModeAndReadBackWhateverItsLineEnds) {
    const test::TemporaryFolder game;
    const std::string folder = game.path() + "/";
    // A line holds the digest, the stamp and last the path, so a path may contain spaces. Entry c
    // is not written; the three entries read back are the other two and the appended d.
    write_update_cache(folder, {{"Media/a file", {"12:34", "aa"}}, {"b", {"5:6", "bb"}}, {"c", {"", "cc"}}});
    append_update_cache(folder, "d", {"7:8", "dd"});
    set_update_complete(folder, true);

    const std::string end(test::textModeLineEnd());
    EXPECT_EQ(test::textOf(game / ".update_cache"),
              "aa 12:34 Media/a file" + end + "bb 5:6 b" + end + "dd 7:8 d" + end);
    EXPECT_EQ(test::textOf(game / ".update_complete"), "the files of the update" + end);
    const update_cache read = read_update_cache(folder);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read.at("Media/a file").sha256, "aa");
    EXPECT_EQ(read.at("d").stamp, "7:8");
}

TEST(UpdateCache, AManifestPathIsDecodedFromUtf8) {
    // The last text is not valid UTF-8, so its byte E9 is taken as a single-byte character and
    // becomes C3 A9.
    for (const auto& [text, path] : {std::pair{"Data/a b.pak", "Data/a b.pak"},
                                     {"caf\xc3\xa9/\xe2\x82\xac.txt", "caf\xc3\xa9/\xe2\x82\xac.txt"},
                                     {"caf\xe9", "caf\xc3\xa9"}})
        EXPECT_EQ(path_from_utf8(text), path) << text;
}

}  // namespace
}  // namespace vantorel::launcher::core
