#pragma once

/// What the game and the programs that start it have in common.
namespace vantorel {

inline constexpr const char* settingsFileName = "vantorel_kesra.ini";
/// [Keys] launch: what the launcher passes to show that it started the game.
inline constexpr const char* defaultLaunchKey = "7305918";
/// Stands in the password's place on the game's command line, followed by the channel that hands the
/// password over (`os::startProgramWithSecret`).
inline constexpr const char* handedPasswordPrefix = "--password-handle=";

}  // namespace vantorel
