/*
 * Runs the updater and the banner sync against a local site that serves a signed manifest and
 * files. A test offers files through the fixture, may forge or redirect answers in the backend,
 * calls run, and then compares the result, the counters and the game folder. A finished update
 * leaves .update_complete in that folder; filesIn leaves it out, so its result can be compared
 * with the offered files directly.
 */
#include "launcher/core/banners.h"
#include "launcher/core/install.h"
#include "launcher/core/manifest.h"
#include "launcher/system_backend.h"
#include "os/clock.h"
#include "os/text.h"
#include "support/programs.h"
#include "support/web.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace vantorel::launcher::core {
namespace {

namespace fs = std::filesystem;
using test::filesIn, test::putFile, test::textOf;
using testing::ElementsAre, testing::IsEmpty, testing::Pair;
using Files = std::map<std::string, std::string>;

std::string digestOf(std::string_view content) {
    return digest_to_hex(os::sha256(asBytes(content)));
}

/// The real backend. It counts its work, can answer in the service's place, and can judge speeds over a
/// shorter window than the real one.
struct WatchedBackend : test::PlatformBackend {
    // Counting comes first, so forged answers count as well. Addresses are matched by their end,
    // so /manifest can be forged without touching /manifest.sig.
    http_response http_get(const std::string& url, body_limit limit,
                           const os::HttpProgress& progress) override {
        downloads += url.find("/files/") != url.npos;
        signatures += url.ends_with("/manifest.sig");
        for (const auto& [ending, response] : forged)
            if (url.ends_with(ending))
                return response;
        if (speed_window > 0)
            limit.floor.seconds = speed_window;
        for (const auto& [ending, onward] : redirected)
            if (url.ends_with(ending))
                return PlatformBackend::http_get(onward, limit, progress);
        return PlatformBackend::http_get(url, limit, progress);
    }
    std::optional<os::Sha256Digest> sha256_file(const std::string& path) override {
        ++hashed;
        return PlatformBackend::sha256_file(path);
    }

    std::map<std::string, http_response> forged;    ///< By the end of the address.
    std::map<std::string, std::string> redirected;  ///< By the end of the address.
    uint32_t speed_window = 0;
    std::atomic<uint32_t> downloads, hashed, signatures, paused;
};

/// Answers every request with a body that never ends, 300 bytes a second.
struct DrippingServer {
    DrippingServer() {
        server.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return !stopping && sink.write(std::string(30, 'x').data(), 30);
            });
        });
        // Binding before the thread starts makes the port known at once; the wait keeps a test
        // from using the server before it runs.
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::jthread([this] { server.listen_after_bind(); });
        test::eventually([this] { return server.is_running(); });
    }
    ~DrippingServer() {
        stopping = true;
        server.stop();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    httplib::Server server;
    std::atomic<bool> stopping = false;
    int port = 0;
    // Declared last so that it is destroyed first: its destructor joins the thread while server
    // and stopping still exist.
    std::jthread serving;
};

struct Update : testing::Test {
    void offer(const Files& files) {
        for (const auto& [path, content] : files)
            putFile(site.folder / path, content);
        // This fixes the manifest; a file changed in the site's folder afterwards no longer
        // matches its entry.
        site.service.publish();
    }
    // Signs the text with the site's own key, so that the signature passes and the text itself is
    // put to the test.
    void forgeManifest(const std::string& text) {
        backend.forged["/manifest"] = {200, text};
        backend.forged["/manifest.sig"] = {200, std::string(asText(site.key.sign(asBytes(text))))};
    }
    update_result run() {
        backend.downloads = backend.hashed = backend.paused = backend.signatures = 0;
        return update.run(backend);
    }
    bool complete() const { return fs::exists(game / ".update_complete"); }

    test::RunningSite site;
    test::TemporaryFolder game;
    WatchedBackend backend;
    updater update = [this] {
        updater made = site.updater_for(game);
        // Adds up the seconds instead of sleeping, so retries do not slow the tests.
        made.pause = [this](uint32_t seconds) { backend.paused += seconds; };
        return made;
    }();
};

