// Named zones through cctz, which reads the compiled zone files itself and
// extends each zone past its last listed change by the rule the file ends
// with; the computer's own zone through the C library, as CTime reads it.
#include "platform/kernel/zones.h"

#include <cctz/time_zone.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

namespace platform::zones {
namespace {

std::filesystem::path ZoneFolder() {
    const char* folder = std::getenv("TZDIR");
    return folder && *folder ? folder : "/usr/share/zoneinfo";
}

// cctz answers an unknown name with UTC; a zone is only known when its file is there.
bool IsZoneName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(ZoneFolder() / name, error);
}

const cctz::time_zone* LoadedZone(const std::string& zoneId) {
    // Each zone is read from disk once; the minute ticks ask again and again.
    static std::map<std::string, cctz::time_zone> loaded;
    if (auto found = loaded.find(zoneId); found != loaded.end()) return &found->second;
    cctz::time_zone zone;
    if (!IsZoneName(zoneId) || !cctz::load_time_zone(zoneId, &zone)) return nullptr;
    return &loaded.emplace(zoneId, zone).first->second;
}

std::string ZoneNameInPath(const std::string& path) {
    const std::string marker = "zoneinfo/";
    const size_t at = path.rfind(marker);
    return at == std::string::npos ? "" : path.substr(at + marker.size());
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string KnownZoneOrNothing(const std::string& name) { return IsZoneName(name) ? name : ""; }

}  // namespace

bool ZoneTimeAt(const std::string& zoneId, int64_t utcSeconds, ZoneTime& zoneTime) {
    const cctz::time_zone* zone = LoadedZone(zoneId);
    if (!zone) return false;
    const auto lookup = zone->lookup(std::chrono::time_point_cast<cctz::seconds>(
        std::chrono::system_clock::from_time_t(0) + cctz::seconds(utcSeconds)));
    zoneTime = {lookup.offset, lookup.is_dst};
    return true;
}

ZoneTime LocalZoneTimeAt(int64_t utcSeconds) {
    const time_t moment = static_cast<time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&moment, &local);
    return {static_cast<int>(local.tm_gmtoff), local.tm_isdst > 0};
}

std::string LocalZoneName() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        const std::string name = *tz == ':' ? tz + 1 : tz;
        return IsZoneName(name) ? name : KnownZoneOrNothing(ZoneNameInPath(name));
    }
    if (std::string name = FirstLine("/etc/timezone"); IsZoneName(name)) return name;
    std::error_code error;
    return KnownZoneOrNothing(ZoneNameInPath(std::filesystem::read_symlink("/etc/localtime", error).string()));
}

}  // namespace platform::zones
