#pragma once
// A bounds check of a whole PLY file before a reader that trusts its input
// sees it: the header must be well formed, every element must fit in the
// bytes present, every list count must fit what remains and every face
// index must name an existing vertex.

#include <cstddef>
#include <string>
#include <vector>

namespace Morvik::IO::detail {

struct ByteRange {
    std::size_t begin, end;
};

// What a sound header tells beyond its elements.
struct PlyHeaderFacts {
    // Header lines without a keyword (free text some writers leave there,
    // empty lines, comments before the format line), line ends included.
    std::vector<ByteRange> strayLines;
};

// Empty when the file is sound; otherwise what is wrong and where (header
// line, or byte offset of the body). Stray header lines are read as comments.
std::string checkPly(const char* data, std::size_t size, PlyHeaderFacts* facts = nullptr);

// The file without its stray header lines, for a reader that knows only the
// standard keywords and wants the format line right after "ply".
std::string withoutStrayLines(const char* data, std::size_t size, const std::vector<ByteRange>& strayLines);

} // namespace Morvik::IO::detail
