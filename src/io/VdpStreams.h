#pragma once
// The binary values of a model package's mesh resources: file versions,
// mesh headers, UTF-16 texts, octree cell addresses and node identifiers, all
// little-endian without padding. Each function returns the bytes written or
// read (0 on failure) and never throws on short or damaged data.
//
// A mesh header as written (S = LMUUID::size()):
//   0  tag 0x56584D4D4553485E ("^HSEMMXV" in file order)
//   8  node identifier (S bytes)
//   8+S  level of detail (uint16)      [version < 1.5: float f, level = f*13+2.5]
//   10+S index type (int32), then position, normal, texture-coordinate and
//        index counts (uint32 each)   [version < 1.5: four more uint32, skipped]
//   30+S bounding box: six doubles, minimum x, y, z then maximum x, y, z
//   78+S name: UTF-16 units and a 0 unit
//   then the cell address: code count (int32), one byte per code

#include "common/objects/OctreeCellAdress.h"
#include "common/objects/VxmFileVersion.h"
#include "common/objects/VxmMeshHeader.h"
#include "platform/nvl/common/LMUUID.h"
#include "platform/vdp/core/IDataReadStream.h"
#include "platform/vdp/core/IDataWriter.h"
#include "platform/vdp/core/memory/SharedPtr.h"

#include <cstdint>
#include <string>

namespace Morvik::IO {

using DataWriterPtr = norvel::platform::core::memory::SharedPtr<norvel::platform::core::IDataWriter>;
using DataReadStreamPtr = norvel::platform::core::memory::SharedPtr<norvel::platform::core::IDataReadStream>;

constexpr std::uint64_t kVxmMeshHeaderTag = 0x56584D4D4553485Eull;

std::uint64_t vdpWriteStream(DataWriterPtr writer, const Objects::VxmFileVersion& version);
// 3 when major, separator and minor arrived.
std::uint64_t vdpReadStream(DataReadStreamPtr reader, Objects::VxmFileVersion& version);

// Always in the current (1.5 and later) layout.
std::uint64_t vdpWriteStream(DataWriterPtr writer, const Objects::VxmMeshHeader& header);
// 0 when the tag is missing (only its 8 bytes are consumed); otherwise the
// sum of the parts that arrived, in the layout of the package's version.
std::uint64_t vdpReadStream(DataReadStreamPtr reader, Objects::VxmMeshHeader& header,
                            const Objects::VxmFileVersion& packageVersion);

std::uint64_t vdpWriteStream(DataWriterPtr writer, const std::u16string& text);
// The units up to the 0 unit (not stored); 0 when the text ends first.
std::uint64_t vdpReadStream(DataReadStreamPtr reader, std::u16string& text);

std::uint64_t vdpWriteStream(DataWriterPtr writer, const Objects::OctreeCellAdress& address);
// Appends the codes read to those the address holds.
std::uint64_t vdpReadStream(DataReadStreamPtr reader, Objects::OctreeCellAdress& address);

std::uint64_t vdpWriteStream(DataWriterPtr writer, const Norvel::Esmira::Common::LMUUID& id);
std::uint64_t vdpReadStream(DataReadStreamPtr reader, Norvel::Esmira::Common::LMUUID& id);

// The exact size of a header as vdpWriteStream writes it.
std::uint64_t vdpMeshHeaderSize(const Objects::VxmMeshHeader& header);

} // namespace Morvik::IO
