// ctest gives a discovered test every entry of the environment its binary
// was declared with. Outside ctest's working folder (a run by hand) there is
// nothing to check.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

// Each entry as ctest was told it: VAR=value.
const char* const kExpected[] = {
#include "expected_environment.inc"
};

TEST(TestEnvironment, EveryDeclaredVariableReachesADiscoveredTest) {
    if (std::filesystem::current_path() != CTEST_WORKING_DIRECTORY)
        GTEST_SKIP() << "not run by ctest (or as ctest runs it): nothing to check";
    ASSERT_GE(std::size(kExpected), 4u);
    for (const std::string entry : kExpected) {
        const auto equals = entry.find('=');
        const std::string name = entry.substr(0, equals);
        const char* value = std::getenv(name.c_str());
        ASSERT_NE(value, nullptr) << name << " did not arrive";
        EXPECT_EQ(value, entry.substr(equals + 1)) << name;
    }
}

}  // namespace
