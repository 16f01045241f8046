#pragma once
// A bounds check of a whole PLY file before a reader that trusts its input
// sees it: the header must be well formed, every element must fit in the
// bytes present, every list count must fit what remains and every face
// index must name an existing vertex.

#include <cstddef>
#include <string>

namespace Morvik::IO::detail {

// Empty when the file is sound; otherwise what is wrong and where (header
// line, or byte offset of the body).
std::string checkPly(const char* data, std::size_t size);

} // namespace Morvik::IO::detail