TEST(Manifest, KeepsGoodLinesAndTheLastEntryOfAPath) {
    const std::string digest(64, 'a');
    std::string text = "vantorel-manifest 1 more\r\n" + digest.substr(1) + " 1 short\n";
    // Refused are sizes with stray characters, below zero or beyond 64 bits, and paths that are
    // absolute, name a drive, hold a backslash or have an empty, "." or ".." part in the middle.
    // A/1 replaces a/1, since case does not tell paths apart, while ONCE in capitals is no flag.
    for (const char* rest :
         {"1 a/1", "2 x once more", "12x bad", "-1 bad", "99999999999999999999 bad", "3", "1 ../x", "1 /x",
          "1 c:x", "1 a\\b", "1 a/./b", "1 a//b", "1 a/..", "4\tb/2 ONCE\r", "5 y", "6 A/1", "7 c/"})
        text += digest + " " + rest + "\n";
    manifest_list entries = parse_manifest(text).value();
    sort_manifest_entries(entries);
    std::string summary;
    for (const manifest_entry& entry : entries)
        summary += entry.path + "=" + std::to_string(entry.size) + (entry.once ? "! " : " ");
    EXPECT_EQ(summary, "x=2! y=5 b/2=4 A/1=6 c/=7 ");

    // The explicit length keeps the null character in the path; without it the string would end
    // after the two dots.
    EXPECT_FALSE(valid_manifest_path(std::string("..\0/x", 5)));
    for (const char* header : {"", "vantorel-manifest 2\n", "\xef\xbb\xbfvantorel-manifest 1\n"})
        EXPECT_FALSE(parse_manifest(header)) << header;
}

TEST_F(Update, InstallsEverythingOnceAndThenNeitherHashesNorFetches) {
    Files files{{"empty", ""}};
    for (int number = 0; number < 30; ++number)
        files[format("Media/%d/file", number)] = std::string(size_t(number) * 5000, char('a' + number));
    offer(files);
    std::vector<update_progress> reports;
    update.progress = [&](const update_progress& progress) { reports.push_back(progress); };

    EXPECT_EQ(run(), update_result::files_installed);
    EXPECT_EQ(filesIn(game.path()), files);
    EXPECT_EQ(backend.downloads, 31u);
    EXPECT_TRUE(complete());
    EXPECT_TRUE(std::ranges::is_sorted(reports, {}, &update_progress::fraction));
    EXPECT_THAT(reports.back(), testing::FieldsAre(testing::StartsWith("Media/"), 31, 31, 1.0));

    EXPECT_EQ(run(), update_result::nothing_installed);
    EXPECT_EQ(backend.downloads + backend.hashed, 0u);

    // Only the time of file 1 changes: it is hashed, found right and not fetched. File 2 keeps its
    // 10000 bytes, so it takes the hash to show the difference. File 3 has 12 bytes instead of
    // 15000 and is fetched without hashing. That makes two hashes and two downloads.
    fs::last_write_time(game / "Media/1/file", fs::file_time_type::clock::now() - std::chrono::hours(1));
    putFile(game / "Media/2/file", std::string(10000, '?'));
    fs::last_write_time(game / "Media/2/file", fs::file_time_type::clock::now() + std::chrono::hours(1));
    putFile(game / "Media/3/file", "another size");
    EXPECT_EQ(run(), update_result::files_installed);
    EXPECT_EQ(backend.hashed, 2u);
    EXPECT_EQ(backend.downloads, 2u);
    EXPECT_EQ(filesIn(game.path()), files);
}

