#pragma once
// A look at a mesh file before OpenMesh's readers see it. Those readers trust
// the counts in a file's header (a PLY header without its end, or counts far
// beyond the bytes present, send them into endless or enormous reads), so
// every count is bounded here by the bytes that follow it, and the encodings
// that a stream cannot reveal to the reader (binary STL) are detected.

#include <OpenMesh/Core/IO/Options.hh>

#include <cstdint>
#include <istream>
#include <string>

namespace Morvik::Topology::detail {

// Empty when the stream may be handed to the reader of the extension (given
// with its dot, any case); otherwise what is wrong and where. The stream is
// left at its start. Adds the binary option for binary STL.
std::string checkMeshStream(std::istream& in, const std::string& extension, OpenMesh::IO::Options& options);

} // namespace Morvik::Topology::detail
