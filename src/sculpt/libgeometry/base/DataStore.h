#pragma once
// The archive through which scenes are saved and restored: a version string,
// a serializer with the text state as records, and numbered binary blocks for
// payloads that are not text (meshes in the kernel's binary form, the
// semantic database). Written as two files (the XML document, and the blocks
// beside it with ".bin" appended) or as one file holding both.

#include "sculpt/libgeometry/base/DataStoreBlocks.h"
#include "sculpt/libgeometry/geometry/Serializer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gsk {

class DataStore
{
public:
    using Block = DataStoreBlocks::Block;

    explicit DataStore(const std::string& sVersion);
    virtual ~DataStore();
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    virtual void SetVersion(const std::string& sVersion);
    virtual const std::string& GetVersion() const;
    // Files are replaced whole, so a failed store leaves the earlier file.
    // Restores check every length and count against the bytes present;
    // what was read before a fault stays in the store.
    virtual bool StoreToFiles(const std::wstring& sPath);
    virtual bool RestoreFromFiles(const std::wstring& sPath);
    virtual bool StoreToFile(const std::wstring& sPath);
    virtual bool RestoreFromFile(const std::wstring& sPath);

    Serializer& GetSerializer() { return m_Serializer; }
    // Takes the next block ID and enters an empty block under it.
    Block* NewBlock();
    // Null when no block has the ID.
    Block* GetBlock(std::uint32_t nID);

private:
    void AppendVersionRecord();
    void RestoreVersion();

    std::string m_sVersion;
    Serializer m_Serializer;
    DataStoreBlocks::BlockMap m_Blocks;
    std::uint32_t m_nNextBlockID = 1;
};

} // namespace gsk
