#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh, empty folder under the system temp dir, removed when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Where the helper programs of tests/tools are built.
std::filesystem::path ToolPath(const std::string& name);

// The game's own program, as the build made it.
std::filesystem::path AppPath();

// A file kept with the tests' sources (golden texts), by its path under tests/.
std::filesystem::path TestSourcePath(const std::string& relative);

} // namespace testing_support
