// Profile files as the kernel reads and rewrites them: every section and key
// is read, one key set and one removed, and the rewritten text must read
// back the same.
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/kernel/profile_document.h"

using platform::kernel::ProfileDocument;

namespace {

// Every section, key and value the text holds, in order.
std::string Everything(const ProfileDocument& profile) {
    std::string all;
    for (const std::string& section : profile.Sections()) {
        all += "[" + section + "]\n";
        for (const std::string& key : profile.Keys(section))
            all += key + "=" + profile.Value(section, key).value_or("(none)") + "\n";
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ProfileDocument profile = ProfileDocument::Parse(text);
    if (Everything(ProfileDocument::Parse(profile.Text())) != Everything(profile)) std::abort();
    profile.SetValue("Settings", "Password", "41424344");
    if (profile.Value("Settings", "Password") != "41424344") std::abort();
    const auto sections = profile.Sections();
    if (!sections.empty()) {
        const auto keys = profile.Keys(sections.front());
        if (!keys.empty()) profile.RemoveKey(sections.front(), keys.back());
        profile.RemoveSection(sections.back());
    }
    if (Everything(ProfileDocument::Parse(profile.Text())) != Everything(profile)) std::abort();
    return 0;
}
