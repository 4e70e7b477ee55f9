#include "os/command_line.h"

#include <gtest/gtest.h>

namespace vantorel::os {
namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLine, SplitsAsTheCRuntimeDoes) {
    const struct {
        const char* line;
        Arguments arguments;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a  b\tc", {"a", "b", "c"}},
        {R"("a b" c)", {"a b", "c"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"("")", {""}},
        {R"(a\b\\c)", {R"(a\b\\c)"}},
        {R"(a\"b)", {R"(a"b)"}},
        {R"(a\\"b c")", {R"(a\b c)"}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"("a""b" c)", {R"(a"b)", "c"}},
        {R"("open to the end)", {"open to the end"}},
        {R"(trailing\)", {R"(trailing\)"}},
    };
    for (const auto& [line, arguments] : cases)
        EXPECT_EQ(splitArguments(line), arguments) << line;
}

TEST(CommandLine, AnArgumentQuotedIsReadBackAsItStands) {
    const Arguments arguments = {
        "plain",           "",          "two words",          R"(q"uote)", R"(ends\)",
        R"(back\\"slash)", "tab\there", R"(\\server\share\)", "\"",        "\\"};
    std::string line;
    for (const std::string& argument : arguments)
        appendArgument<char>(line, argument);
    EXPECT_EQ(splitArguments(line), arguments) << line;
}

}  // namespace
}  // namespace vantorel::os
