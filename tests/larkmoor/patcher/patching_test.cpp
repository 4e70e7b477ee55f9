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
using testing::Each;
using testing::ElementsAre;
using testing::StartsWith;

TEST(PatchList, ReadsLenientlyAndWritesInKeyOrder) {
    const auto list =
        PatchList::parse("x\ncount= 7\nnoise\n[files] more\nFiles= 3\n"
                         "\\Data\\,b.pak,12beta,extra\n\\,Z.exe,1\n\\DATA\\,B.pak,99\n\\,beyond,1\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->text(), patchList({"\\Data\\,b.pak,12", "\\,Z.exe,1"}, "\n"));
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

SignedFile signedAs(const Bytes& container) {
    return {"", os::sha256(container), container.size()};
}

TEST(PatchFile, InstallsOnlyASignedFileUnderTheNameItHoldsInItsEntrysFolder) {
    const test::TemporaryFolder folder;
    os::createFolders(folder / "Temp");
    os::writeFile(folder / "A.PAK", asBytes("old"));
    os::writeFile(folder / "keep.txt", asBytes("kept"));
    Bytes container = patchContainer("a", ".pak", "new");
    container.push_back(0xee);
    os::writeFile(folder / "Temp/1.zip", container);
    EXPECT_EQ(VerifyPatch(folder / "Temp/1.zip", signedAs(container)), Unpacked::done);
    EXPECT_EQ(UnpackPatch(folder / "Temp/1.zip", folder / "A.PAK", signedAs(container)), Unpacked::done);
    EXPECT_EQ(textOf(folder / "A.PAK"), "new");
    EXPECT_EQ(os::listFolder(folder.path()).size(), 3u);
    EXPECT_TRUE(os::listFolder(folder / "Temp").empty());

    const Bytes same = patchContainer("same", ".zip", "");
    os::writeFile(folder / "same.zip", same);
    EXPECT_EQ(UnpackPatch(folder / "same.zip", folder / "same.zip", signedAs(same)), Unpacked::done);
    EXPECT_EQ(os::readTextFile(folder / "same.zip"), "");

    // The container's own name says nothing: the target is the one its header holds.
    const Bytes renamed = patchContainer("b", ".pak", "other");
    os::writeFile(folder / "Temp/3.zip", renamed);
    EXPECT_EQ(UnpackPatch(folder / "Temp/3.zip", folder / "A.PAK", signedAs(renamed)), Unpacked::done);
    EXPECT_EQ(textOf(folder / "b.pak"), "other");
    EXPECT_EQ(textOf(folder / "A.PAK"), "new");
    os::removeFile(folder / "b.pak");

    const Bytes other = patchContainer("keep", ".txt", "overwritten");
    Bytes altered = other;
    altered.back() ^= 1;
    const std::tuple<const char*, Bytes, SignedFile> refused[] = {
        {"altered", altered, signedAs(other)},
        {"longer", other, {"", os::sha256(other), other.size() + 1}},
    };
    for (const auto& [name, bytes, expected] : refused) {
        os::writeFile(folder / "Temp/2.zip", bytes);
        EXPECT_EQ(VerifyPatch(folder / "Temp/2.zip", expected), Unpacked::notAsSigned) << name;
        EXPECT_TRUE(os::fileExists(folder / "Temp/2.zip")) << name;
        EXPECT_EQ(UnpackPatch(folder / "Temp/2.zip", folder / "readme.txt", expected), Unpacked::notAsSigned)
            << name;
        EXPECT_EQ(textOf(folder / "keep.txt"), "kept") << name;
        EXPECT_FALSE(os::fileExists(folder / "readme.txt")) << name;
        EXPECT_FALSE(os::fileExists(folder / "Temp/2.zip")) << name;
    }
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

    /// Signs what is served so far, as the publisher does.
    void sign(const os::SigningKey& with) {
        std::map<std::string, Bytes> files = served;
        files.erase("Update.sig");
        const std::string signature = test::patchSignature(files, with);
        served["Update.sig"] = {signature.begin(), signature.end()};
    }

    PatchResult run(const std::function<bool()>& leaving = {}) {
        asked.clear();
        const auto download = [this](std::string_view directory, std::string_view name,
                                     const std::string& path, uint64_t longest,
                                     std::chrono::seconds deadline) {
            const std::string remote = std::string(directory).append(name);
            asked.push_back(remote);
            deadlines[remote] = deadline;
            return failures[remote]-- <= 0 && served.contains(remote) && served[remote].size() <= longest &&
                   os::writeFile(path, served[remote]);
        };
        const auto report = [this](const PatchProgress& now) { progress = now; };
        return PatchRun(folder / "", key.publicKey(), download, report).run({}, leaving);
    }

    /// The list and its signature stay, for what they show of the last run.
    std::vector<std::string> temporaryFiles() const {
        std::vector<std::string> names;
        for (const os::FolderEntry& entry : os::listFolder(folder / "Temp"))
            names.push_back(entry.name);
        return names;
    }

    test::TemporaryFolder folder;
    os::SigningKey key = os::SigningKey::generate();
    std::map<std::string, Bytes> served;
    std::map<std::string, int> failures;  ///< Before a download succeeds.
    std::vector<std::string> asked;
    std::map<std::string, std::chrono::seconds> deadlines;  ///< Of the last download of each file.
    PatchProgress progress;
};

TEST_F(Patching, FetchesWhatDiffersAndKeepsOtherEntries) {
    os::writeFile(folder / "Update.inf", asBytes(patchList({"\\,SAME,1", "\\,Newer,9", "\\,own,1"})));
    offer({"\\,same,1", "\\,newer,2", "\\Data\\Sound\\,a.pak,1"});
    served["\\newer.zip"] = patchContainer("newer", "", "two");
    served["\\Data\\Sound\\a.pak.zip"] = patchContainer("a", ".pak", "sound");
    sign(key);

    EXPECT_EQ(run().outcome, PatchOutcome::complete);
    EXPECT_THAT(asked, ElementsAre("Update.inf", "Update.sig", "\\Data\\Sound\\a.pak.zip", "\\newer.zip"));
    EXPECT_EQ(textOf(folder / "Data/Sound/a.pak"), "sound");
    EXPECT_EQ(textOf(folder / "Update.inf"),
              patchList({"\\Data\\Sound\\,a.pak,1", "\\,Newer,2", "\\,own,1", "\\,SAME,1"},
                        test::textModeLineEnd()))
        << "written in text mode";
    EXPECT_EQ(progress.done, 2);
    EXPECT_THAT(temporaryFiles(), ElementsAre("Update.inf", "Update.sig"));
    // The small documents must come whole in time; a container only as fast as the floor.
    EXPECT_EQ(deadlines["Update.inf"], PatchRun::listDeadline);
    EXPECT_EQ(deadlines["Update.sig"], PatchRun::listDeadline);
    EXPECT_EQ(deadlines["\\newer.zip"], std::chrono::seconds(0));
    EXPECT_LE(PatchRun::listDeadline, std::chrono::seconds(60));
}

TEST_F(Patching, TriesSevenTimesAndInstallsNothingUntilEveryFileCame) {
    os::writeFile(folder / "Update.inf", asBytes("damaged"));
    offer({"\\,a,1", "\\,b,1"});
    served["\\a.zip"] = patchContainer("a", "", "a");
    served["\\b.zip"] = patchContainer("b", "", "b");
    failures = {{"\\a.zip", 6}, {"\\b.zip", 7}};
    sign(key);

    const PatchResult result = run();
    EXPECT_EQ(result.outcome, PatchOutcome::downloadFailed);
    EXPECT_EQ(result.failedFile, "b.zip");
    EXPECT_EQ(progress.status, "b.zip");
    EXPECT_FALSE(os::fileExists(folder / "a"));
    EXPECT_EQ(textOf(folder / "Update.inf"), "damaged");
    EXPECT_THAT(temporaryFiles(), ElementsAre("Update.inf", "Update.sig"));

    EXPECT_EQ(run().outcome, PatchOutcome::complete);
    EXPECT_THAT(asked, ElementsAre("Update.inf", "Update.sig", "\\a.zip", "\\b.zip"));
    EXPECT_EQ(textOf(folder / "a"), "a");
    EXPECT_EQ(run().outcome, PatchOutcome::complete);
    EXPECT_THAT(asked, ElementsAre("Update.inf", "Update.sig"));
}

TEST_F(Patching, APlayerWhoAskedToLeaveLeavesAfterTheFirstInstalledFile) {
    offer({"\\,a,1", "\\,b,1"});
    served["\\a.zip"] = patchContainer("a", "", "a");
    served["\\b.zip"] = patchContainer("b", "", "b");
    sign(key);
    EXPECT_EQ(run([] { return true; }).outcome, PatchOutcome::left);
    EXPECT_EQ(textOf(folder / "a"), "a");
    EXPECT_FALSE(os::fileExists(folder / "b"));
    EXPECT_EQ(textOf(folder / "Update.inf"), patchList({"\\,a,1"}, test::textModeLineEnd()));

    // The next run carries on, and with nothing to fetch there is nothing to leave after.
    EXPECT_EQ(run().outcome, PatchOutcome::complete);
    EXPECT_EQ(run([] { return true; }).outcome, PatchOutcome::complete);
}

TEST_F(Patching, OneBadEntryFailsTheWholeList) {
    offer({"\\,a,1", "no commas"});
    sign(key);
    EXPECT_EQ(run().outcome, PatchOutcome::listFailed);
    EXPECT_THAT(asked, ElementsAre("Update.inf", "Update.sig"));
    EXPECT_EQ(progress.status, "Failed! Please try again.");

    // A signed entry that would write outside the game folder is named, so that the player is told why.
    const std::pair<const char*, const char*> hostile[] = {
        {"\\..\\,b,1", "\\..\\b"}, {"\\C:\\,b,1", "\\C:\\b"}, {"\\,Data\\b,1", "\\Data\\b"}};
    for (const auto& [entry, named] : hostile) {
        offer({"\\,a,1", entry});
        served["\\a.zip"] = patchContainer("a", "", "a");
        sign(key);
        const PatchResult result = run();
        EXPECT_EQ(result.outcome, PatchOutcome::unsafeEntry) << entry;
        EXPECT_EQ(result.failedFile, named);
        EXPECT_THAT(asked, ElementsAre("Update.inf", "Update.sig")) << entry;
        EXPECT_FALSE(os::fileExists(folder / "a")) << entry;
    }
}

TEST_F(Patching, InstallsNothingThatThePublisherDidNotSign) {
    os::writeFile(folder / "Update.inf", asBytes(patchList({"\\,VantorelKesra,1"})));
    const Bytes program = patchContainer("VantorelKesra", "", "#!/bin/sh\n");
    const auto signedWith = [&](const os::SigningKey& signer, auto change) {
        served.clear();
        offer({"\\,VantorelKesra,3", "\\,a,1"});
        served["\\VantorelKesra.zip"] = program;
        served["\\a.zip"] = patchContainer("a", "", "a");
        sign(signer);
        change();
    };
    const auto nothing = [] {};
    const std::tuple<const char*, std::function<void()>, PatchOutcome> cases[] = {
        {"unsigned", [&] { signedWith(key, [&] { served.erase("Update.sig"); }); }, PatchOutcome::notSigned},
        {"by another key", [&] { signedWith(os::SigningKey::generate(), nothing); }, PatchOutcome::notSigned},
        {"list changed", [&] { signedWith(key, [&] { served["Update.inf"].push_back('\n'); }); },
         PatchOutcome::notSigned},
        {"signature cut", [&] { signedWith(key, [&] { served["Update.sig"].resize(200); }); },
         PatchOutcome::notSigned},
        {"a file left out",
         [&] {
             served.clear();
             offer({"\\,VantorelKesra,3", "\\,a,1"});
             served["\\a.zip"] = patchContainer("a", "", "a");
             sign(key);
             served["\\VantorelKesra.zip"] = program;
         },
         PatchOutcome::notSigned},
        {"a file changed",
         [&] { signedWith(key, [&] { served["\\a.zip"] = patchContainer("a", "", "b"); }); },
         PatchOutcome::notAsSigned},
        {"a later file changed", [&] { signedWith(key, [&] { served["\\VantorelKesra.zip"].back() ^= 1; }); },
         PatchOutcome::notAsSigned},
    };
    for (const auto& [name, serve, outcome] : cases) {
        serve();
        EXPECT_EQ(run().outcome, outcome) << name;
        EXPECT_FALSE(os::fileExists(folder / "a")) << name;
        EXPECT_FALSE(os::fileExists(folder / "VantorelKesra")) << name;
        EXPECT_EQ(textOf(folder / "Update.inf"), patchList({"\\,VantorelKesra,1"})) << name;
        EXPECT_THAT(temporaryFiles(), Each(StartsWith("Update."))) << name;
    }
}

TEST_F(Patching, TakesNoMoreThanWasSigned) {
    offer({"\\,a,1"});
    served["\\a.zip"] = patchContainer("a", "", "a");
    sign(key);
    served["\\a.zip"].push_back(0);
    EXPECT_EQ(run().outcome, PatchOutcome::downloadFailed);
    EXPECT_EQ(asked.size(), 2u + PatchRun::attemptsPerFile);

    served["Update.inf"].resize(PatchRun::longestList + 1, '\n');
    EXPECT_EQ(run().outcome, PatchOutcome::listFailed);
}

}  // namespace
}  // namespace vantorel::larkmoor
