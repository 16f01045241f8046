#pragma once

// Scratch folders and child processes for the tests of the utilities.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Morvik::Objects::test {

// A fresh folder below the system's temporary folder (mode 0755), removed
// with its contents when the object goes.
class UtilScratchFolder {
public:
    UtilScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mrv-util-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_exec);
    }
    ~UtilScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    UtilScratchFolder(const UtilScratchFolder&) = delete;
    UtilScratchFolder& operator=(const UtilScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::wstring wideFile(const std::string& name) const { return (path_ / name).wstring(); }
    const std::filesystem::path& path() const { return path_; }

    // Entry names, sorted and joined by blanks.
    std::string listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const auto& name : names) joined += (joined.empty() ? "" : " ") + name;
        return joined;
    }

private:
    std::filesystem::path path_;
};

inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void writeWholeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Runs `body` in a child made by fork; returns the raw wait status. With
// `unprivileged`, a child running as root first becomes the user "nobody",
// so that permissions apply as for an ordinary user.
inline int runInChild(const std::function<int()>& body, bool unprivileged = false)
{
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (unprivileged && ::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return status;
}

} // namespace Morvik::Objects::test
