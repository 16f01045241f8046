#include "io/StlFileLoader.h"

#include "common/objects/Node.h"
#include "common/objects/VertexRangeSums.h"
#include "common/util/FileUtil.h"
#include "io/detail/MappedFile.h"
#include "io/detail/TextNumbers.h"
#include "io/detail/VertexNormals.h"
#include "platform/bytes/ByteCursor.h"
#include "platform/bytes/RepeatingItemsWeld.h"
#include "platform/bytes/WeldTable.h"
#include "platform/win/TextCodec.h"

#include <QtGlobal>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwctype>
#include <deque>
#include <string_view>

namespace Morvik::IO {

using Objects::Node;
using Objects::Vector3;

namespace {

constexpr std::size_t kHeaderSize = 84;
constexpr std::size_t kFacetSize = 50;

Vector3<float> loadVector(const std::uint8_t* at)
{
    using ::platform::bytes::loadLittle;
    return Vector3<float>(loadLittle<float>(at), loadLittle<float>(at + 4), loadLittle<float>(at + 8));
}

// Corners and facet normals of the facets of a binary file, whose size the
// caller has checked.
struct BinaryFacets {
    const std::uint8_t* facets;
    Vector3<float> corner(std::size_t c) const { return loadVector(facets + (c / 3) * kFacetSize + 12 + (c % 3) * 12); }
    Vector3<float> normal(std::size_t facet) const { return loadVector(facets + facet * kFacetSize); }
};

// The same for the numbers read from a text file.
struct TextFacets {
    const std::vector<float>& corners;
    const std::vector<float>& normals;
    Vector3<float> corner(std::size_t c) const { return Vector3<float>(corners[3 * c], corners[3 * c + 1], corners[3 * c + 2]); }
    Vector3<float> normal(std::size_t f) const { return Vector3<float>(normals[3 * f], normals[3 * f + 1], normals[3 * f + 2]); }
};

// Adds the facet normal of every corner to its vertex, in corner order, so
// that the sums are the same bits at any thread count: on one thread corner
// by corner, on more by vertex ranges, each summing its facets in file
// order. Files whose facet normals are all zero skip it.
template <class Facets>
void sumFacetNormals(const Facets& facets, const std::uint32_t* cornerVertex, std::size_t cornerCount,
                     Vector3<float>* normals, std::size_t vertexCount)
{
    const std::size_t grain = std::max<std::size_t>(::platform::bytes::parallelSplits().fillGrain, 1);
    // Files whose facet normals are all zero give zero sums: nothing to add.
    std::atomic<bool> anyNormal{false};
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, cornerCount / 3, grain), [&](const auto& r) {
        for (std::size_t f = r.begin(); f != r.end(); ++f) {
            const Vector3<float> n = facets.normal(f);
            if (n.x != 0.0f || n.y != 0.0f || n.z != 0.0f || n.x != n.x || n.y != n.y || n.z != n.z) {
                anyNormal.store(true, std::memory_order_relaxed);
                return;
            }
        }
    });
    if (!anyNormal.load()) return;
    const auto add = [&](Vector3<float>& sum, const Vector3<float>& n) {
        sum.x += n.x;
        sum.y += n.y;
        sum.z += n.z;
    };
    if (Objects::vertexRangeSumsPay(cornerCount / 3)) {
        const std::uint32_t* v = cornerVertex;
        Objects::sumFacesByVertexRange(
            cornerCount / 3, vertexCount,
            [&](std::size_t f) { return Objects::FaceCorners{v[3 * f], v[3 * f + 1], v[3 * f + 2]}; },
            [&](std::size_t f, const Objects::FaceCorners& c, const auto& owns) {
                const Vector3<float> n = facets.normal(f);
                for (const std::uint32_t corner : {c.i0, c.i1, c.i2})
                    if (owns(corner)) add(normals[corner], n);
            },
            [](std::size_t, std::size_t) {});
        return;
    }
    for (std::size_t c = 0; c < cornerCount; ++c) add(normals[cornerVertex[c]], facets.normal(c / 3));
}

// "solid" or "SOLID" and then white space of any kind: writers put a space,
// a tab or the line end (a solid without a name) behind the keyword.
bool startsWithSolid(std::string_view text)
{
    const std::string_view keyword = text.substr(0, 5);
    return (keyword == "solid" || keyword == "SOLID") && text.size() > 5 &&
           (detail::isBlank(text[5]) || text[5] == '\n');
}

bool containsEndSolid(std::string_view text)
{
    return text.find("endsolid") != std::string_view::npos || text.find("ENDSOLID") != std::string_view::npos;
}

} // namespace

class StlFileLoader::Impl {
public:
    std::shared_ptr<Objects::Model> load(const std::wstring& path, MeshStatus& status);
    STL_STATUS getFileFormat(const char* data, std::size_t size) const;

    std::uint8_t mode = 1;
    std::deque<std::shared_ptr<Node>> nodes;
    std::wstring error;

private:
    bool parseBinary(const char* data, std::size_t size);
    bool parseAscii(const char* data, std::size_t size);
    // The node from welded corners and one facet normal per three corners.
    template <class Facets>
    void buildNode(const Facets& facets, std::size_t cornerCount);
    bool fail(const std::string& what);

