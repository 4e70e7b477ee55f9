/*
 * Splits a command line in one pass: the outer loop skips blanks and starts an argument, and the
 * inner one takes a run of backslashes together with the character after it.
 */
#include "os/command_line.h"

namespace vantorel::os {

std::vector<std::string> splitArguments(std::string_view line) {
    std::vector<std::string> arguments;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t at = 0;
    for (;;) {
        while (at < line.size() && blank(line[at]))
            ++at;
        if (at == line.size())
            return arguments;
        // Added before any of its characters is read, so `""` still yields an empty argument.
        std::string& argument = arguments.emplace_back();
        bool quoted = false;
        while (at < line.size() && (quoted || !blank(line[at]))) {
            size_t backslashes = 0;
            for (; at < line.size() && line[at] == '\\'; ++at)
                ++backslashes;
            if (at == line.size() || line[at] != '"') {
                argument.append(backslashes, '\\');
                if (at < line.size() && (quoted || !blank(line[at])))
                    argument += line[at++];
                continue;
            }
            // Three backslashes before a quote give one backslash and a literal quote; two give
            // one backslash and leave the quote its grouping role.
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1)
                argument += '"';
            else if (quoted && at + 1 < line.size() && line[at + 1] == '"')
                argument += line[++at];
            else
                quoted = !quoted;
            ++at;
        }
    }
}

}  // namespace vantorel::os
