#include "topology/OpenMeshUtility.h"

namespace Morvik::Topology {

namespace {
const char* const kMeshPathProperty = "m:meshpath";
}

std::wstring OpenMeshUtility::GetMeshPath(const Topology* topology)
{
    if (!topology) return {};
    OpenMesh::MPropHandleT<std::wstring> handle;
    if (!topology->get_property_handle(handle, kMeshPathProperty)) return {};
    return topology->property(handle);
}

bool OpenMeshUtility::SetMeshPath(Topology* topology, const std::wstring& path)
{
    if (!topology) return false;
    OpenMesh::MPropHandleT<std::wstring> handle;
    if (!topology->get_property_handle(handle, kMeshPathProperty)) topology->add_property(handle, kMeshPathProperty);
    topology->property(handle) = path;
    return true;
}

} // namespace Morvik::Topology
