/*
 * Makes and removes randomly named temporary folders, and builds paths from locations that macros
 * fix at build time.
 */
#include "support/TestPaths.h"

#include <random>
#include <system_error>

namespace testing_support {

TempDir::TempDir()
{
    std::random_device device;
    auto base = std::filesystem::temp_directory_path();
    // Draws a new number as long as the name is taken.
    do {
        m_path = base / ("bopple-test-" + std::to_string(device()));
    } while (std::filesystem::exists(m_path));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // With an error code a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path ToolPath(const std::string& name)
{
    return std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / name;
}

std::filesystem::path AppPath() { return BOPPLE_APP_PATH; }

std::filesystem::path TestSourcePath(const std::string& relative)
{
    return std::filesystem::path(BOPPLE_TEST_SOURCE_DIR) / relative;
}

} // namespace testing_support
