// Every reader over small files cut at every byte and with flipped bytes:
// each run must end with a result (false, or surfaces whose meshes are
// consistent), never a crash or a read past the bytes.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "support/MeshConsistency.h"
#include "support/MeshFileTestUtil.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

namespace {

// Small files of each readable format, written by the writers themselves.
std::vector<std::pair<std::string, std::string>> Corpus(const meshfiles::TempFolder& folder)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Tetrahedron(mesh);
    std::vector<std::pair<std::string, std::string>> corpus;
    for (const char* name : {"t.obj", "t.ply", "t.amf", "t.stl", "b.stl"}) {
        gsk::MeshFileWriter writer(folder.WidePath(name));
        writer.m_bBinary = name[0] == 'b';
        writer.AddMesh(&mesh);
        EXPECT_TRUE(writer.Write()) << name;
        corpus.emplace_back(name, meshfiles::ReadBytes(folder.Path(name)));
    }
    corpus.emplace_back("t.off", "OFF\n4 4 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 1 2 3\n3 2 0 3\n");
    std::string binaryPly = "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n"
                            "property float y\nproperty float z\nelement face 1\n"
                            "property list uchar int vertex_indices\nend_header\n";
    for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f})
        binaryPly.append(reinterpret_cast<const char*>(&f), 4);
    binaryPly += '\3';
    for (int i : {0, 1, 2})
        binaryPly.append(reinterpret_cast<const char*>(&i), 4);
    corpus.emplace_back("bin.ply", binaryPly);
    return corpus;
}

void ReadAndCheck(const meshfiles::TempFolder& folder, const std::string& name, const std::string& bytes)
{
    meshfiles::WriteBytes(folder.Path("x_" + name), bytes);
    gsk::MeshFileReader reader(folder.WidePath("x_" + name));
    reader.Read();
    for (const auto& object : reader.m_vObjects)
        ASSERT_TRUE(meshcheck::MeshIsConsistent(object.pSurface->Mesh())) << name << " " << bytes.size();
}

} // namespace

TEST(MeshFileHostileInput, EveryTruncationAndFlippedByteEndsWithAResult)
{
    meshfiles::TempFolder folder;
    for (const auto& [name, bytes] : Corpus(folder)) {
        SCOPED_TRACE(name);
        for (std::size_t n = 0; n <= bytes.size(); ++n)
            ReadAndCheck(folder, name, bytes.substr(0, n));
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            std::string flipped = bytes;
            flipped[i] = char(flipped[i] ^ 0x5A);
            ReadAndCheck(folder, name, flipped);
        }
    }
}
