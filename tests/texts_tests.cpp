// Every text of every table in both languages: each language has it, the
// two editions have the same structure (menus and their entries, the
// information page's rows and its blank rows), and each text fits its box on
// the narrowest screen, the 320 pixels of CGA, where a box has 40 columns.
// The tables' texts are taken apart member by member with structured
// bindings, so a text added to a table without being checked here does not
// compile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hollow/texts.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "programs/kehrwelt/demonstrations.h"
#include "programs/kehrwelt/texts.h"
#include "programs/sonnbahn/texts.h"
#include "shell/menu.h"
#include "shell/program.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "solar/texts.h"

namespace {

using platform::Language;

constexpr Language languages[] = {Language::german, Language::english};
const char* name_of(Language l) { return l == Language::german ? "German" : "English"; }

// Characters as the screen shows them: UTF-8 decoded, hot-key marks left out.
int shown_length(const std::string& text) {
    int n = 0;
    for (const char32_t c : platform::decode_utf8(text)) n += c != U'_';
    return n;
}

std::vector<std::string> split_at_bars(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1) {
        parts.push_back(text.substr(from, bar - from));
    }
    parts.push_back(text.substr(from));
    return parts;
}

// The 320-pixel screen, where every box is narrowest.
platform::Machine narrow_screen(Language language) {
    platform::Machine m{platform::Adapter::cga};
    platform::set_video_mode(m, platform::mode_cga_320);
    m.language = language;
    return m;
}
constexpr int narrow_columns = 40;
// A pop-up's frame and margins take 10 pixels of its width.
constexpr int popup_columns = narrow_columns - 2;
// The picture windows of the narrow screen are 154 pixels wide, those of
// the wide screens 308.
constexpr int narrow_picture_columns = 19;
constexpr int wide_picture_columns = 38;

// A text of a kind, named for the messages.
struct Text {
    std::string name;
    const char* text;
};

// An alert box breaks a line too long for it at a blank: the text fits when
// no word is longer than a line and no line needs more than two.
void expect_alert_fits(Language language, const Text& t, int appended = 0) {
    const platform::Machine m = narrow_screen(language);
    const int room = static_cast<int>(platform::alert_line_room(m, 1));
    for (const std::string& line : split_at_bars(t.text)) {
        EXPECT_LE(shown_length(line) + appended, 2 * room) << name_of(language) << " " << t.name << ": " << line;
        std::size_t from = 0;
        while (from < line.size()) {
            const std::size_t blank = line.find(' ', from);
            const std::string word = line.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
            EXPECT_LE(shown_length(word), room) << name_of(language) << " " << t.name << ": " << word;
            if (blank == std::string::npos) break;
            from = blank + 1;
        }
    }
}

void expect_popup_fits(Language language, const Text& t) {
    for (const std::string& item : split_at_bars(t.text)) {
        EXPECT_LE(shown_length(item), popup_columns) << name_of(language) << " " << t.name << ": " << item;
    }
}

void expect_given(Language language, const Text& t) {
    ASSERT_NE(t.text, nullptr) << name_of(language) << " lacks " << t.name;
    EXPECT_NE(std::string(t.text).find_first_not_of(' '), std::string::npos)
        << name_of(language) << " " << t.name << " is blank";
}

// --- the shell's table ---

