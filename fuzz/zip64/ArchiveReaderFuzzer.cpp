// Opens the input as an archive and reads every entry; any outcome but a
// core exception or success is a fault.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/core/Exception.h"
#include "platform/vdp/core/MemoryDataIOStream.h"

using namespace norvel::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(data, data + size);
    try {
        std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
            static_cast<core::IDataReadStream*>(new core::MemoryDataIOStream(bytes, L"fuzz")), true));
        archive->open(zip64::IZipArchive::eOpen, false, {}, false);
        std::unique_ptr<core::IEnumeration<const char*>> names(archive->enumerateEntries());
        std::uint8_t piece[4096];
        for (; names->isValid(); names->next()) {
            core::IDataReadStream* reader = archive->openEntryForRead(names->current());
            if (!reader)
                continue;
            try {
                while (reader->read(piece, sizeof piece) > 0) {
                }
            } catch (const core::Exception&) {
            }
            archive->closeEntryReader(reader);
        }
        zip64::ZipIssueReport report;
        archive->checkArchive(1, &report);
    } catch (const core::Exception&) {
    }
    return 0;
}
