// The host's messages: every one has its English and its German text, and
// both leave a place for each detail the caller gives.
#include <gtest/gtest.h>

#include <string>

#include "common/host_texts.h"

namespace {

using frontends::HostText;
using frontends::Language;

int places(const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + 2)) ++n;
    return n;
}

TEST(HostTexts, EachMessageHasBothLanguagesWithTheSamePlacesForItsDetails) {
    for (int i = 0; i < static_cast<int>(HostText::end_of_texts); ++i) {
        const auto text = static_cast<HostText>(i);
        const std::string english = frontends::host_text(Language::english, text);
        const std::string german = frontends::host_text(Language::german, text);
        EXPECT_FALSE(english.empty()) << "message " << i;
        EXPECT_FALSE(german.empty()) << "message " << i;
        EXPECT_NE(english, german) << "message " << i;
        EXPECT_EQ(places(english), places(german)) << english << "\n" << german;
    }
}

// Details go in in turn, and one that holds "{}" itself is not filled in.
TEST(HostTexts, DetailsFillThePlacesInTurn) {
    struct Case {
        Language language;
        int n;
        std::string said;
    };
    const Case cases[] = {
        {Language::english, 1, "\"m {}\" does not fit: the menu bar has 1 menu"},
        {Language::english, 2, "\"m {}\" does not fit: the menu bar has 2 menus"},
        {Language::german, 1, "\"m {}\" passt nicht: die Men\u00fcleiste hat 1 Men\u00fc"},
        {Language::german, 0, "\"m {}\" passt nicht: die Men\u00fcleiste hat 0 Men\u00fcs"},
    };
    for (const Case& c : cases) {
        const std::string menus = frontends::host_count(c.language, c.n, HostText::one_menu, HostText::menus);
        EXPECT_EQ(frontends::host_text(c.language, HostText::does_not_fit,
                                       {"\"m {}\"", frontends::host_text(c.language, HostText::menu_bar_has, {menus})}),
                  c.said);
    }
}

}  // namespace
