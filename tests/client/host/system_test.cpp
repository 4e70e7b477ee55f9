/*
 * Tests joining paths and telling relative from absolute ones, called through the client's own
 * functions so that the import slots are covered too. The results must be the same on any host
 * system, with backslashes in the joined path whichever separator came in. A last test reads the
 * log file as raw bytes to check its line ends.
 */
#include "client/host/calls.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "support/client.h"
#include "support/folders.h"

#include <gmock/gmock.h>
#include <string>

namespace vantorel {
namespace {

// Through the client's own forwarders, which call the import slots.
constexpr ClientFunction<0x67c302, char16_t*(char16_t*, const char16_t*, const char16_t*)> pathCombine;
constexpr ClientFunction<0x67c308, int32_t(const char16_t*)> pathIsRelative;

TEST(Paths, AFolderAndAFileAreJoined) {
    struct Case {
        const char16_t* folder;
        const char16_t* file;
        std::u16string joined;
    };
    // A file with a drive replaces the folder altogether. Dots are resolved after joining, and
    // surplus ".." parts stop at the root, so "\..\.." with horn.wav gives "\horn.wav". A null
    // part leaves the other one alone.
    const Case cases[] = {
        {u"Media", u"Sound\\horn.wav", u"Media\\Sound\\horn.wav"},
        {u"Media\\", u"horn.wav", u"Media\\horn.wav"},
        {u"C:\\Game\\Media", u"..\\Texture\\.\\sky.dds", u"C:\\Game\\Texture\\sky.dds"},
        {u"Media", u"C:\\other.wav", u"C:\\other.wav"},
        {u"Media/Sound", u"../horn.wav", u"Media\\horn.wav"},
        {nullptr, u"horn.wav", u"horn.wav"},
        {u"Media", nullptr, u"Media"},
        {u"\\..\\..", u"horn.wav", u"\\horn.wav"},
    };
    for (const Case& c : cases) {
        char16_t path[260] = u"old";
        EXPECT_EQ(pathCombine(path, c.folder, c.file), path);
        EXPECT_EQ(std::u16string(path), c.joined);
    }
}

TEST(Paths, NothingToJoinOrNoRoomGivesAnEmptyPathAndNull) {
    char16_t path[260] = u"old";
    EXPECT_EQ(pathCombine(path, nullptr, nullptr), nullptr);
    EXPECT_EQ(path[0], 0);

    // 200 + 1 separator + 58 makes 259 characters, which with the terminator just fill the 260 of
    // the buffer. One more character fails, and the buffer is emptied rather than left with a cut
    // path.
    const std::u16string longFolder(200, u'a'), longFile(58, u'b');
    path[0] = u'x';
    EXPECT_EQ(pathCombine(path, longFolder.c_str(), longFile.c_str()), path);
    EXPECT_EQ(std::u16string(path).size(), 259u);
    EXPECT_EQ(pathCombine(path, longFolder.c_str(), (longFile + u'b').c_str()), nullptr);
    EXPECT_EQ(path[0], 0);
    EXPECT_EQ(pathCombine(nullptr, u"a", u"b"), nullptr);
}

TEST(Paths, OnlyADriveOrALeadingSeparatorMakesAPathAbsolute) {
    EXPECT_TRUE(pathIsRelative(u"Media\\horn.wav"));
    EXPECT_TRUE(pathIsRelative(u".\\horn.wav"));
    EXPECT_TRUE(pathIsRelative(u""));
    EXPECT_TRUE(pathIsRelative(nullptr));
    EXPECT_FALSE(pathIsRelative(u"C:\\horn.wav"));
    // A drive letter is enough, even without a separator after the colon.
    EXPECT_FALSE(pathIsRelative(u"c:horn.wav"));
    EXPECT_FALSE(pathIsRelative(u"\\horn.wav"));
    EXPECT_FALSE(pathIsRelative(u"/horn.wav"));
}

}  // namespace
}  // namespace vantorel

namespace vantorel {
namespace {

TEST(LogFile, EachLineEndsAsTheSystemsTextModeWritesIt) {
    log("log file: one line");
    const std::string bytes = test::textOf(gameDir() + "vantorel_kesra.log");
    const std::string line = "log file: one line" + std::string(test::textModeLineEnd());
    EXPECT_NE(bytes.find(line), std::string::npos);
    // Equal counts mean that no bare newline stands outside a full line end, which matters where
    // that end is longer than "\n".
    EXPECT_EQ(test::countOf(bytes, "\n"), test::countOf(bytes, test::textModeLineEnd()))
        << "every line ends the same way";
}

}  // namespace
}  // namespace vantorel
