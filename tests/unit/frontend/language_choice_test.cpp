// The language a run takes: the player's choice, or for auto the host's locale or browser.
#include "frontend/common/language_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/common/options.h"

namespace {

TEST(LanguageChoice, AutoFollowsTheTagOfTheHost) {
    // The language code must be the whole tag or be followed by an underscore, hyphen or dot: jam
    // starts with ja too, yet gives English.
    const std::pair<const char*, Language> tags[] = {
        {"ja", Language::JA},
        {"ja_JP.UTF-8", Language::JA},
        {"ja-JP", Language::JA},
        {"ja_JP.eucJP", Language::JA},
        {"ja.SJIS", Language::JA},
        {"en_US.UTF-8", Language::EN},
        {"C", Language::EN},
        {"", Language::EN},
        {"jam", Language::EN},
        {"eo", Language::EN},  // Esperanto, which the game does not speak
    };
    for (const auto& [tag, language] : tags) {
        EXPECT_EQ(language_of_tag(tag), language) << tag;
        EXPECT_EQ(language_pick("auto", tag), language) << tag;
        // An empty choice acts as auto, while the two explicit choices below override every tag,
        // including those of the other language.
        EXPECT_EQ(language_pick("", tag), language) << tag;
        EXPECT_EQ(language_pick("ja", tag), Language::JA) << tag;
        EXPECT_EQ(language_pick("en", tag), Language::EN) << tag;
    }
}

TEST(LanguageChoice, TheLocaleVariablesCountInTheirOrder) {
    // Set but empty, LC_ALL must count as absent, so the answer falls through to LC_MESSAGES; once
    // it has a value it wins over both others.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_EQ(host_locale_tag(), "ja_JP.UTF-8");
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(host_locale_tag(), "en_US.UTF-8");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    // LANG is asked last and answers only now that the other two are gone.
    EXPECT_EQ(host_locale_tag(), "en_GB.UTF-8");
    unsetenv("LANG");
    // With none of the three set the tag is empty, which the table in the test above maps to
    // English.
    EXPECT_EQ(host_locale_tag(), "");
}

TEST(LanguageChoice, TheCommandLineTakesAutoJaOrEn) {
    for (const char* good : {"auto", "ja", "en"}) {
        const char* args[] = {"vorn", "--headless", "--lang", good};
        Options o;
        std::string error;
        EXPECT_TRUE(parse_options(4, args, o, error)) << good << ": " << error;
        // Parsing keeps the word as given, so auto is still auto here and not yet a language.
        EXPECT_EQ(o.language, good);
    }
    const char* args[] = {"vorn", "--lang", "fr"};
    Options o;
    std::string error;
    EXPECT_FALSE(parse_options(3, args, o, error));
    EXPECT_EQ(error, "bad value 'fr' for --lang (expected auto, ja or en)");
}

}  // namespace
