#pragma once

namespace Kpx::Devices {
class ADrawContext;
}

namespace Kpx::Graphics {

class ARenderNode;

// Draws a node and everything below it with the context's device: groups
// compose their matrices over their children's (across locales, drawing
// in the view's locale), billboard nodes are placed by their billboard,
// hidden nodes are skipped
// (with what they hold, except items marked to render hidden), geometry
// nodes draw their item with its effect (or the context's override).
// Answers the number of items drawn.
int DrawNodeTree(Devices::ADrawContext& context, ARenderNode* node);

} // namespace Kpx::Graphics
