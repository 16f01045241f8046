#pragma once

#include <string>

namespace VXMQST {

// A file that is written under a temporary name in the folder of its target
// and moved over the target only once it is complete, so that a failed or
// abandoned write never replaces a good file with a broken one.
class TemporaryOutputFile {
public:
    TemporaryOutputFile() = default;
    ~TemporaryOutputFile();
    TemporaryOutputFile(const TemporaryOutputFile&) = delete;
    TemporaryOutputFile& operator=(const TemporaryOutputFile&) = delete;

    // Creates an empty, uniquely named file beside the target. False when the
    // folder does not exist or cannot be written.
    bool create(const std::string& targetPath);
    // Moves the written file over the target. False (and the temporary file
    // removed) when the rename fails.
    bool commit();
    // Removes the temporary file, leaving the target as it was.
    void discard();

    bool isActive() const { return !m_writePath.empty(); }
    const std::string& writePath() const { return m_writePath; }

private:
    std::string m_targetPath;
    std::string m_writePath;
};

}  // namespace VXMQST
