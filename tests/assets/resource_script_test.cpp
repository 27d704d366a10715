// assets.rc and assets.cmake name the same files, and every one of them exists.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "asset_files.h"

namespace assets {
namespace {

// Tests the resource script and the build's file list as plain text. Matches gathers the first
// capture group of each hit into a set, so order and repeats do not count when the two lists are
// compared. The first test then opens each listed file to prove it has content, and the second
// looks for exact statements to pin names and type numbers.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

TEST(ResourceScript, EmbedsEveryFileTheBuildWatches) {
    // The leading newline ties a statement to the start of a line. The backslash before the last
    // quote is needed, because a bracket followed directly by a quote would end the raw string.
    const auto script = Matches(AsText(ReadResource("assets.rc")),
                                std::regex(R"(\n\w+ (?:300|301|RCDATA) "([^"]+)\")"));
    const auto watched = Matches(AsText(ReadResource("assets.cmake")),
                                 std::regex(R"(\$\{CMAKE_CURRENT_SOURCE_DIR\}/([^\s)]+\.\w+))"));
    EXPECT_EQ(script, watched);
    // tables, globes, the small pictures, flags, advertisements, profiles and the
    // three layouts' calendars
    EXPECT_EQ(script.size(), 7u + 32u + 4u + 63u + 9u + 63u + 3u);
    for (const auto& file : script) EXPECT_FALSE(ReadResource(file).empty()) << file;
}

TEST(ResourceScript, GivesPicturesType300TextsType301AndTablesRcdata) {
    const std::string script = AsText(ReadResource("assets.rc"));
    const std::vector<std::string> statements = {
        "PALETTE 300 \"pictures/palette.bmp\"", "GLOBE31 300 \"globe/globe31.jpg\"",
        "F111 300 \"flags/F111.bmp\"",          "AD5 300 \"ads/AD5.bmp\"",
        "C111 301 \"texts/C111.txt\"",          "TDATA 301 \"texts/TDATA.txt\"",
        "TDATA800 301 \"texts/TDATA800.txt\"", "TDATA1024 301 \"texts/TDATA1024.txt\"",
        "kCITY_ALIASES RCDATA \"tables/kCITY_ALIASES.bin\"",
        "kCITIES RCDATA \"tables/kCITIES.bin\"", "kCITY_ZONES RCDATA \"tables/kCITY_ZONES.bin\"",
        "kTIME_ZONE_IDS RCDATA \"tables/kTIME_ZONE_IDS.bin\"",
        "kCOUNTRY_POSITIONS RCDATA \"tables/kCOUNTRY_POSITIONS.bin\"",
    };
    // The added newline makes the statement reach the end of its line, so anything after the file
    // name fails.
    for (const auto& statement : statements) EXPECT_NE(script.find(statement + "\n"), std::string::npos) << statement;
}

}  // namespace
}  // namespace assets
