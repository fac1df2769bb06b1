#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Corvane {
namespace TEST {

// A fresh, private folder under the system's temporary folder, removed with
// everything in it (also what a test made unreadable) when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "corvane")
    {
        std::string pattern = (systemTempFolder() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        EXPECT_FALSE(m_path.empty()) << "no temporary folder at " << pattern;
    }
    ~TempFolder() { remove(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    // Looked up once, before any test has pointed TMPDIR elsewhere.
    static const std::filesystem::path& systemTempFolder()
    {
        static const std::filesystem::path folder = std::filesystem::temp_directory_path();
        return folder;
    }

    void remove()
    {
        if (m_path.empty())
            return;
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 m_path, std::filesystem::directory_options::skip_permission_denied, ignored);
             !ignored && it != std::filesystem::recursive_directory_iterator();
             it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
        m_path.clear();
    }

    std::string m_path;
};

}  // namespace TEST
}  // namespace Corvane
