/*
 * Checks placeholder filling with ready-made strings and with mixed argument types.
 */
#include <gtest/gtest.h>

#include "engine/i18n/TextFormat.h"

namespace eng {
namespace {

TEST(TextFormat, ReplacesNumberedPlaceholders) {
    struct Case {
        const char* pattern;
        std::vector<std::string> arguments;
        const char* expected;
    };
    // A number without an argument stays as written, as do names and unclosed braces. Doubled
    // braces turn into single ones and are not filled. "{10}" takes both digits and picks the
    // eleventh argument, not "{1}" followed by a zero.
    const Case cases[] = {
        {"Level {0}", {"12"}, "Level 12"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}\n{0}:{1}:{2}", {"05", "07", "09"}, "05\n05:07:09"},
        {"missing {3} stays", {"a"}, "missing {3} stays"},
        {"{{0}} is literal", {"x"}, "{0} is literal"},
        {"no placeholders", {"x"}, "no placeholders"},
        {"{name} is not a placeholder", {"x"}, "{name} is not a placeholder"},
        {"unclosed {0", {"x"}, "unclosed {0"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"<size=25><color=#63231B>{0}", {"7"}, "<size=25><color=#63231B>7"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPlaceholders(c.pattern, c.arguments), c.expected) << c.pattern;
    }
}

TEST(TextFormat, FormatsAnyPrintableArgument) {
    EXPECT_EQ(FormatPlaceholdersWith("{0}/{1} {2}", 3, 275, "levels"), "3/275 levels");
    // Shortest form, not the "1.500000" that std::to_string gives.
    EXPECT_EQ(FormatPlaceholdersWith("{0}", 1.5), "1.5");
}

}  // namespace
}  // namespace eng