TEST(Texts, TheShellsTextsAreInBothLanguagesAndFitTheNarrowScreen) {
    for (const Language language : languages) {
        const shell::Texts& t = language == Language::german ? shell::german_texts : shell::english_texts;
        EXPECT_EQ(&shell::texts(narrow_screen(language)), &t) << "the machine's language chooses the table";
        const auto& [desk, continue_wide, continue_narrow, buttons, author_heading, author_box_heading,
                     resolution_popup, monitor_popup, colour_mode_popup, body_labels, hardcopy] = t;
        const auto& [ok, yes_no, yes_no_mixed] = buttons;
        const auto& [printer_popup, mode_title, cancel, inversion_popup, printer_failed, saved_as] = hardcopy;
        for (const Text& x : std::vector<Text>{{"desk title", desk.title.wide},
                                               {"continue (wide)", continue_wide},
                                               {"continue (narrow)", continue_narrow},
                                               {"author heading", author_heading},
                                               {"mode title", mode_title},
                                               {"cancel", cancel}}) {
            expect_given(language, x);
        }
        EXPECT_EQ(desk.entries.size(), 4u) << name_of(language) << ": Quit, the separator, Info, Author";
        // "Continue" on the page's text grid: from column 19 of a wide
        // picture window, from column 2 of a narrow one.
        EXPECT_LE(18 + shown_length(continue_wide), wide_picture_columns) << name_of(language);
        EXPECT_LE(1 + shown_length(continue_narrow), narrow_picture_columns) << name_of(language);
        // The address beside the title page's heading starts at column 55 of 80.
        EXPECT_LE(54 + shown_length(author_heading), 80) << name_of(language);
        for (const Text& x : std::vector<Text>{{"author box heading", author_box_heading},
                                               {"printer failed", printer_failed},
                                               {"saved as", saved_as},
                                               {"buttons OK", ok},
                                               {"buttons yes/no", yes_no},
                                               {"buttons yes/no (mixed)", yes_no_mixed}}) {
            expect_given(language, x);
            expect_alert_fits(language, x);
        }
        EXPECT_EQ(split_at_bars(yes_no).size(), 2u) << name_of(language);
        EXPECT_EQ(split_at_bars(yes_no_mixed).size(), 2u) << name_of(language);
        for (const Text& x : std::vector<Text>{{"resolution", resolution_popup},
                                               {"monitor", monitor_popup},
                                               {"colour mode", colour_mode_popup},
                                               {"printer", printer_popup},
                                               {"inversion", inversion_popup}}) {
            expect_given(language, x);
            expect_popup_fits(language, x);
        }
        for (const char* label : body_labels) {
            ASSERT_NE(label, nullptr) << name_of(language);
            EXPECT_EQ(shown_length(label), 2) << name_of(language) << ": a symbol holds two letters, not " << label;
        }
    }
    // The pop-ups offer the same choices in the same order in both languages.
    for (auto popup : {&shell::Texts::resolution_popup, &shell::Texts::monitor_popup,
                       &shell::Texts::colour_mode_popup}) {
        EXPECT_EQ(split_at_bars(shell::german_texts.*popup).size(), split_at_bars(shell::english_texts.*popup).size());
    }
    EXPECT_EQ(split_at_bars(shell::german_texts.hardcopy.printer_popup).size(),
              split_at_bars(shell::english_texts.hardcopy.printer_popup).size());
    EXPECT_EQ(split_at_bars(shell::german_texts.hardcopy.inversion_popup).size(),
              split_at_bars(shell::english_texts.hardcopy.inversion_popup).size());
}

// --- kehrwelt's pictures and demonstrations ---

