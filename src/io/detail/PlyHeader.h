#pragma once
// The header of a PLY file read into its elements and properties, with the
// acceptance rules of the whole-file check (PlyCheck): lines without a known
// keyword count as comments, one format line of version 1.0, element counts
// no larger than the file, list counts of integer type.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Morvik::IO::detail {

enum class PlyFormat { Ascii, BinaryLittle, BinaryBig };

enum class PlyType : std::uint8_t { Int8, UInt8, Int16, UInt16, Int32, UInt32, Float32, Float64 };

std::size_t plyTypeSize(PlyType type);
bool plyTypeIsFloat(PlyType type);

struct PlyProperty {
    std::string name;
    PlyType type = PlyType::Float32; // the item type of a list
    bool isList = false;
    PlyType countType = PlyType::UInt8;
    std::string countTypeName; // as spelt in the header: readers differ on the spellings they take
};

struct PlyElement {
    std::string name;
    std::uint64_t count = 0;
    std::vector<PlyProperty> properties;
};

struct PlyHeader {
    PlyFormat format = PlyFormat::Ascii;
    std::vector<PlyElement> elements;
    std::size_t bodyOffset = 0; // the first byte after the "end_header" line
};

// Empty when the header is sound; otherwise what is wrong, and on which line.
std::string parsePlyHeader(const char* data, std::size_t size, PlyHeader& header);

} // namespace Morvik::IO::detail
