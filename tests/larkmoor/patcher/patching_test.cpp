#include "larkmoor/patcher/patch_file.h"
#include "larkmoor/patcher/patch_run.h"
#include "os/files.h"
#include "support/folders.h"
#include "support/patches.h"

#include <gmock/gmock.h>

namespace vantorel::larkmoor {
namespace {

using test::patchContainer;
using test::patchList;
using test::textOf;
using testing::ElementsAre;

TEST(PatchList, ReadsLenientlyAndWritesInKeyOrder) {
    const auto list =
        PatchList::parse("x\ncount= 7\nnoise\n[files] more\nFiles= 3\n"
                         "\\Data\\,b.pak,12beta,extra\n\\,Z.exe,1\n\\DATA\\,B.pak,99\n\\,beyond,1\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->text(), patchList({"\\Data\\,b.pak,12", "\\,Z.exe,1"}));
    EXPECT_EQ(PatchList::parse("x\ncount=5\n[files]\nFiles= 0\n")->count, 0);
}

TEST(PatchList, RefusesDamage) {
    for (const char* text :
         {"", "[Version]\ncount= 1\nFiles= 0\n", "x\ny\n[files]\n", "x\ny\n[files]\nFiles= -1\n",
          "x\ny\n[files]\nFiles= 2000000000\n\\,a,1\n", "x\ny\n[files]\nFiles= 1\n\\,a\n"})
        EXPECT_FALSE(PatchList::parse(text)) << text;
}

TEST(PatchList, EntriesStayInsideTheGameFolder) {
    EXPECT_TRUE((PatchEntry{"\\Data\\My Sounds\\", "a..b.pak"}.isSafe()));
    const PatchEntry hostile[] = {
        {"\\..\\", "a"}, {"\\Data/../../", "a"}, {".\\", "a"},       {"\\Data", "a"},
        {"\\C:\\", "a"}, {"\\", "..\\a"},        {"\\", "b/a"},      {"\\", ".."},
        {"\\", ""},      {"\\", "a\rDELE b"},    {"\\a\x01\\", "a"}, {"\\", std::string(259, 'a')},
    };
    for (const PatchEntry& entry : hostile)
        EXPECT_FALSE(entry.isSafe()) << entry.key();
}

TEST(PatchFile, ReplacesTheFileThatItsHeaderNames) {
    const test::TemporaryFolder folder;
    os::writeFile(folder / "A.PAK", asBytes("old"));
    Bytes container = patchContainer("a", ".pak", "new");
    container.push_back(0xee);
    os::writeFile(folder / "other.zip", container);
    EXPECT_TRUE(UnpackPatch(folder / "other.zip"));
    EXPECT_EQ(textOf(folder / "A.PAK"), "new");
    EXPECT_EQ(os::listFolder(folder.path()).size(), 1u);

    os::writeFile(folder / "same.zip", patchContainer("same", ".zip", ""));
    EXPECT_TRUE(UnpackPatch(folder / "same.zip"));
    EXPECT_EQ(os::readTextFile(folder / "same.zip"), "");
}

TEST(PatchFile, RefusesBrokenAndHostileContainers) {
    const Bytes good = patchContainer("a", ".pak", "content");
    const auto with = [&](size_t at, uint8_t value) {
        Bytes changed = good;
        changed[at] = value;
        return changed;
    };
    const std::pair<const char*, Bytes> cases[] = {
        {"cut", {good.begin(), good.end() - 1}},
        {"states too little", with(4, 6)},
        {"states too much", with(4, 8)},
        {"states gigabytes", with(7, 0xff)},
        {"wrong checksum", with(good.size() - 1, 0)},
        {"endless name", patchContainer(std::string(32, 'a'), "", "x")},
        {"endless extension", patchContainer("a", std::string(16, 'a'), "x")},
        {"parent", patchContainer("../a", ".pak", "x")},
        {"parent in halves", patchContainer(".", ".", "x")},
        {"separator", patchContainer("a", "\\b", "x")},
        {"drive", patchContainer("c:a", ".pak", "x")},
    };
    ASSERT_TRUE(PatchFile::parse(good));
    for (const auto& [name, container] : cases)
        EXPECT_FALSE(PatchFile::parse(container)) << name;
}

struct Patching : testing::Test {
    Patching() { os::createFolders(folder / "Temp"); }

    void offer(const std::vector<std::string>& entries) {
        const std::string list = patchList(entries);
        served["Update.inf"] = {list.begin(), list.end()};
    }

    PatchResult run() {
        asked.clear();
        const auto download = [this](std::string_view directory, std::string_view name,
                                     const std::string& path) {
            const std::string remote = std::string(directory).append(name);
            asked.push_back(remote);
            return failures[remote]-- <= 0 && served.contains(remote) && os::writeFile(path, served[remote]);
        };
        return PatchRun(folder / "", download, [this](const PatchProgress& now) { progress = now; }).run();
    }

    test::TemporaryFolder folder;
    std::map<std::string, Bytes> served;
    std::map<std::string, int> failures;  ///< Before a download succeeds.
    std::vector<std::string> asked;
    PatchProgress progress;
};

TEST_F(Patching, FetchesWhatDiffersAndKeepsOtherEntries) {
    os::writeFile(folder / "Update.inf", asBytes(patchList({"\\,SAME,1", "\\,Newer,9", "\\,own,1"})));
    offer({"\\,same,1", "\\,newer,2", "\\Data\\Sound\\,a.pak,1"});
    served["\\newer.zip"] = patchContainer("newer", "", "two");
    served["\\Data\\Sound\\a.pak.zip"] = patchContainer("a", ".pak", "sound");

    EXPECT_EQ(run().outcome, PatchOutcome::complete);
    EXPECT_THAT(asked, ElementsAre("Update.inf", "\\Data\\Sound\\a.pak.zip", "\\newer.zip"));
    EXPECT_EQ(textOf(folder / "Data/Sound/a.pak"), "sound");
    EXPECT_EQ(textOf(folder / "Update.inf"),
              patchList({"\\Data\\Sound\\,a.pak,1", "\\,Newer,2", "\\,own,1", "\\,SAME,1"}));
    EXPECT_EQ(progress.done, 2);
}

TEST_F(Patching, TriesSevenTimesAndCarriesOnInTheNextRun) {
    os::writeFile(folder / "Update.inf", asBytes("damaged"));
    offer({"\\,a,1", "\\,b,1"});
    served["\\a.zip"] = patchContainer("a", "", "a");
    served["\\b.zip"] = patchContainer("b", "", "b");
    failures = {{"\\a.zip", 6}, {"\\b.zip", 7}};

    const PatchResult result = run();
    EXPECT_EQ(result.outcome, PatchOutcome::downloadFailed);
    EXPECT_EQ(result.failedFile, "b.zip");
    EXPECT_EQ(progress.status, "b.zip");

    EXPECT_EQ(run().outcome, PatchOutcome::complete);
    EXPECT_THAT(asked, ElementsAre("Update.inf", "\\b.zip"));
}

TEST_F(Patching, OneBadEntryFailsTheWholeList) {
    for (const char* entry : {"\\..\\,b,1", "no commas"}) {
        offer({"\\,a,1", entry});
        EXPECT_EQ(run().outcome, PatchOutcome::listFailed);
        EXPECT_THAT(asked, ElementsAre("Update.inf"));
        EXPECT_EQ(progress.status, "Failed! Please try again.");
    }
}

}  // namespace
}  // namespace vantorel::larkmoor
