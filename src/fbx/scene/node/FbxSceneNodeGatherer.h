#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxSceneNodeGatherer {
public:
    void GatherFromScene();
    void GatherFrom(int r, int mode, int filter);
    void Visit(int g, int a2);
    void InheritsScaling(int n);
    void CollectCurveNodes(int n);
};

} // namespace didido
