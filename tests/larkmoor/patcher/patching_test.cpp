/*
 * Follows a patch from its list to the installed file. PatchList reads the list, PatchFile and
 * UnpackPatch handle one container, and PatchRun joins them: it fetches the list and its
 * signature, compares the list with the local Update.inf, then downloads, checks and installs what
 * differs. The run tests replace the server with an in-memory one that logs requests and fails on
 * demand. They depend on order: files must be served before they are signed, and signed before the
 * run.
 */
#include "larkmoor/patcher/patch_file.h"
#include "larkmoor/patcher/patch_run.h"
#include "os/files.h"
#include "support/folders.h"
#include "support/patches.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace vantorel::larkmoor {
namespace {

using test::patchContainer;
using test::patchList;
using test::textOf;
using testing::Each;
using testing::ElementsAre;
using testing::StartsWith;

// The Files line says how many entries to read, so with 3 the fourth, "beyond", is dropped. Of two
// entries whose keys differ only in case the first wins, which keeps b.pak at 12 and ignores the
// 99. A version is read up to its first non-digit, so "12beta" gives 12, and further fields are
// ignored.
TEST(PatchList, ReadsLenientlyAndWritesInKeyOrder) {
    const auto list =
        PatchList::parse("x\ncount= 7\nnoise\n[files] more\nFiles= 3\n"
                         "\\Data\\,b.pak,12beta,extra\n\\,Z.exe,1\n\\DATA\\,B.pak,99\n\\,beyond,1\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->text(), patchList({"\\Data\\,b.pak,12", "\\,Z.exe,1"}, "\n"));
    // The count follows the Files line and not the "count=" line, which says 5 here.
    EXPECT_EQ(PatchList::parse("x\ncount=5\n[files]\nFiles= 0\n")->count, 0);
}

// In turn: nothing at all, no [files] line, no Files line, a negative number, far more entries
// announced than present, and an entry without its version. A list is refused as a whole instead
// of being read as far as it goes.
TEST(PatchList, RefusesDamage) {
    for (const char* text :
         {"", "[Version]\ncount= 1\nFiles= 0\n", "x\ny\n[files]\n", "x\ny\n[files]\nFiles= -1\n",
          "x\ny\n[files]\nFiles= 2000000000\n\\,a,1\n", "x\ny\n[files]\nFiles= 1\n\\,a\n"})
        EXPECT_FALSE(PatchList::parse(text)) << text;
}

// A directory must begin and end with a backslash, and neither part may hold a parent step, a
// slash, a drive colon or a control character. A carriage return matters because names go into FTP
// commands, where it could begin a second one. Dots inside a name, as in "a..b.pak", are harmless.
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

// Digest and size come from the bytes given, so a container matches its record unless the test
// alters one of them afterwards.
SignedFile signedAs(const Bytes& container) {
    return {"", os::sha256(container), container.size()};
}

// The folder is counted after the installs because a leftover container or temporary file would
// show only there. Each extra file is removed again, so that the count stays at two, A.PAK and
// keep.txt.
TEST(PatchFile, InstallsOnlyASignedFileUnderTheNameItHoldsBesideItself) {
    const test::TemporaryFolder folder;
    os::writeFile(folder / "A.PAK", asBytes("old"));
    os::writeFile(folder / "keep.txt", asBytes("kept"));
    Bytes container = patchContainer("a", ".pak", "new");
    // A byte after the packed content is accepted as long as the signed digest and size include
    // it.
    container.push_back(0xee);
    os::writeFile(folder / "a.pak.zip", container);
    EXPECT_EQ(UnpackPatch(folder / "a.pak.zip", signedAs(container)), Unpacked::done);
    EXPECT_EQ(textOf(folder / "A.PAK"), "new");
    // The old A.PAK was replaced under its own spelling, with no a.pak beside it, and the
    // container is gone.
    EXPECT_EQ(os::listFolder(folder.path()).size(), 2u);

    // The file inside has the container's own name, so the clean-up after installing must not
    // delete what was just installed.
    const Bytes same = patchContainer("same", ".zip", "");
    os::writeFile(folder / "same.zip", same);
    EXPECT_EQ(UnpackPatch(folder / "same.zip", signedAs(same)), Unpacked::done);
    EXPECT_EQ(os::readTextFile(folder / "same.zip"), "");
    os::removeFile(folder / "same.zip");

    // The container's own name says nothing: the target is the one its header holds.
    const Bytes renamed = patchContainer("b", ".pak", "other");
    os::writeFile(folder / "a.pak.zip", renamed);
    EXPECT_EQ(UnpackPatch(folder / "a.pak.zip", signedAs(renamed)), Unpacked::done);
    EXPECT_EQ(textOf(folder / "b.pak"), "other");
    EXPECT_EQ(textOf(folder / "A.PAK"), "new");
    os::removeFile(folder / "b.pak");

    const Bytes other = patchContainer("keep", ".txt", "overwritten");
    Bytes altered = other;
    // Flipping one bit keeps the size, so only the digest can tell the difference. The second case
    // is the reverse, with a true digest and a size one too large.
    altered.back() ^= 1;
    const std::tuple<const char*, Bytes, SignedFile> refused[] = {
        {"altered", altered, signedAs(other)},
        {"longer", other, {"", os::sha256(other), other.size() + 1}},
    };
    for (const auto& [name, bytes, expected] : refused) {
        os::writeFile(folder / "readme.txt.zip", bytes);
        EXPECT_EQ(UnpackPatch(folder / "readme.txt.zip", expected), Unpacked::notAsSigned) << name;
        EXPECT_EQ(textOf(folder / "keep.txt"), "kept") << name;
        // A refused container is deleted as well, which leaves the same two files.
        EXPECT_EQ(os::listFolder(folder.path()).size(), 2u) << name;
    }
}

// Each case changes one thing in a container that is otherwise accepted. The unpacked size starts
// at byte 4 with its lowest byte first: "content" has 7 bytes, so 6 and 8 there are wrong by one,
// and 0xff in byte 7 claims about four gigabytes.
TEST(PatchFile, RefusesBrokenAndHostileContainers) {
    const Bytes good = patchContainer("a", ".pak", "content");
    const auto with = [&](size_t at, uint8_t value) {
        Bytes changed = good;
        changed[at] = value;
        return changed;
    };
    // The endless names fill their fields of 32 and 16 characters and leave no room for an end
    // mark. "Parent in halves" is harmless in each field and becomes ".." only when they are
    // joined, so the check has to look at the joined name.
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
    // Shows that the unchanged container parses, without which the refusals below would prove
    // nothing.
    ASSERT_TRUE(PatchFile::parse(good));
    // Dots that lead a name leave it in the folder.
    EXPECT_EQ(PatchFile::parse(patchContainer("..", ".pak", "x"))->name, "...pak");
    for (const auto& [name, container] : cases)
        EXPECT_FALSE(PatchFile::parse(container)) << name;
}

/// Serves files by their paths from the folder of the login, such as "\\Data\\a.pak.zip".
struct FakeServer : PatchSource {
    // A refused change is logged and leaves the current folder as it was, while a successful one
    // is not logged. A directory without an entry in folderFailures starts at 0 and is entered at
    // once.
    bool ChangeDirectory(std::string_view directory) override {
        if (folderFailures[std::string(directory)]-- > 0) {
            asked.push_back("CWD " + std::string(directory));
            return false;
        }
        current = directory;
        return true;
    }

    // The request is logged before its result is decided, so failed attempts count in the log too.
    // A planned failure comes first, then the length check, and nothing is written to disk unless
    // both pass.
    Fetched GetFile(std::string_view remote, const std::string& local, uint64_t longest,
                    std::chrono::seconds deadline) override {
        const std::string path = current + std::string(remote);
        asked.push_back(path);
        deadlines[path] = deadline;
        // A value of 6 fails six requests and lets the seventh through. The counts last across
        // runs, so a later run finds them used up.
        if (failures[path]-- > 0 || !served.contains(path))
            return Fetched::failed;
        if (served[path].size() > longest)
            return Fetched::tooLong;
        return os::writeFile(local, served[path]) ? Fetched::done : Fetched::failed;
    }

    // Put before each file name as it stands; empty means the folder of the login, where the list
    // and signature lie.
    std::string current;
    std::map<std::string, Bytes> served;
    std::map<std::string, int> failures;        ///< Before a download succeeds.
    std::map<std::string, int> folderFailures;  ///< Before a directory can be entered.
    std::vector<std::string> asked;
    std::map<std::string, std::chrono::seconds> deadlines;  ///< Of the last download of each file.
};

struct Patching : testing::Test {
    Patching() { os::createFolders(folder / "Temp"); }

    // Replaces the list alone, so a signature made earlier no longer fits until sign is called
    // again.
    void offer(const std::vector<std::string>& entries) {
        const std::string list = patchList(entries);
        served["Update.inf"] = {list.begin(), list.end()};
    }

    /// Signs what is served so far, as the publisher does.
    void sign(const os::SigningKey& with) {
        std::map<std::string, Bytes> files = served;
        // The signature cannot cover itself, and one left from an earlier call would otherwise be
        // signed as a file.
        files.erase("Update.sig");
        const std::string signature = test::patchSignature(files, with);
        served["Update.sig"] = {signature.begin(), signature.end()};
    }

    // The log and the current folder start afresh, since the server outlives a run. Only the last
    // progress report is kept. The folder and its Update.inf stay, which lets a second run show
    // what the first one recorded.
    PatchResult run(const std::function<bool()>& leaving = {}) {
        server.asked.clear();
        server.current.clear();
        const auto report = [this](const PatchProgress& now) { progress = now; };
        return PatchRun(folder / "", key.publicKey(), server, report).run({}, leaving);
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
    FakeServer server;
    // These references must come after the server, as members are initialised in the order of
    // their declaration.
    std::map<std::string, Bytes>& served = server.served;
    std::vector<std::string>& asked = server.asked;
    PatchProgress progress;
};

// Entries match without regard to case. "same" has the same version and is skipped. "newer" is
// fetched though 2 is below the local 9, because a version only has to differ. "own" is not
// offered and stays. Existing entries keep their local spelling in the list that is written.
TEST_F(Patching, FetchesWhatDiffersAndKeepsOtherEntries) {
    os::writeFile(folder / "Update.inf", asBytes(patchList({"\\,SAME,1", "\\,Newer,9", "\\,own,1"})));
    offer({"\\,same,1", "\\,newer,2", "\\Data\\Sound\\,a.pak,1"});
    served["\\newer.zip"] = patchContainer("newer", "", "two");
    served["\\Data\\Sound\\a.pak.zip"] = patchContainer("a", ".pak", "sound");
    sign(key);

    EXPECT_EQ(run().outcome, PatchOutcome::complete);
    // Containers are fetched in key order, not in the order offered.
    EXPECT_THAT(asked, ElementsAre("Update.inf", "Update.sig", "\\Data\\Sound\\a.pak.zip", "\\newer.zip"));
    EXPECT_EQ(textOf(folder / "Data/Sound/a.pak"), "sound");
    EXPECT_EQ(textOf(folder / "Update.inf"),
              patchList({"\\Data\\Sound\\,a.pak,1", "\\,Newer,2", "\\,own,1", "\\,SAME,1"},
                        test::textModeLineEnd()))
        << "written in text mode";
    EXPECT_EQ(progress.done, 2);
    EXPECT_EQ(progress.file, "newer.zip");
    EXPECT_FALSE(os::fileExists(folder / "Data/Sound/a.pak.zip"));
    EXPECT_THAT(temporaryFiles(), ElementsAre("Update.inf", "Update.sig"));
    // The small documents must come whole in time; a container only as fast as the floor.
    EXPECT_EQ(server.deadlines["Update.inf"], PatchRun::listDeadline);
    EXPECT_EQ(server.deadlines["Update.sig"], PatchRun::listDeadline);
    EXPECT_EQ(server.deadlines["\\newer.zip"], std::chrono::seconds(0));
    EXPECT_LE(PatchRun::listDeadline, std::chrono::seconds(60));
}

// A local list that cannot be read counts as empty, so all three files are fetched. The entries a
// and b succeed at the seventh attempt, after six failures each, while c uses up its seven and
// ends the run.
TEST_F(Patching, TriesSevenTimesAndKeepsWhatCameBeforeAFailure) {
    os::writeFile(folder / "Update.inf", asBytes("damaged"));
    offer({"\\,a,1", "\\B\\,b,1", "\\,c,1"});
    served["\\a.zip"] = patchContainer("a", "", "a");
    served["\\B\\b.zip"] = patchContainer("b", "", "b");
    served["\\c.zip"] = patchContainer("c", "", "c");
    server.failures = {{"\\a.zip", 6}, {"\\c.zip", 7}};
    // Not entering the folder counts as a failed attempt.
    server.folderFailures = {{"\\B\\", 6}};
    sign(key);

    const PatchResult result = run();
    EXPECT_EQ(result.outcome, PatchOutcome::downloadFailed);
    EXPECT_EQ(result.failedFile, "c.zip");
    EXPECT_EQ(progress.status, "c.zip");
    EXPECT_EQ(std::ranges::count(asked, "CWD \\B\\"), 6);
    EXPECT_EQ(std::ranges::count(asked, "\\c.zip"), PatchRun::attemptsPerFile);
    EXPECT_EQ(textOf(folder / "a"), "a");
    EXPECT_EQ(textOf(folder / "B/b"), "b");
    EXPECT_FALSE(os::fileExists(folder / "c"));
    EXPECT_FALSE(os::fileExists(folder / "c.zip"));
    // The list already names a and b, so an installed file is recorded even if a later one fails.
    EXPECT_EQ(textOf(folder / "Update.inf"), patchList({"\\,a,1", "\\B\\,b,1"}, test::textModeLineEnd()));

    EXPECT_EQ(run().outcome, PatchOutcome::complete);
    // The seven planned failures of c are spent, so one request is enough, and a and b are not
    // fetched again.
    EXPECT_THAT(asked, ElementsAre("Update.inf", "Update.sig", "\\c.zip"));
    EXPECT_EQ(textOf(folder / "c"), "c");
    EXPECT_EQ(run().outcome, PatchOutcome::complete);
    EXPECT_THAT(asked, ElementsAre("Update.inf", "Update.sig"));
}

// The wish to leave is looked at after an installation and not before it, so even a player who
// leaves every time gets one file further with each run.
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

// The first entry is good in each list, and still no container is requested: the whole list is
// judged before the first download.
TEST_F(Patching, OneBadEntryFailsTheWholeList) {
    offer({"\\,a,1", "no commas"});
    sign(key);
    EXPECT_EQ(run().outcome, PatchOutcome::listFailed);
    EXPECT_THAT(asked, ElementsAre("Update.inf", "Update.sig"));
    EXPECT_EQ(progress.status, "Failed! Please try again.");

    // A signed entry that would write outside the game folder is named, so that the player is told why.
    const std::pair<const char*, const char*> hostile[] = {{"\\..\\,b,1", "\\..\\b"},
                                                           {"\\C:\\,b,1", "\\C:\\b"},
                                                           {"\\,Data\\b,1", "\\Data\\b"},
                                                           {"outside,p6.txt,1", "outside\\p6.txt"}};
    for (const auto& [entry, named] : hostile) {
        offer({"\\,a,1", entry});
        // Served and signed, so that only the bad entry can be why it is not fetched.
        served["\\a.zip"] = patchContainer("a", "", "a");
        sign(key);
        const PatchResult result = run();
        EXPECT_EQ(result.outcome, PatchOutcome::unsafeEntry) << entry;
        EXPECT_EQ(result.failedFile, named);
        EXPECT_THAT(asked, ElementsAre("Update.inf", "Update.sig")) << entry;
        EXPECT_FALSE(os::fileExists(folder / "a")) << entry;
    }
}

// Two outcomes are told apart. A signature that is missing, does not fit the list or does not
// cover a listed file gives notSigned before any container is fetched. A container that differs
// from its signed record gives notAsSigned when its turn comes.
TEST_F(Patching, InstallsNothingThatThePublisherDidNotSign) {
    os::writeFile(folder / "Update.inf", asBytes(patchList({"\\,VantorelKesra,1"})));
    const Bytes program = patchContainer("VantorelKesra", "", "#!/bin/sh\n");
    // The change runs after the signing, so whatever it alters is no longer what was signed.
    const auto signedWith = [&](const os::SigningKey& signer, auto change) {
        served.clear();
        offer({"\\,VantorelKesra,3", "\\,a,1"});
        served["\\VantorelKesra.zip"] = program;
        served["\\a.zip"] = patchContainer("a", "", "a");
        sign(signer);
        change();
    };
    const auto nothing = [] {};
    // The last field says whether "a" gets installed. It comes before VantorelKesra in key order,
    // so it is in place when only the later file is bad.
    const std::tuple<const char*, std::function<void()>, PatchOutcome, bool> cases[] = {
        {"unsigned", [&] { signedWith(key, [&] { served.erase("Update.sig"); }); }, PatchOutcome::notSigned,
         false},
        {"by another key", [&] { signedWith(os::SigningKey::generate(), nothing); }, PatchOutcome::notSigned,
         false},
        {"list changed", [&] { signedWith(key, [&] { served["Update.inf"].push_back('\n'); }); },
         PatchOutcome::notSigned, false},
        {"signature cut", [&] { signedWith(key, [&] { served["Update.sig"].resize(200); }); },
         PatchOutcome::notSigned, false},
        {"a file left out",
         [&] {
             served.clear();
             offer({"\\,VantorelKesra,3", "\\,a,1"});
             served["\\a.zip"] = patchContainer("a", "", "a");
             // Signed while the program is not served, so the signature knows nothing of it
             // although the list names it.
             sign(key);
             served["\\VantorelKesra.zip"] = program;
         },
         PatchOutcome::notSigned, false},
        {"a file changed",
         [&] { signedWith(key, [&] { served["\\a.zip"] = patchContainer("a", "", "b"); }); },
         PatchOutcome::notAsSigned, false},
        {"longer than signed", [&] { signedWith(key, [&] { served["\\a.zip"].push_back(0); }); },
         PatchOutcome::notAsSigned, false},
        // The files before it are as signed, and stay installed.
        {"a later file changed", [&] { signedWith(key, [&] { served["\\VantorelKesra.zip"].back() ^= 1; }); },
         PatchOutcome::notAsSigned, true},
    };
    for (const auto& [name, serve, outcome, firstInstalled] : cases) {
        // Undoes what an earlier case may have installed and recorded.
        os::removeFile(folder / "a");
        os::writeFile(folder / "Update.inf", asBytes(patchList({"\\,VantorelKesra,1"})));
        serve();
        EXPECT_EQ(run().outcome, outcome) << name;
        EXPECT_EQ(os::fileExists(folder / "a"), firstInstalled) << name;
        EXPECT_FALSE(os::fileExists(folder / "VantorelKesra")) << name;
        // An untouched list keeps the line ends the test gave it; one that was rewritten has those
        // of text mode.
        EXPECT_EQ(textOf(folder / "Update.inf"),
                  firstInstalled ? patchList({"\\,a,1", "\\,VantorelKesra,1"}, test::textModeLineEnd())
                                 : patchList({"\\,VantorelKesra,1"}))
            << name;
        EXPECT_THAT(temporaryFiles(), Each(StartsWith("Update."))) << name;
        // Temp and Update.inf are there in each case, and "a" makes three.
        EXPECT_EQ(os::listFolder(folder.path()).size(), firstInstalled ? 3u : 2u) << name;
    }
    // A container longer than signed is given up at once.
    os::writeFile(folder / "Update.inf", asBytes(patchList({})));
    signedWith(key, [&] { served["\\a.zip"].push_back(0); });
    run();
    // Unlike a failed download, which is tried seven times, this is not repeated.
    EXPECT_EQ(std::ranges::count(asked, "\\a.zip"), 1);
}

TEST_F(Patching, TakesNoLongerListThanItsBound) {
    offer({});
    // One byte over the bound. Nothing is signed here, yet the outcome is listFailed and not
    // notSigned, so the length is judged before the signature.
    served["Update.inf"].resize(PatchRun::longestList + 1, '\n');
    EXPECT_EQ(run().outcome, PatchOutcome::listFailed);
}

}  // namespace
}  // namespace vantorel::larkmoor
