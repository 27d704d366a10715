// Names for the cases of a parameterised suite that read well and stay the
// same from build to build, so that ctest -R, --rerun-failed and a history
// of failures can follow them:
//
//   INSTANTIATE_TEST_SUITE_P(Depths, DeviceCapsTest, ::testing::Values(...),
//                            testing_support::ByCaseName());
//
// A case is named after what NameOfCase(const Case&), found next to the
// case's type, says; without one after its `name` member; a text parameter
// after the text; anything else after what it prints as with operator<<.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace testing_support {

// What a test name may hold: letters and digits as they are, every run of
// anything else one underscore, a number's minus sign "minus", apostrophes
// nothing ("run past the row's end, -2" -> "run_past_the_rows_end_minus2").
std::string TestNameFrom(std::string_view text);

template <class Case>
concept Printable = requires(std::ostream& out, const Case& c) { out << c; };

template <class Case>
concept HasNameMember = requires(const Case& c) { std::string_view(c.name); };

template <class Case>
concept HasNameOfCase = requires(const Case& c) {
    { NameOfCase(c) } -> std::convertible_to<std::string>;
};

struct ByCaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        if constexpr (HasNameOfCase<Case>)
            return TestNameFrom(NameOfCase(info.param));
        else if constexpr (HasNameMember<Case>)
            return TestNameFrom(info.param.name);
        else if constexpr (std::convertible_to<Case, std::string_view>)
            return TestNameFrom(info.param);
        else if constexpr (Printable<Case>)
            return TestNameFrom((std::ostringstream() << info.param).str());
        else
            static_assert(HasNameOfCase<Case>, "give the case a `name` member or a NameOfCase function");
    }
};

}  // namespace testing_support
