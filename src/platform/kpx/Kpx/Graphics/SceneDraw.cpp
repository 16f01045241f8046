#include "platform/kpx/Kpx/Graphics/SceneDraw.h"

#include "platform/kpx/Kpx/Graphics/ScriptPipeRenderer.h"
#include "platform/kpx/Kpx/Graphics/StockAgents.h"

namespace Kpx::Graphics {

int DrawNodeTree(Devices::ADrawContext& context, ARenderNode* node)
{
    Objects::AutoPtr<ScriptPipeRenderer> renderer(new ScriptPipeRenderer);
    renderer->AddAgent(new DrawFilterAgent);
    return renderer->Render(context, node);
}

} // namespace Kpx::Graphics
