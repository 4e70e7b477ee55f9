#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantorel::os {

/// Appends an argument to a command line, quoted so that a C runtime's start-up reads it back as it stands:
/// blanks and quotes go inside quotes, and a backslash is doubled only where a quote follows it.
template <class Char>
void appendArgument(std::basic_string<Char>& line, std::basic_string_view<Char> argument) {
    constexpr Char blanks[] = {' ', '\t', '\n', '\v', '"', 0};
    if (!line.empty())
        line += Char(' ');
    if (!argument.empty() && argument.find_first_of(blanks) == argument.npos) {
        line += argument;
        return;
    }
    line += Char('"');
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        for (; i < argument.size() && argument[i] == Char('\\'); ++i)
            ++backslashes;
        if (i == argument.size()) {
            line.append(backslashes * 2, Char('\\'));
            break;
        }
        line.append(argument[i] == Char('"') ? backslashes * 2 + 1 : backslashes, Char('\\'));
        line += argument[i];
    }
    line += Char('"');
}

/// The arguments of a command line as a C runtime's start-up splits it: blanks outside quotes part them,
/// quotes group, a backslash escapes a quote, and two quotes inside quotes stand for one.
std::vector<std::string> splitArguments(std::string_view line);

}  // namespace vantorel::os
