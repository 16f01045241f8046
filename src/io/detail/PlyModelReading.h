#pragma once
// A PLY file read into a model whose nodes carry the meshes: straight from
// the file where the direct reader answers for the result, through the
// topology interface otherwise. Both give the same model.

#include <memory>
#include <string>

namespace Morvik::Objects {
class Model;
}

namespace Morvik::IO::detail {

enum class PlyReadPath { Direct, Topology };

// The model, or an empty pointer with what went wrong in `error`.
// `taken` tells which path gave the answer.
std::shared_ptr<Objects::Model> readPlyModel(const std::wstring& path, std::wstring& error,
                                             PlyReadPath* taken = nullptr);

// The same through the topology interface alone.
std::shared_ptr<Objects::Model> readPlyThroughTopology(const std::wstring& path, std::wstring& error);

} // namespace Morvik::IO::detail
