#pragma once

// Writing a file so that its target holds either its old content or the new
// one, never a part: the new content goes to a uniquely named file in the
// target's folder, which is renamed over the target only once it is complete.
// Paths are UTF-8 (see TextCodec.h: toOsText). Nothing here throws.

#include <string>
#include <string_view>

namespace platform::win {

class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates an empty, uniquely named file beside the target, with the
    // permissions of the target when it exists. False when the folder does
    // not exist or cannot be written.
    bool create(const std::string& targetPath);
    // Moves the written file over the target. False (and the new file
    // removed) when the rename fails.
    bool commit();
    // Removes the new file, leaving the target as it was.
    void discard();

    bool isActive() const { return !m_writePath.empty(); }
    // Where the new content is to be written until commit().
    const std::string& writePath() const { return m_writePath; }

private:
    std::string m_targetPath;
    std::string m_writePath;
};

// Writes the content through a ReplacementFile, flushed to the disk before the
// rename. False (and the target untouched) when any step fails.
bool replaceFileContent(const std::string& path, std::string_view content);

} // namespace platform::win