TEST_F(Update, KeepsThePlayersSettingsModesAndSpellings) {
    putFile(game / "vantorel_kesra.ini", "mine");
    // Folder and file differ from the manifest in case only; the spelling and mode on disk stay,
    // and no second file appears beside it.
    putFile(game / "media/Private", "old");
    fs::permissions(game / "media/Private", fs::perms(0640));
    offer({{"vantorel_kesra.ini", "theirs"}, {"Media/private", "newer"}, {"program", "#!/bin/sh\n"}});

    EXPECT_EQ(run(), update_result::files_installed);
    EXPECT_THAT(filesIn(game.path()),
                ElementsAre(Pair("media/Private", "newer"), Pair("program", "#!/bin/sh\n"),
                            Pair("vantorel_kesra.ini", "mine")));
    EXPECT_EQ(fs::status(game / "media/Private").permissions(), fs::perms(0640));
    EXPECT_NE(fs::status(game / "program").permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST_F(Update, AnUnusableManifestTouchesNothing) {
    offer({{"file", "content"}});
    // Clears the forged answers after the run, so the next case starts from the genuine site. The
    // folder must stay empty, without even the updater's own records.
    const auto expect = [&](update_result result) {
        EXPECT_EQ(run(), result);
        EXPECT_TRUE(fs::is_empty(game.path()));
        backend.forged.clear();
    };
    http_response signature = backend.http_get(update.site + "/launcher/manifest.sig", 64, {});
    signature.body.at(40) ^= 1;
    backend.forged["/manifest.sig"] = signature;
    expect(update_result::bad_signature);
    backend.forged["/manifest"] = {200, "vantorel-manifest 1\n"};
    expect(update_result::bad_signature);
    backend.forged["/manifest.sig"] = {404};
    expect(update_result::unavailable);
    for (const int32_t status : {0, 500}) {
        backend.forged["/manifest"] = {status};
        expect(update_result::unavailable);
        EXPECT_EQ(backend.signatures, 0u) << status;
    }
    // A 404 means that the site offers no update, which unlike 0 or 500 is no failure.
    backend.forged["/manifest"] = {404};
    expect(update_result::nothing_installed);
    // Correctly signed, so it gets past the signature and fails on its header.
    forgeManifest("vantorel-manifest 2\n");
    expect(update_result::failed);
    update.public_key = os::SigningKey::generate().publicKey();
    expect(update_result::bad_signature);
    update.public_key.pop_back();
    expect(update_result::no_usable_key);
}

TEST_F(Update, AFileThatIsNotTheListedOneFailsAfterFourAttempts) {
    offer({{"file", "content"}});
    putFile(game / "file", "old");
    // Against the listed "content", the first text has the same length but another digest, the
    // second is one byte short, and the third begins with it but goes on.
    for (const char* served : {"CONTENT", "conten", "content and more"}) {
        // A completion mark from an earlier run has to go once an update fails.
        putFile(game / ".update_complete", "");
        putFile(site.folder / "file", served);
        EXPECT_EQ(run(), update_result::failed) << served;
        EXPECT_EQ(update.error, "Download of file failed.");
        EXPECT_EQ(backend.downloads, 4u);
        // Three pauses lie between the four attempts, each two seconds longer than the one before.
        EXPECT_EQ(backend.paused, 2u + 4 + 6);
        EXPECT_THAT(filesIn(game.path()), ElementsAre(Pair("file", "old")));
        EXPECT_FALSE(complete());
    }
}

TEST_F(Update, AListedFileThatDripsFailsOnceItsSpeedHasBeenJudged) {
    // At 300 bytes a second this 1 MiB would take 1048576 / 300, about 3495 seconds. With speed
    // judged over one second, all four attempts together end within 30.
    offer({{"Media/large.bin", std::string(1 << 20, 'l')}});
    const DrippingServer dripping;
    backend.redirected["/files/Media/large.bin"] = dripping.url();
    backend.speed_window = 1;
    const int64_t start = os::steadyMilliseconds();
    EXPECT_EQ(run(), update_result::failed);
    EXPECT_EQ(update.error, "Download of Media/large.bin failed.");
    EXPECT_EQ(backend.downloads, 4u);
    EXPECT_LT(os::steadyMilliseconds() - start, 30'000);
}

TEST_F(Update, ASignedPathCannotLeaveTheFolder) {
    // The updater works in a folder inside game, so an escaped file would land where filesIn sees
    // it. The forged answer below makes sure that it could be fetched.
    update.game_dir = game / "inner/";
    fs::create_directory(update.game_dir);
    backend.forged["escaped"] = {200, "x"};
    forgeManifest(format("vantorel-manifest 1\n%s 1 ../escaped\n", digestOf("x").c_str()));
    EXPECT_EQ(run(), update_result::nothing_installed);
    EXPECT_THAT(filesIn(game.path()), IsEmpty());
}

TEST_F(Update, SaysWhichFileItCannotWriteOrReplace) {
    offer({{"folder/file", "content"}});
    putFile(game / "folder", "in the way");
    EXPECT_EQ(run(), update_result::failed);
    EXPECT_EQ(update.error, "Cannot write folder/file.");

    fs::remove(game / "folder");
    // Now a folder bears the file's own name, so the download can be written but not moved into
    // place.
    fs::create_directories(game / "folder/file");
    EXPECT_EQ(run(), update_result::failed);
    EXPECT_EQ(update.error, "Cannot replace folder/file (is the game still running?).");
    EXPECT_THAT(filesIn(game.path()), IsEmpty());
}

TEST_F(Update, ANewLauncherComesAloneAndTheRestAfterIt) {
    putFile(game / "VantorelLauncher", "old");
    offer({{"data", "d"}, {"vantorellauncher", "newer"}});
    // The launcher is recognised whatever its case and installed first. The run ends there,
    // without data and without the completion mark, so the next run fetches the rest.
    EXPECT_EQ(run(), update_result::launcher_replaced);
    EXPECT_THAT(filesIn(game.path()),
                ElementsAre(Pair("VantorelLauncher", "newer"), Pair("VantorelLauncher.old", "old")));
    EXPECT_FALSE(complete());
    EXPECT_EQ(run(), update_result::files_installed);
    EXPECT_TRUE(complete());
}

TEST_F(Update, TheOldLauncherComesBackWhenTheNewOneCannotTakeItsName) {
    putFile(game / "launcher", "old");
    // Lets the old launcher be set aside, but fails the move of the new one and frees the name as
    // well, so the last check passes only if the old file was put back.
    const rename_function failing = [](const std::string& from, const std::string& to) {
        if (!from.ends_with(".new"))
            return os::renameFile(from, to);
        os::removeFile(to);  // As on a file system where setting a file aside takes its name away.
        return false;
    };
    EXPECT_EQ(install_launcher(game / "launcher", asBytes("new"), failing), install_result::cannot_replace);
    EXPECT_EQ(textOf(game / "launcher"), "old");
}

TEST_F(Update, BannersFollowTheListAndSurviveEveryFailure) {
    offer({{"Banners/new.png", "new"},
           {"Banners/same.png", "same"},
           {"Banners/spoilt.png", "listed"},
           {"Banners/a.gif", "gif"}});
    putFile(site.folder / "Banners/spoilt.png", "served");
    // gone.png is not listed and gets deleted, while kept.PNG, whose ending is in capitals, stays.
    // spoilt.png keeps its old content, because the served bytes do not match the listed digest.
    const Files before{{"gone.png", "1"}, {"kept.PNG", "2"}, {"same.png", "same"}, {"spoilt.png", "old"}};
    for (const auto& [name, content] : before)
        putFile(game / "Banners/" + name, content);

    // A list that could not be fetched must not be taken for an empty one, or the banners would be
    // deleted.
    backend.forged["/list"] = {0};
    EXPECT_EQ(sync_banners(backend, update.site, update.game_dir), 0);
    EXPECT_EQ(filesIn(game / "Banners"), before);

    backend.forged.clear();
    EXPECT_EQ(sync_banners(backend, update.site, update.game_dir), 1);
    EXPECT_THAT(filesIn(game / "Banners"), ElementsAre(Pair("kept.PNG", "2"), Pair("new.png", "new"),
                                                       Pair("same.png", "same"), Pair("spoilt.png", "old")));

    // Both digests fit the served body, so it is the names that keep these files out: one leads
    // through folders, the other starts with a dot.
    backend.forged = {{"/list", {200, digestOf("x") + " a/../../x.png\n" + digestOf("x") + " .x.png\n"}},
                      {"x.png", {200, "x"}}};
    EXPECT_EQ(sync_banners(backend, update.site, update.game_dir), 0);
}

TEST_F(Update, TheServiceOffersNothingPrivate) {
    offer({{"launcher.ini", "Password=1"}, {"game.log", "l"}, {"public", "p"}});
    // %2e%2e decodes to two dots, so a parent folder must be refused in its encoded form too.
    for (const char* path : {"launcher.ini", "game.log", "%2e%2e/public"})
        EXPECT_EQ(backend.http_get(update.site + "/launcher/files/" + path, 100, {}).status, 404) << path;
    run();
    EXPECT_THAT(filesIn(game.path()), ElementsAre(Pair("public", "p")));
}

}  // namespace
}  // namespace vantorel::launcher::core
