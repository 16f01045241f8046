#pragma once
// Base of the sculpting library's mesh file reader and writer: the path, the
// format decided once from its extension, and the options and status that all
// formats share. Operations return bool; on false m_sError says why
// ("Cannot open file", "Unrecognized format" or the format's own text).

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace gsk {

class IMeshIOProgress;
class MaterialSet;
class MeshFileReader;
class MeshFileWriter;

class MeshIO
{
public:
    // Format codes, decided from the path's extension, letter case ignored.
    enum Format : std::int32_t
    {
        FormatOBJ = 0,   // ".obj"
        FormatOFF = 1,   // ".off"
        FormatSTL = 2,   // ".stl"
        FormatDAE = 3,   // ".dae"
        FormatPLY = 4,   // ".ply"
        FormatAMF = 5,   // ".amf"
        FormatWRL = 6,   // ".wrl"
        FormatSMESH = 7, // ".smesh"
        FormatASC = 8,   // ".asc"
        FormatUnknown = 9
    };
    // Unit of measure: 0 unspecified, 1 "centimeter", 2 "inch", 3 "millimeter".
    enum Units : std::int32_t
    {
        UnitsUnspecified = 0,
        UnitsCentimeter = 1,
        UnitsInch = 2,
        UnitsMillimeter = 3
    };

    explicit MeshIO(const std::wstring& sPath);
    virtual ~MeshIO();

    virtual bool Read();
    virtual bool Write();

    void SetProgress(IMeshIOProgress* pProgress);

    // The formats, each in a source file of its own. Readers fill the
    // reader's object list; writers write the writer's objects to its path
    // through a file that replaces the target only when complete, so a
    // failed write (a full disk included) reports false and leaves the old
    // file as it was.
    static bool Read_OBJ(MeshFileReader& reader);
    // The library's file beside the OBJ file; false when it cannot be read.
    static bool Read_MTL(MeshFileReader& reader, const std::string& sLibrary);
    static bool Write_OBJ(MeshFileWriter& writer);
    static bool Write_MTL(MeshFileWriter& writer, const boost::shared_ptr<MaterialSet>& pMaterials,
                          const std::wstring& sPath);
    static bool Read_STL(MeshFileReader& reader);
    static bool Read_STL_ASCII(MeshFileReader& reader);
    static bool Read_STL_BINARY(MeshFileReader& reader);
    static bool Write_STL_ASCII(MeshFileWriter& writer);
    static bool Write_STL_BINARY(MeshFileWriter& writer);
    static bool Read_PLY(MeshFileReader& reader);
    static bool Write_PLY(MeshFileWriter& writer);
    static bool Read_OFF(MeshFileReader& reader);
    static bool Read_AMF(MeshFileReader& reader);
    static bool Write_AMF(MeshFileWriter& writer);
    static bool Write_DAE(MeshFileWriter& writer);
    static bool Write_VRML(MeshFileWriter& writer);
    static bool Write_SMESH(MeshFileWriter& writer);

    std::wstring m_sPath;
    // The file name without directory and without the last extension.
    std::wstring m_sBaseName;
    std::string m_sError;
    std::int32_t m_eFormat = FormatUnknown;
    // The STL reader reports 1 for a binary file; the STL writer writes
    // binary when nonzero.
    std::int32_t m_bBinary = 0;
    std::int32_t m_eUnits = UnitsMillimeter;
    boost::shared_ptr<MaterialSet> m_pMaterials;
    IMeshIOProgress* m_pProgress = nullptr;
};

// Whitespace-token reader of the OBJ readers: copies the next token of pText
// into pToken and returns the position after it, or null when none is left.
const char* NextToken(const char* pText, char* pToken);

} // namespace gsk
