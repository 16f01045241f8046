#pragma once
// Block jobs: the form in which the sculpting library hands data-parallel
// work to its job managers. A job names its block count, makes per-thread
// scratch data on demand, processes one block by index (possibly on several
// threads at once) and merges the per-thread data at the end.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gsk {

class IBlockData {
public:
    virtual ~IBlockData() = default;
};

class NullBlockData : public IBlockData {};

using IBlockDataPtr = std::shared_ptr<IBlockData>;

// (blocksDone, blocksTotal) -> false cancels the run.
using JobProgressCallback = std::function<bool(std::uint32_t, std::uint32_t)>;

class ISimpleBlockJob {
public:
    virtual ~ISimpleBlockJob() = default;
    // Called once, first, in every run.
    virtual void Initialize() {}
    // Must give the same value for the whole run.
    virtual std::uint32_t GetNumBlocks() = 0;
    // Called once per thread that processes blocks (once per serial run).
    virtual IBlockDataPtr CreateBlockData() = 0;
    // Called once for every block index; concurrently for different indices.
    virtual void ProcessBlock(IBlockData* pData, std::uint32_t nBlockIndex) = 0;
    // Called after the last block of a run that was not cancelled.
    virtual void CombineBlockData(const std::vector<IBlockDataPtr>& allData) { (void)allData; }
    // -1 lets the manager choose; a positive value bounds the blocks per task.
    virtual std::int32_t GetBlockGrainSize() { return -1; }
};

} // namespace gsk
