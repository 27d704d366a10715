// The country records as the names table holds them, for the tests that
// check one file per country.
#pragma once

#include <string>
#include <vector>

#include "asset_files.h"

namespace assets {

struct Country {
    int index;
    int id;
    std::string name;  // Windows ANSI
};

inline std::vector<Country> CountriesFromNamesTable() {
    const Bytes table = ReadResource("tables/kCOUNTRY_NAMES.bin");
    std::vector<Country> countries;
    std::size_t at = 0;
    for (int index = 0; index < 63 && at + 2 < table.size(); ++index) {
        const int id = Int16At(table, at);
        at += 2;
        countries.push_back({index, id, CStringAt(table, at)});
    }
    return countries;
}

inline std::string ThreeDigits(int id) {
    std::string digits = std::to_string(id);
    return std::string(3 - digits.size(), '0') + digits;
}

// A country's case is named after its files, since names repeat.
inline std::string NameOfCase(const Country& country) { return "C" + ThreeDigits(country.id); }

}  // namespace assets
