// The adapter table against the places that name adapters outside the
// program: the page's screen menu and the site's index, which link to the
// pages with an adapter in the query.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/adapter.h"

namespace {

// A file that cannot be opened gives an empty string, not an error. The menu test then stops at
// its failed search for the select element, the index test at its check for empty text.
std::string read_source(const std::string& path) {
    std::ifstream in(std::string(WELTBILDER_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using Offer = std::pair<std::string, std::string>;  // name, label

// Keeps the table's order, which the menu test compares along with names and labels; the index
// test takes just the names from it.
std::vector<Offer> offered_on_page() {
    std::vector<Offer> offers;
    for (const auto& info : platform::adapters()) {
        if (info.on_page) offers.emplace_back(info.name, info.label);
    }
    return offers;
}

TEST(Adapters, ThePageScreenMenuOffersTheTablesAdaptersInItsOrder) {
    const std::string page = read_source("platform/frontends/web/page/program.html.in");
    std::smatch select;
    // In this regex grammar a dot does not match a line break, hence [\s\S]; the lazy *? ends the
    // match at the first closing tag.
    ASSERT_TRUE(std::regex_search(page, select, std::regex(R"(<select id="adapter"[^>]*>([\s\S]*?)</select>)")));
    const std::string options = select[1].str();
    std::vector<Offer> shown;
    // The pattern holds a bracket followed by a quote, which would end a plain raw string, hence
    // the # delimiters. An option with a further attribute after its value does not match and
    // would be missing from the list.
    const std::regex option(R"#(<option value="([^"]*)">([^<]*)</option>)#");
    for (std::sregex_iterator it(options.begin(), options.end(), option), end; it != end; ++it) {
        shown.emplace_back((*it)[1].str(), (*it)[2].str());
    }
    EXPECT_EQ(shown, offered_on_page());
}

TEST(Adapters, TheSiteIndexLinksEachProgramOnEachOfferedAdapter) {
    const std::string index = read_source("platform/frontends/web/page/index.html");
    ASSERT_FALSE(index.empty());
    // Sets, so a repeated link or another order of links on the index does not matter.
    std::set<std::string> linked[2];
    const std::regex link(R"((kehrwelt|sonnbahn)\.html\?adapter=([a-z]*))");
    for (std::sregex_iterator it(index.begin(), index.end(), link), end; it != end; ++it) {
        linked[(*it)[1].str() == "kehrwelt" ? 0 : 1].insert((*it)[2].str());
    }
    std::set<std::string> offered;
    for (const auto& [name, label] : offered_on_page()) offered.insert(name);
    EXPECT_EQ(linked[0], offered) << "kehrwelt";
    EXPECT_EQ(linked[1], offered) << "sonnbahn";
}

TEST(Adapters, EachNameLeadsToItsOwnRowAndNoOtherSpellingDoes) {
    for (const auto& info : platform::adapters()) {
        const platform::AdapterInfo* found = platform::find_adapter(info.name);
        ASSERT_NE(found, nullptr) << info.name;
        // Compares addresses, not contents: the lookup by name must return the very row that the
        // lookup by adapter returns.
        EXPECT_EQ(found, &platform::adapter_info(info.adapter)) << info.name;
    }
    for (const char* name : {"VGA", "", "vga ", "ega_or_vga", "mcga"}) {
        EXPECT_EQ(platform::find_adapter(name), nullptr) << '"' << name << '"';
    }
}

}  // namespace
