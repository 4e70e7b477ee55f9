// Leap, the file of the remembered login.
#pragma once

#include <string>
#include <string_view>

namespace vantorel::larkmoor {

inline constexpr size_t longestCredential = 127;

struct Credentials {
    std::string user;
    std::string password;

    bool operator==(const Credentials&) const = default;
};

/// Applied twice, it gives the text back. It hides nothing from whoever can read the file, so it keeps only
/// the user name; the password field stays empty and the password follows it, sealed for the current user.
std::string ScrambleLeapField(std::string_view text);

/// What the file lacks, or what another user sealed, is empty. A password in the clear, as older versions
/// wrote it, is read once and sealed.
Credentials ReadLeap(const std::string& gameFolder);
/// Only the player can read the file. Nothing is written without a user name, and no password that
/// cannot be sealed.
bool WriteLeap(const std::string& gameFolder, const Credentials& credentials);

}  // namespace vantorel::larkmoor