    std::wstring m_path;
};

bool StlFileLoader::Impl::fail(const std::string& what)
{
    error = m_path + L": " + platform::win::fromOsText(what);
    return false;
}

STL_STATUS StlFileLoader::Impl::getFileFormat(const char* data, std::size_t size) const
{
    if (!data || size == 0) return STL_ERROR;
    if (size <= 14) {
        qDebug("\n\tThe STL file is not long enough (%u bytes).", static_cast<unsigned>(size));
        return STL_ERROR;
    }
    const std::string_view text(data, size);
    if (startsWithSolid(text) && containsEndSolid(text)) return STL_ASCII;
    if (size <= 83) {
        qDebug("\n\tThe STL file is not long enough (%u bytes).", static_cast<unsigned>(size));
        return STL_ERROR;
    }
    const auto count = ::platform::bytes::loadLittle<std::uint32_t>(data + 80);
    // In 64 bits: files past 4 GiB are binary too, and no count may wrap
    // around to the size of a file it does not describe.
    const std::uint64_t expected = kHeaderSize + std::uint64_t(kFacetSize) * count;
    return static_cast<std::uint64_t>(size) == expected ? STL_BINARY : STL_ERROR;
}

std::shared_ptr<Objects::Model> StlFileLoader::Impl::load(const std::wstring& path, MeshStatus& status)
{
    status = LoadFailed;
    error.clear();
    m_path = path;
    detail::MappedFile file;
    if (!file.open(path)) {
        status = NotFound;
        fail("cannot be opened for reading");
        return {};
    }
    std::wstring suffix = Objects::FileUtil::GetFileExtension(path);
    for (wchar_t& c : suffix) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (suffix == L"stla") {
        mode = 0;
    } else if (suffix == L"stlb") {
        mode = 1;
    } else if (suffix == L"stl") {
        const STL_STATUS format = getFileFormat(file.data(), file.size());
        if (format == STL_ERROR) {
            fail("neither ASCII STL nor binary STL of " + std::to_string(file.size()) + " bytes");
            return {};
        }
        mode = format == STL_BINARY ? 1 : 0;
    } else {
        status = FormatNotSupported;
        fail("not an STL file extension");
        return {};
    }

    auto model = std::make_shared<Objects::Model>();
    model->setFilePath(path);
    const bool parsed = mode == 1 ? parseBinary(file.data(), file.size()) : parseAscii(file.data(), file.size());
    if (!parsed) {
        nodes.clear();
        return {};
    }
    Objects::Box<double> box;
    for (const auto& node : nodes) {
        if (node->mesh.positionsSize() == 0) continue;
        node->CalculateBoundingBox();
        box.includeBox(node->boundingBox);
    }
    model->numberOfNodes = static_cast<std::uint32_t>(nodes.size());
    model->modelExtents = box;
    box.makeCube();
    model->octreeWorldExtents = box;
    status = StreamOpened;
    return model;
}

bool StlFileLoader::Impl::parseBinary(const char* data, std::size_t size)
{
    if (size < kHeaderSize || (size - kHeaderSize) % kFacetSize != 0)
        return fail("binary STL of " + std::to_string(size) + " bytes is not 84 + 50 x facets long");
    const std::size_t facets = (size - kHeaderSize) / kFacetSize;
    if (facets * 3 >= 0xFFFFFFFFull) return fail("too many facets for 32-bit indices");
    ::platform::bytes::ByteCursor cursor(data, size);
    cursor.skip(kHeaderSize);
    const std::uint8_t* facetBytes = cursor.take(facets * kFacetSize);
    if (!facetBytes) return fail("binary STL: " + cursor.shortfallText());
    buildNode(BinaryFacets{facetBytes}, facets * 3);
    return true;
}

namespace {

// Lines of an ASCII STL text, with leading blanks removed and empty lines skipped.
class LineReader {
public:
    LineReader(const char* data, std::size_t size) : m_p(data), m_end(data + size) {}
    bool next(std::string_view& line)
    {
        for (;;) {
            while (m_p < m_end && (detail::isBlank(*m_p) || *m_p == '\n')) {
                if (*m_p == '\n') ++m_line;
                ++m_p;
            }
            if (m_p >= m_end) return false;
            const char* start = m_p;
            const void* feed = std::memchr(m_p, '\n', static_cast<std::size_t>(m_end - m_p));
            const char* stop = feed ? static_cast<const char*>(feed) : m_end;
            m_p = stop;
            line = std::string_view(start, static_cast<std::size_t>(stop - start));
            return true;
        }
    }
    std::size_t lineNumber() const { return m_line + 1; }

private:
    const char* m_p;
    const char* m_end;
    std::size_t m_line = 0;
};

// The three numbers behind `keyword` in the line, when the keyword is followed by
// at least one character. Returns 0 when the keyword is absent, 1 when read,
// -1 when the numbers cannot be read.
int readTriple(std::string_view line, std::string_view keyword, float* xyz)
{
    const std::size_t at = line.find(keyword);
    if (at == std::string_view::npos || at + keyword.size() >= line.size()) return 0;
    const char* p = line.data() + at + keyword.size();
    const char* end = line.data() + line.size();
    for (int i = 0; i < 3; ++i)
        if (!detail::readFloat(p, end, xyz[i])) return -1;
    return 1;
}

} // namespace

