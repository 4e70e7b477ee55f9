/*
 * Checks the settings that a login writes and the import of legacy settings files, using temporary
 * folders. A login is split in two: game choices and server switches go to vantorel_kesra.ini,
 * user and password to launcher.ini. The fixture points XDG_CONFIG_HOME to a second temporary
 * folder, because the key without which a remembered password does not open is kept there.
 */
#include "launcher/settings.h"
#include "os/process.h"
#include "support/web.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace vantorel::launcher {
namespace {

namespace fs = std::filesystem;
using test::filesIn, test::putFile, test::textOf;
using testing::ElementsAre, testing::HasSubstr, testing::Pair;

struct Settings : testing::Test {
    Settings() { os::setEnvironment("XDG_CONFIG_HOME", home.path()); }

    test::TemporaryFolder game, home;
    const std::string game_dir = game / "", settings = game / "vantorel_kesra.ini";
};

TEST_F(Settings, OddValuesAreBroughtIntoRange) {
    EXPECT_EQ(read_site(game_dir), default_site);
    for (const auto& [value, site] : {std::pair{"http://a///", "http://a"}, {"///", ""}}) {
        putFile(game / "launcher.ini", std::string("[Launcher]\nSite=") + value);
        EXPECT_EQ(read_site(game_dir), site);
    }
    // The file counts languages from 1 and the program from 0, so 2 gives 1. 9 is held at 3, and
    // the smallest 32-bit number must give 0 although taking 1 from it would overflow.
    for (const auto& [value, language] : {std::pair{"-2147483648", 0}, {"0", 0}, {"2", 1}, {"9", 3}}) {
        putFile(settings, std::string("[Option]\nLanguage=") + value);
        EXPECT_EQ(read_choices(game_dir).language, language) << value;
    }
}

TEST_F(Settings, ALoginRewritesItsOwnKeysAndNoOthers) {
    // The Server section is replaced as a whole, so stale goes, while the comment and Sound stay.
    // Without remember, the password is not written.
    putFile(settings, "; mine\n[Server]\nstale=1\n[Option]\nSound=3\n");
    save_login(game_dir,
               {.language = 2, .keyboard_type = 1, .full_screen = true, .user = "ann", .password = "secret"},
               {{"beta", "1"}});
    EXPECT_EQ(textOf(settings),
              "; mine\r\n[Option]\r\nSound=3\r\nLanguage=3\r\nKeyBoardType=1\r\nFullScreen=1\r\n"
              "\r\n[Server]\r\nbeta=1\r\n");
    EXPECT_EQ(textOf(game / "launcher.ini"), "[Launcher]\r\nUser=ann\r\nRemember=0\r\nPassword=\r\n");
}

TEST_F(Settings, ALongValueIsCutBetweenCharactersAfter1023Units) {
    // The limit counts UTF-16 units: 1020 letters, one unit for the accented letter and two for
    // the emoji make 1023, so only xyz is cut. After 1022 letters the emoji would reach unit 1024
    // and is dropped whole.
    const std::string a1020(1020, 'a'), a1022(1022, 'a');
    for (const auto& [value, user] : {std::pair{a1020 + "\u00e9\U0001F600xyz", a1020 + "\u00e9\U0001F600"},
                                      {a1022 + "\U0001F600", a1022}}) {
        putFile(game / "launcher.ini", "[Launcher]\nUser=" + value + "\n");
        EXPECT_EQ(read_choices(game_dir).user, user);
    }
}

TEST_F(Settings, ALoginLeavesAFileThatCannotBeReadAlone) {
    // Reading through this link fails. The login must then leave launcher.ini alone instead of
    // starting a new one, and still write the game settings.
    fs::create_symlink("/proc/self/mem", game / "launcher.ini");
    save_login(game_dir, {.language = 1, .user = "ann"}, {{"beta", "1"}});
    EXPECT_TRUE(fs::is_symlink(game / "launcher.ini"));
    EXPECT_EQ(textOf(settings),
              "[Option]\r\nLanguage=2\r\nKeyBoardType=0\r\nFullScreen=0\r\n\r\n[Server]\r\nbeta=1\r\n");
}

TEST_F(Settings, ARememberedPasswordOpensOnlyWholeAndForItsUser) {
    save_login(game_dir, {.remember = true, .user = "ann", .password = "s\u00e9cret"}, {});
    const std::string saved = textOf(game / "launcher.ini");
    // 63726574 is "cret" in hexadecimal, so a password merely spelled out in hex is caught too.
    EXPECT_THAT(saved, testing::Not(testing::AnyOf(HasSubstr("cret"), HasSubstr("63726574"))));
    EXPECT_EQ(read_choices(game_dir).password, "s\u00e9cret");
    EXPECT_EQ(fs::status(home / "vantorel-kesra/secret.key").permissions(), fs::perms(0600));

    std::string damaged = saved;
    // "Password=" has 9 characters, so this is the 28th character of the stored value. One changed
    // digit must void the whole password, not just a part of it.
    char& digit = damaged[damaged.find("Password=") + 36];
    digit = digit == '0' ? '1' : '0';
    putFile(game / "launcher.ini", damaged);
    EXPECT_EQ(read_choices(game_dir).password, "");

    // Another configuration folder means another key, so the line saved for ann no longer opens.
    os::setEnvironment("XDG_CONFIG_HOME", home / "another");
    save_login(game_dir, {.remember = true, .user = "bob", .password = "his own"}, {});
    putFile(game / "launcher.ini", saved);
    EXPECT_EQ(read_choices(game_dir).password, "");
}

TEST_F(Settings, LegacySettingsFillOnlyTheGaps) {
    putFile(settings, "\xef\xbb\xbf [ option ] \r\nLanguage=3\r\n\r\n\r\n");
    // The first FullScreen wins and loses its quotes. It goes after the last key of its section,
    // before the blank lines, and the section is found in spite of its spaces and case.
    putFile(game / "OPTION.INI", "[Option]\nLanguage=2\n#Old=1\nFullScreen = '1'\nFullScreen=0\n");
    putFile(game / "CliConfg.Inp", "[SERVER]\nSESSIONIP=\nMESSENGER_PORT=9\n");
    import_legacy_settings(game_dir);
    EXPECT_THAT(
        filesIn(game.path()),
        ElementsAre(Pair("vantorel_kesra.ini", " [ option ] \r\nLanguage=3\r\nFullScreen=1\r\n\r\n\r\n"
                                               "[Connection]\r\nsession_ip=\r\nmessenger_port=9\r\n")));
}

TEST_F(Settings, AMissingGameSettingsFileIsMadeFromTheLegacyOnes) {
    fs::create_directory(game / "option.ini");  // A folder is no match.
    // The keys are not written in the order of the legacy file: session_ip comes out first.
    putFile(game / "CLICONFG.INP", "[server]\nSESSIONPORT=23111\nSESSIONIP=10.0.0.1\n");
    import_legacy_settings(game_dir);
    EXPECT_EQ(textOf(settings), "[Connection]\r\nsession_ip=10.0.0.1\r\nsession_port=23111\r\n");
    EXPECT_TRUE(fs::is_directory(game / "option.ini"));
    EXPECT_FALSE(fs::exists(game / "CLICONFG.INP"));

    fs::remove(game / "option.ini");
    fs::remove(settings);
    putFile(game / "Option.ini", "[Option]\nLanguage=2\nLanguage=4\n");
    putFile(game / "cliconfg.inp", "[SERVER]\nMESSENGER_IP=10.0.0.2\n");
    import_legacy_settings(game_dir);
    EXPECT_EQ(textOf(settings), "[Option]\r\nLanguage=2\r\n\r\n[Connection]\r\nmessenger_ip=10.0.0.2\r\n");
}

TEST_F(Settings, AFileThatCannotBeReadStopsTheImport) {
    // Its start is never mapped, so not even the superuser can read it.
    const fs::path unreadable = "/proc/self/mem";
    for (const std::string name : {"vantorel_kesra.ini", "cliconfg.inp"}) {
        putFile(game / "option.ini", "[Option]\nLanguage=2\n");
        // Whether the target or the second legacy file is unreadable, option.ini must survive,
        // since its value has not been taken over.
        fs::create_symlink(unreadable, game / name);
        import_legacy_settings(game_dir);
        EXPECT_TRUE(fs::is_symlink(game / name));
        fs::remove(game / name);
        EXPECT_THAT(filesIn(game.path()), ElementsAre(Pair("option.ini", testing::_))) << name;
    }
}

}  // namespace
}  // namespace vantorel::launcher
