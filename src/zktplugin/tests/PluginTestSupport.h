#pragma once
// Loads the built plug-in the way the point-cloud program does and reads
// scans out of it.

#include "platform/pointcloud/host/ImportPluginLibrary.h"

#include <string>
#include <vector>

namespace PluginTest {

using namespace Norvel::Esmira::Zkt;

inline Host::ImportPluginLibrary loadPlugin()
{
    return Host::ImportPluginLibrary(VXMZKTPLUGIN_PATH);
}

class CollectingSink : public ImportMessageSink {
public:
    void warning(const std::wstring& text) override { warnings.push_back(text); }
    bool mentions(const std::wstring& part) const
    {
        for (const auto& text : warnings)
            if (text.find(part) != std::wstring::npos) return true;
        return false;
    }
    std::vector<std::wstring> warnings;
};

inline std::vector<PointNode> readScan(IImportPluginFileParser& parser, int index)
{
    std::vector<PointNode> points;
    if (!parser.beginScan(index)) return points;
    PointNode point;
    while (parser.readNextPoint(point))
        points.push_back(point);
    return points;
}

struct Bounds {
    double min[3] = {1e300, 1e300, 1e300};
    double max[3] = {-1e300, -1e300, -1e300};
};

inline Bounds boundsOf(const std::vector<PointNode>& points)
{
    Bounds bounds;
    for (const auto& p : points) {
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            bounds.min[k] = std::min(bounds.min[k], c[k]);
            bounds.max[k] = std::max(bounds.max[k], c[k]);
        }
    }
    return bounds;
}

} // namespace PluginTest