bool StlFileLoader::Impl::parseAscii(const char* data, std::size_t size)
{
    LineReader lines(data, size);
    std::string_view line;
    std::vector<float> corners;
    std::vector<float> normals;
    auto where = [&lines]() { return "line " + std::to_string(lines.lineNumber()); };
    if (!lines.next(line)) { // the header line
        buildNode(TextFacets{corners, normals}, 0);
        return true;
    }
    while (lines.next(line)) {
        float normal[3] = {0, 0, 0};
        const int hasNormal = readTriple(line, "normal", normal);
        if (hasNormal == 0) continue;
        if (hasNormal < 0) return fail(where() + ": facet normal cannot be read");
        normals.insert(normals.end(), normal, normal + 3);
        if (!lines.next(line)) return fail(where() + ": file ends inside a facet");
        int taken = 0;
        for (;;) {
            if (!lines.next(line)) return fail(where() + ": file ends before \"endloop\"");
            if (line.find("endloop") != std::string_view::npos) break;
            float corner[3];
            const int hasVertex = taken < 3 ? readTriple(line, "vertex", corner) : 0;
            if (hasVertex < 0) return fail(where() + ": vertex cannot be read");
            if (hasVertex > 0) {
                corners.insert(corners.end(), corner, corner + 3);
                ++taken;
            }
        }
        if (taken < 3) return fail(where() + ": facet with fewer than three vertices");
        lines.next(line); // the line that closes the facet
    }
    if (corners.size() / 3 >= 0xFFFFFFFFull) return fail("too many facets for 32-bit indices");
    buildNode(TextFacets{corners, normals}, corners.size() / 3);
    return true;
}

template <class Facets>
void StlFileLoader::Impl::buildNode(const Facets& facets, std::size_t cornerCount)
{
    auto node = std::make_shared<Node>(Objects::UIntIndexType, std::uint16_t(15));
    // Facets that share a vertex mostly lie close together in the file.
    Objects::RawMesh& mesh = node->mesh;
    mesh.resizeIndices(cornerCount);
    auto* indices = static_cast<std::uint32_t*>(mesh.indicesData());
    const std::vector<std::uint32_t> vertexFirstItem =
        ::platform::bytes::weldRepeatingItemsInto<3>(cornerCount, [&](std::size_t c) {
            const Vector3<float> p = facets.corner(c);
            return ::platform::bytes::positionWeldKey(p.x, p.y, p.z);
        }, indices);
    const std::size_t vertexCount = vertexFirstItem.size();
    mesh.resizePositions(vertexCount);
    mesh.resizeNormals(vertexCount);
    Vector3<float>* positions = mesh.positionsData();
    Vector3<float>* normals = mesh.normalsData();
    const std::size_t grain = std::max<std::size_t>(::platform::bytes::parallelSplits().fillGrain, 1);
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, vertexCount, grain), [&](const auto& r) {
        for (std::size_t v = r.begin(); v != r.end(); ++v) positions[v] = facets.corner(vertexFirstItem[v]);
    });
    sumFacetNormals(facets, indices, cornerCount, normals, vertexCount);
    std::atomic<bool> zeroLength{false};
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, vertexCount, grain), [&](const auto& r) {
        for (std::size_t v = r.begin(); v != r.end(); ++v)
            if (normals[v].isZeroLength()) {
                zeroLength.store(true, std::memory_order_relaxed);
                return;
            }
    });
    if (zeroLength.load()) mesh.resizeNormals(0);
    nodes.push_back(std::move(node));
}

StlFileLoader::StlFileLoader() : m_impl(std::make_unique<Impl>()) {}

StlFileLoader::~StlFileLoader() = default;

std::vector<std::wstring> StlFileLoader::fileExtensions() const { return {L"stl", L"stlb", L"stla"}; }

std::shared_ptr<Objects::Model> StlFileLoader::LoadStream(const std::wstring& path, MeshStatus& status)
{
    return m_impl->load(path, status);
}

std::shared_ptr<Objects::Group> StlFileLoader::ReadGroup()
{
    if (m_impl->nodes.empty()) return {};
    std::shared_ptr<Node> node = std::move(m_impl->nodes.front());
    m_impl->nodes.pop_front();
    if (m_impl->nodes.empty()) node->isLast = true;
    detail::finishVertexNormals(*node);
    return node;
}

void StlFileLoader::UnloadStream() { m_impl->nodes.clear(); }

bool StlFileLoader::EndOfStream() const { return m_impl->nodes.empty(); }

const std::wstring& StlFileLoader::errorText() const { return m_impl->error; }

} // namespace Morvik::IO
