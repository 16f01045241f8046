// Formats whose readers and writers are not built yet answer as an unknown
// format would.

#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"

namespace gsk {
namespace {
template <class T>
bool NotBuilt(T& io)
{
    io.m_sError = "Unrecognized format";
    return false;
}
} // namespace

bool MeshIO::Read_STL(MeshFileReader& r) { return NotBuilt(r); }
bool MeshIO::Read_STL_ASCII(MeshFileReader& r) { return NotBuilt(r); }
bool MeshIO::Read_STL_BINARY(MeshFileReader& r) { return NotBuilt(r); }
bool MeshIO::Write_STL_ASCII(MeshFileWriter& w) { return NotBuilt(w); }
bool MeshIO::Write_STL_BINARY(MeshFileWriter& w) { return NotBuilt(w); }
bool MeshIO::Read_PLY(MeshFileReader& r) { return NotBuilt(r); }
bool MeshIO::Write_PLY(MeshFileWriter& w) { return NotBuilt(w); }
bool MeshIO::Read_OFF(MeshFileReader& r) { return NotBuilt(r); }
bool MeshIO::Read_AMF(MeshFileReader& r) { return NotBuilt(r); }
bool MeshIO::Write_AMF(MeshFileWriter& w) { return NotBuilt(w); }
bool MeshIO::Write_DAE(MeshFileWriter& w) { return NotBuilt(w); }
bool MeshIO::Write_VRML(MeshFileWriter& w) { return NotBuilt(w); }
bool MeshIO::Write_SMESH(MeshFileWriter& w) { return NotBuilt(w); }

} // namespace gsk