TEST(Texts, KehrweltsPromptsAndLabelsAreInBothLanguagesAndFitTheNarrowScreen) {
    for (const Language language : languages) {
        const hollow::Texts& t = language == Language::german ? hollow::german_texts : hollow::english_texts;
        EXPECT_EQ(&hollow::texts(narrow_screen(language)), &t);
        const auto& [hollow_title, hollow_earth, normal_title, normal_earth, equator, clear_question, choose_system,
                     faster_hint, not_for_hollow_alone, calculation_done, in_rock, line_start, line_in_rock,
                     line_direction, tunnel_start, tunnel_outside, tunnel_direction, bundle_start, place_light,
                     place_observer, observer_in_rock, place_sail, sail_in_rock, place_satellite, rays_next,
                     new_position, start_satellite, with_gravity] = t;
        // Each label lies inside its picture on the wide screens; the
        // English ones on the narrow screen too. (The German edition keeps
        // the narrow screen's layout of the wide ones, where the Normalwelt's
        // title and word lie beyond their picture.)
        const std::vector<std::pair<const char*, hollow::PictureLabel>> labels = {
            {"hollow title", hollow_title},
            {"hollow earth", hollow_earth},
            {"normal title", normal_title},
            {"normal earth", normal_earth}};
        for (const auto& [name, label] : labels) {
            expect_given(language, {name, label.text});
            EXPECT_LE(label.column - 1 + shown_length(label.text), wide_picture_columns) << name_of(language) << " " << name;
            if (language == Language::english) {
                EXPECT_LE(label.narrow_column - 1 + shown_length(label.text), narrow_picture_columns) << name;
            }
        }
        expect_given(language, {"equator", equator});
        const std::vector<Text> alerts = {
            {"clear question", clear_question}, {"choose system", choose_system},
            {"faster hint", faster_hint},       {"not for the Hohlwelt alone", not_for_hollow_alone},
            {"calculation done", calculation_done}, {"in the rock", in_rock},
            {"line start", line_start},         {"line in the rock", line_in_rock},
            {"line direction", line_direction}, {"tunnel start", tunnel_start},
            {"tunnel outside", tunnel_outside}, {"tunnel direction", tunnel_direction},
            {"rays next", rays_next},           {"new position", new_position},
            {"start satellite", start_satellite}, {"with gravity", with_gravity}};
        for (const Text& x : alerts) {
            expect_given(language, x);
            expect_alert_fits(language, x);
        }
        // These end in "System " and get the system's number.
        const std::vector<Text> numbered = {
            {"bundle start", bundle_start},     {"place light", place_light},
            {"place observer", place_observer}, {"observer in the rock", observer_in_rock},
            {"place sail", place_sail},         {"sail in the rock", sail_in_rock},
            {"place satellite", place_satellite}};
        for (const Text& x : numbered) {
            expect_given(language, x);
            expect_alert_fits(language, x, 1);
            EXPECT_EQ(std::string(x.text).back(), ' ') << name_of(language) << " " << x.name << " ends before its number";
        }
    }
}

TEST(Texts, TheTimeStepBoxHoldsItsPromptInBothLanguages) {
    for (const Language language : languages) {
        const solar::Texts& t = language == Language::german ? solar::german_texts : solar::english_texts;
        EXPECT_EQ(&solar::texts(narrow_screen(language)), &t);
        const auto& [time_step_prompt] = t;
        expect_given(language, {"time step", time_step_prompt});
        // The box over the left picture is 304 pixels wide on the narrow
        // screen; the prompt, four spaces and a default of up to ten digits.
        EXPECT_LE(shown_length(time_step_prompt) + 4 + 10, 304 / 8) << name_of(language);
    }
}

// --- the programs' menus, information pages and title pages ---

struct ProgramCase {
    const char* name;
    const shell::ProgramTexts& german;
    const shell::ProgramTexts& english;
    const shell::ProgramTexts& (*texts)(Language);
};

const ProgramCase programs[] = {
    {"kehrwelt", kehrwelt::german_texts, kehrwelt::english_texts, kehrwelt::texts},
    {"sonnbahn", sonnbahn::german_texts, sonnbahn::english_texts, sonnbahn::texts},
};

TEST(Texts, BothEditionsOfAProgramHaveTheSameMenusAndPageRows) {
    for (const ProgramCase& p : programs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(&p.texts(Language::german), &p.german);
        EXPECT_EQ(&p.texts(Language::english), &p.english);
        const auto& [menus_de, info_de, title_de] = p.german;
        const auto& [menus_en, info_en, title_en] = p.english;
        ASSERT_EQ(menus_de.size(), menus_en.size());
        for (std::size_t k = 0; k < menus_de.size(); ++k) {
            EXPECT_EQ(menus_de[k].entries.size(), menus_en[k].entries.size()) << "menu " << k + 2;
            // A narrow form where the German edition has one, so the bar's
            // widths are kept.
            EXPECT_EQ(menus_de[k].title.narrow == nullptr, menus_en[k].title.narrow == nullptr) << "menu " << k + 2;
        }
        // The page's rows: the same number, blank in the same places, so
        // every screen's choice of rows holds in both.
        ASSERT_EQ(info_de.size(), info_en.size());
        for (std::size_t n = 0; n < info_de.size(); ++n) {
            const bool blank_de = std::string(info_de[n]).find_first_not_of(' ') == std::string::npos;
            const bool blank_en = std::string(info_en[n]).find_first_not_of(' ') == std::string::npos;
            EXPECT_EQ(blank_de, blank_en) << "text " << n + 1;
            EXPECT_EQ(std::string(info_de[n]).empty(), std::string(info_en[n]).empty()) << "text " << n + 1;
        }
        EXPECT_EQ(title_de.lines.size(), title_en.lines.size());
        EXPECT_EQ(title_de.credit == nullptr, title_en.credit == nullptr);
    }
    // FUNKTION has one entry a demonstration, in both languages.
    EXPECT_EQ(kehrwelt::english_texts.menus[1].entries.size(), kehrwelt::demonstrations().size());
    EXPECT_EQ(kehrwelt::german_texts.menus[1].entries.size(), kehrwelt::demonstrations().size());
}

