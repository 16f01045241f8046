// The block manager's check and repair of one entry: headers this engine
// cannot handle, and disagreements between the local and central headers.

#include <cstring>

#include "platform/vdp/zip64/physical/zip64/IZipIssueReport.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"

namespace norvel::platform::zip64 {

void ZipDataBlockManager::checkEntry(const char* name, IZipIssueReport* report)
{
    ZipLocalFileBlock* local = getZipLocalFileBlock(name);
    ZipCentralFileHeader* central = m_centralDir->findCentralFileHeader(name);
    if (!central)
        return;
    const std::uint16_t v = local->versionNeeded, f = local->flags, m = local->compressionMethod;
    auto add = [&](std::uint32_t code, bool condition) {
        if (condition)
            report->addIssue(name, code);
    };
    add(eUnsupportedMethod, m != 0 && m != 8 && m != 9);
    add(eUnsupportedVersion, (v != 10 && v != 20 && v != 45) || (m_zip64 && v < 45));
    add(eReservedFlags, (f & 0xC010) != 0);
    add(eEncryptionVersion, (f & 0x0001) && v <= 20);
    add(eStrongEncryption, (f & 0x0040) && (!(f & 0x0001) || v < 50));
    add(ePatchedDataVersion, (f & 0x0020) && v < 27);
    add(eVersionMismatch, v != central->versionNeeded);
    add(eFlagsMismatch, f != central->flags);
    add(eMethodMismatch, m != central->compressionMethod);
    add(eCrcMismatch, !(f & 0x0008) && local->getCRC32() != central->crc32);
    add(eNameLengthMismatch, local->fileNameLength != central->fileNameLength);
    add(eNameMismatch, std::strncmp(local->getFileName(), central->getFileName(), local->fileNameLength) != 0);
    add(eDataCrcInconsistent, (local->getDataSize() != 0 && local->getCRC32() == 0) ||
                                  (local->getDataSize() == 0 && local->getCRC32() != 0));
}

bool ZipDataBlockManager::repairEntry(const char* name, IZipIssueReport* report)
{
    if (!report->hasIssues())
        return true;
    const std::uint32_t codes = report->getIssues(name);
    ZipLocalFileBlock* local = getZipLocalFileBlock(name);
    ZipCentralFileHeader* central = m_centralDir->findCentralFileHeader(name);
    if (!central)
        return true;
    if (codes & eReservedFlags) {
        local->flags &= 0x3FEF;
        local->setDirty();
    }
    if (codes & eEncryptionVersion) {
        local->versionNeeded = 20;
        local->setDirty();
    }
    if (codes & ePatchedDataVersion) {
        local->versionNeeded = 45;
        local->setDirty();
    }
    if (codes & eStrongEncryption)
        return false;
    if (codes & eUnsupportedVersion) {
        const std::uint16_t v = local->versionNeeded;
        if (v > 45 || (v != 10 && v != 20 && v != 45))
            local->versionNeeded = m_zip64 ? 45 : 20;
        local->setDirty();
    }
    central->versionNeeded = local->versionNeeded;
    m_centralDir->setDirty();
    if (codes & eFlagsMismatch)
        central->flags = local->flags;
    if (codes & eMethodMismatch)
        central->compressionMethod = local->compressionMethod;
    if (codes & eCrcMismatch)
        central->crc32 = local->getCRC32();
    if (codes & (eNameLengthMismatch | eNameMismatch)) {
        m_centralDir->renameHeader(central, local->getFileName(), local->fileNameLength);
    }
    if (codes & eUnsupportedMethod) {
        local->compressionMethod = 0;
        local->setDirty();
    }
    return true;
}

} // namespace norvel::platform::zip64
