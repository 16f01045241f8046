#pragma once

// Scratch folders and child processes for the layer's tests.

#include <filesystem>
#include <functional>
#include <string>

namespace platform::win::test {

// A fresh folder below the system's temporary folder, removed with its
// contents when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Names of the entries in the folder, sorted.
    std::string listing() const;

private:
    std::filesystem::path path_;
};

std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& content);

// Runs `body` in a child made by fork and returns the raw wait status. The
// child ends with the code `body` returns, unless it dies of a signal first.
int runInChild(const std::function<int()>& body);

// As runInChild, but the child first drops root rights (to the user
// "nobody"), so that permission checks apply as for an ordinary user.
int runInUnprivilegedChild(const std::function<int()>& body);

} // namespace platform::win::test