TEST(Texts, EachProgramsPagesFitTheNarrowScreenInBothLanguages) {
    for (const ProgramCase& p : programs) {
        for (const Language language : languages) {
            SCOPED_TRACE(std::string(p.name) + " " + name_of(language));
            const shell::ProgramTexts& t = p.texts(language);
            // The information page is printed across both pictures, 37
            // columns of text.
            for (std::size_t n = 0; n < t.info_lines.size(); ++n) {
                ASSERT_NE(t.info_lines[n], nullptr) << "text " << n + 1;
                EXPECT_LE(shown_length(t.info_lines[n]), 37) << "text " << n + 1 << ": " << t.info_lines[n];
            }
            // The title in the left half's box (x up to 319), the address in
            // the right half's text columns 52 to 80.
            for (const shell::TitleLine& line : t.title.lines) {
                expect_given(language, {"title line", line.text});
                EXPECT_LE(t.title.x + 8 * shown_length(line.text), 319) << line.text;
            }
            expect_given(language, {"author line", t.title.author_line});
            for (const char* line : t.title.address) {
                expect_given(language, {"address", line});
                EXPECT_LE(51 + shown_length(line), 80) << line;
                expect_alert_fits(language, {"author box", line}, 2);
            }
            if (t.title.credit != nullptr) {
                EXPECT_LE(51 + shown_length(t.title.credit), 80) << t.title.credit;
            }
            for (const shell::MenuTexts& menu : t.menus) {
                expect_given(language, {"menu title", menu.title.wide});
                for (const shell::MenuText& entry : menu.entries) expect_given(language, {"menu entry", entry.wide});
            }
        }
    }
}

// The bar as the machine lays it out on the narrow screen: every title on
// the bar and every drop-down on the screen, in both languages.
TEST(Texts, EachProgramsBarFitsTheNarrowScreenInBothLanguages) {
    for (const ProgramCase& p : programs) {
        for (const Language language : languages) {
            SCOPED_TRACE(std::string(p.name) + " " + name_of(language));
            platform::Machine m = narrow_screen(language);
            shell::State s;
            s.display.screen_type = shell::ScreenType::cga_320;
            shell::setup_scaling(m, s);
            shell::Program program{};
            program.texts = p.texts;
            shell::build_menu(m, s, program);
            const int menus = 1 + static_cast<int>(p.texts(language).menus.size());
            for (int menu = 1; menu <= menus; ++menu) {
                const platform::Rect title = platform::menu_title_rect(m, menu);
                ASSERT_GT(title.w, 0) << "menu " << menu;
                EXPECT_LE(title.x + title.w, 320) << "menu " << menu;
                for (int entry = 1; platform::menu_entry_rect(m, menu, entry).w > 0; ++entry) {
                    const platform::Rect r = platform::menu_entry_rect(m, menu, entry);
                    EXPECT_GE(r.x, 0) << "menu " << menu << " entry " << entry;
                    EXPECT_LE(r.x + r.w, 320) << "menu " << menu << " entry " << entry;
                }
            }
        }
    }
}

}  // namespace
