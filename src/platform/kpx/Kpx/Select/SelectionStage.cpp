#include "platform/kpx/Kpx/Select/SelectionStage.h"

#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/ARenderCamera.h"
#include "platform/kpx/Kpx/Devices/LODMesh.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Graphics/AWorld.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Graphics/TraversalState.h"
#include "platform/kpx/Kpx/Objects/UString.h"
#include "platform/kpx/Kpx/Select/Intersections.h"
#include "platform/kpx/Kpx/Select/SelectionContext.h"
#include "platform/kpx/Kpx/Select/SelectionRegions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace Kpx::Graphics {

using namespace Objects;

int StringList::IndexOf(const std::wstring& name) const
{
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

void StringList::Insert(int i, const std::wstring& name)
{
    if (i < 0 || i > static_cast<int>(names.size())) i = static_cast<int>(names.size());
    names.insert(names.begin() + i, name);
}

AAgent* AgentList::At(int i) const
{
    return i >= 0 && i < Count() ? mAgents[static_cast<std::size_t>(i)].get() : nullptr;
}

void AgentList::Insert(int i, AAgent* agent)
{
    if (!agent) return;
    if (i < 0 || i > Count()) i = Count();
    mAgents.insert(mAgents.begin() + i, AutoPtr<AAgent>(agent));
}

namespace {

const UString* name(const wchar_t* text) { return Intern(text); }

// A triangle that met the region, before visibility and levels are sorted
// out.
struct Candidate {
    ARenderNode* node;
    std::vector<ARenderNode*> path;
    AutoPtr<SharedMatrix> matrix;
    int face;
    vec3<float> world;
    float distance;
    bool screen; // projected: the fields below are set
    vec2<float> s[3];
    float depth[3]; // normalised depth z / w
};

// What one run gathers and the view it works in.
struct PickRun {
    SelectionContext* context = nullptr;
    ISelectionRegion* region = nullptr;
    ISelectionRegion2D* region2D = nullptr;
    Devices::ADrawContext* draw = nullptr;
    vec3<float> eye, viewDirection;
    bool perspective = true;
    ADevMatrix viewProjection;
    float width = 0.0f, height = 0.0f;
    std::vector<Candidate> candidates;

    // Window pixel and depth of a world point; false behind the eye.
    bool project(const vec3<float>& p, vec2<float>& s, float& depth) const
    {
        const ADevMatrix& m = viewProjection;
        const float x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
        const float y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
        const float z = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
        const float w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
        if (!(w > 0.0f)) return false;
        s = {(x / w * 0.5f + 0.5f) * width, (0.5f - y / w * 0.5f) * height};
        depth = z / w;
        return true;
    }
    float distanceOf(const vec3<float>& p) const
    {
        return perspective ? (p - eye).Length() : (p - eye).Dot(viewDirection);
    }
};

// The closest point of a 3D triangle to p.
vec3<float> closestOnTriangle(const vec3<float>& p, const vec3<float>& a, const vec3<float>& b, const vec3<float>& c)
{
    const vec3<float> ab = b - a, ac = c - a, ap = p - a;
    const float d1 = ab.Dot(ap), d2 = ac.Dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const vec3<float> bp = p - b;
    const float d3 = ab.Dot(bp), d4 = ac.Dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const vec3<float> cp = p - c;
    const float d5 = ab.Dot(cp), d6 = ac.Dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Barycentric depth of a window point in a projected triangle (clamped to
// the triangle for points outside it).
float depthAt(const Candidate& c, const vec2<float>& p)
{
    const vec2<float> v0 = c.s[1] - c.s[0], v1 = c.s[2] - c.s[0], v2 = p - c.s[0];
    const float den = v0.x * v1.y - v1.x * v0.y;
    if (den == 0.0f) return std::min({c.depth[0], c.depth[1], c.depth[2]});
    float v = (v2.x * v1.y - v1.x * v2.y) / den, w = (v0.x * v2.y - v2.x * v0.y) / den;
    v = std::clamp(v, 0.0f, 1.0f);
    w = std::clamp(w, 0.0f, 1.0f - v);
    return c.depth[0] * (1.0f - v - w) + c.depth[1] * v + c.depth[2] * w;
}

// The geometry of a node that the pick tests: a simple mesh, or the finest
// level of a level-of-detail mesh.
Devices::SimpleMesh* meshOf(GeometryNode& node)
{
    Devices::IRenderGeom* g = node.RenderGeometry();
    if (auto* lod = InterfaceCast<Devices::LODMesh>(g)) g = lod->MeshByLOD(-1e30f);
    return InterfaceCast<Devices::SimpleMesh>(g);
}

// Calls f(face, a, b, c) for every triangle of a mesh, in model space.
template <class F>
void forEachTriangle(Devices::SimpleMesh& mesh, F f)
{
    Devices::AVertexBuffer* vb = mesh.VertexBuffer();
    if (!vb || vb->Format()->PositionOffset() < 0) return;
    const bool strip = mesh.PrimitiveType() == eTriangleStrip;
    if (!strip && mesh.PrimitiveType() != eTriangleList) return;
    const float* v = vb->Lock(Devices::eAccessRead);
    const int stride = vb->Stride(), offset = vb->Format()->PositionOffset(), count = vb->VertexCount();
    Devices::AIndexBuffer* ib = mesh.IndexBuffer();
    const int n = ib ? ib->IndexCount() : count;
    auto index = [&](int i) -> std::int64_t { return ib ? ib->IndexAt(i) : i; };
    auto vertex = [&](std::int64_t i) {
        const float* p = v + i * stride + offset;
        return vec3<float>(p[0], p[1], p[2]);
    };
    const int triangles = strip ? std::max(0, n - 2) : n / 3;
    for (int t = 0; t < triangles; ++t) {
        std::int64_t i0 = index(strip ? t : 3 * t), i1 = index(strip ? t + 1 : 3 * t + 1), i2 = index(strip ? t + 2 : 3 * t + 2);
        if (strip && (t & 1)) std::swap(i1, i2);
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        f(t, vertex(i0), vertex(i1), vertex(i2));
    }
    vb->Unlock();
}

// Tests the triangles of geometry nodes against the region.
class EntityAgent : public AAgent {
public:
    EntityAgent()
    {
        Inputs().Add(new AParameter(name(L"Selection Context"), AParameter::eObject));
        Inputs().Add(new AParameter(name(L"Intersection List"), AParameter::eObject));
        Inputs().Add(new AParameter(name(L"Pick Run"), AParameter::eObject));
    }
    const wchar_t* ClassName() const override { return L"EntityAgent"; }
    EntityAgent* Clone() const override { return new EntityAgent; }

    bool ReadInputs() override
    {
        mRun = static_cast<PickRun*>(Inputs().Find(name(L"Pick Run"))->AsPointer());
        return false;
    }

    int VisitNode(Devices::ADrawContext*, TraversalState& state) override
    {
        auto* node = InterfaceCast<GeometryNode>(state.RenderNode());
        if (!mRun || !node) return 1;
        Devices::SimpleMesh* mesh = meshOf(*node);
        if (!mesh) return 2;
        const ADevMatrix world = state.WorldMatrix() ? state.WorldMatrix()->DevMatrix() : ADevMatrix();
        PickRun& run = *mRun;
        forEachTriangle(*mesh, [&](int face, const vec3<float>& ma, const vec3<float>& mb, const vec3<float>& mc) {
            const vec3<float> a = world.TransformPoint(ma), b = world.TransformPoint(mb), c = world.TransformPoint(mc);
            if (run.context->IsCullBackFace()) {
                const vec3<float> n = (b - a).Cross(c - a);
                const vec3<float> toEye = run.perspective ? run.eye - a : -run.viewDirection;
                if (n.Dot(toEye) <= 0.0f) return;
            }
            Candidate hit{node, state.Path(), state.WorldMatrix(), face, {}, 0.0f, false, {}, {}};
            if (run.region2D) {
                for (int k = 0; k < 3; ++k)
                    if (!run.project(k == 0 ? a : k == 1 ? b : c, hit.s[k], hit.depth[k])) return;
                if (!run.region2D->OverlapsTriangle(hit.s[0], hit.s[1], hit.s[2])) return;
                hit.screen = true;
                hit.world = (a + b + c) / 3.0f;
                if (auto* point = dynamic_cast<PointRegion*>(run.region2D)) {
                    // Where the pick ray through the point meets the triangle's plane.
                    XLine<float> ray;
                    const vec3<float> n = (b - a).Cross(c - a);
                    if (run.draw->ScreenPointToWorldRay(point->Point().x, point->Point().y, ray)) {
                        const float dn = ray.Direction().Dot(n);
                        if (std::fabs(dn) > 1e-12f) {
                            const float t = (a - ray.Point()).Dot(n) / dn;
                            hit.world = ray.PointAtDistance(t);
                        }
                    }
                }
            } else if (auto* sphere = dynamic_cast<SphereRegion*>(run.region)) {
                const vec3<float> q = closestOnTriangle(sphere->Center(), a, b, c);
                if ((q - sphere->Center()).Length() > sphere->Radius()) return;
                hit.world = q;
            } else {
                return;
            }
            hit.distance = run.distanceOf(hit.world);
            run.candidates.push_back(std::move(hit));
        });
        return 2;
    }

private:
    PickRun* mRun = nullptr;
};

// Keeps the candidates that are nearest somewhere in the region.
std::vector<bool> visibleCandidates(const PickRun& run)
{
    const std::size_t n = run.candidates.size();
    std::vector<bool> visible(n, false);
    if (auto* point = dynamic_cast<PointRegion*>(run.region2D)) {
        float nearest = std::numeric_limits<float>::infinity();
        std::vector<float> depth(n);
        for (std::size_t i = 0; i < n; ++i) nearest = std::min(nearest, depth[i] = depthAt(run.candidates[i], point->Point()));
        for (std::size_t i = 0; i < n; ++i) visible[i] = depth[i] <= nearest + 1e-6f;
        return visible;
    }
    vec2<float> lo, hi;
    run.region2D->Bounds(lo, hi);
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x))), y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    const int x1 = std::min(static_cast<int>(run.width), static_cast<int>(std::ceil(hi.x)));
    const int y1 = std::min(static_cast<int>(run.height), static_cast<int>(std::ceil(hi.y)));
    if (x1 <= x0 || y1 <= y0) return visible;
    const int w = x1 - x0;
    std::vector<float> buffer(static_cast<std::size_t>(w) * static_cast<std::size_t>(y1 - y0),
                              std::numeric_limits<float>::infinity());
    // Calls f(pixel index, depth) for the region's pixels a triangle covers.
    auto cover = [&](const Candidate& c, auto f) {
        const float minX = std::min({c.s[0].x, c.s[1].x, c.s[2].x}), maxX = std::max({c.s[0].x, c.s[1].x, c.s[2].x});
        const float minY = std::min({c.s[0].y, c.s[1].y, c.s[2].y}), maxY = std::max({c.s[0].y, c.s[1].y, c.s[2].y});
        bool any = false;
        for (int y = std::max(y0, static_cast<int>(std::floor(minY))); y < std::min(y1, static_cast<int>(std::ceil(maxY)) + 1); ++y)
            for (int x = std::max(x0, static_cast<int>(std::floor(minX))); x < std::min(x1, static_cast<int>(std::ceil(maxX)) + 1); ++x) {
                const vec2<float> p{x + 0.5f, y + 0.5f};
                if (!Region2D::PointInTriangle(p, c.s[0], c.s[1], c.s[2]) || !run.region2D->Contains(p)) continue;
                any = true;
                f(static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x - x0), depthAt(c, p));
            }
        if (!any) {
            // Too small to cover a pixel centre: its centroid stands for it.
            const vec2<float> p = (c.s[0] + c.s[1] + c.s[2]) * (1.0f / 3.0f);
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            if (x >= x0 && x < x1 && y >= y0 && y < y1)
                f(static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x - x0), depthAt(c, p));
        }
    };
    for (const Candidate& c : run.candidates)
        cover(c, [&](std::size_t i, float d) { buffer[i] = std::min(buffer[i], d); });
    for (std::size_t k = 0; k < n; ++k)
        cover(run.candidates[k], [&](std::size_t i, float d) {
            if (d <= buffer[i] + 1e-6f) visible[k] = true;
        });
    return visible;
}

struct Traversal {
    PickRun& run;
    std::vector<AAgent*> agents;
    std::vector<ARenderNode*> path;
    bool stopped = false;

    // Skips (false) a subtree whose box misses a 2D region; marks one
    // wholly inside.
    bool placeBox(const SBox3& box, TraversalState& state)
    {
        if (!run.region2D || box.IsEmpty()) return true;
        vec2<float> lo, hi;
        run.region2D->Bounds(lo, hi);
        vec2<float> smin{1e30f, 1e30f}, smax{-1e30f, -1e30f};
        bool inside = true;
        for (int i = 0; i < 8; ++i) {
            const vec3<double> c = box[i];
            vec2<float> s;
            float depth;
            if (!run.project({static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)}, s, depth))
                return true; // reaches behind the eye: test its content
            smin = {std::min(smin.x, s.x), std::min(smin.y, s.y)};
            smax = {std::max(smax.x, s.x), std::max(smax.y, s.y)};
            inside = inside && run.region2D->Contains(s);
        }
        if (smax.x < lo.x || smin.x > hi.x || smax.y < lo.y || smin.y > hi.y) return false;
        if (inside) state.CullingState(state.CullingState() | eInsideRegion);
        return true;
    }

    void visit(ARenderNode* node, const ADevMatrix& parent)
    {
        if (!node || stopped || node->TestAny(Devices::eNodeHidden | Devices::eNodeNotPickable)) return;
        const ADevMatrix world = node->WorldMatrix() ? ADevMatrix::Multiply(node->WorldMatrix()->DevMatrix(), parent) : parent;
        path.push_back(node);
        AutoPtr<TraversalState> state(new TraversalState);
        state->RenderNode(node);
        state->SpatialNode(node);
        state->Path(path);
        state->WorldMatrix(new SharedMatrix(world));
        SBox3 box = node->LocalBox();
        box.TransformAndRebox(world);
        state->CurrentBox(box);
        int answer = 1;
        if (placeBox(box, *state))
            for (AAgent* agent : agents) {
                answer = agent->VisitNode(run.draw, *state);
                if (answer != 1) break;
            }
        else
            answer = 4;
        if (answer == 3 || state->SelectionState().IsAborted()) stopped = true;
        if (answer != 4 && !stopped)
            if (auto* group = InterfaceCast<BaseGroupNode>(node))
                for (int i = 0; i < group->Children().Count() && !stopped; ++i) visit(group->Children()[i], world);
        path.pop_back();
    }
};

// Turns the gathered candidates into hits.
void record(PickRun& run, IIntersectionList& list)
{
    std::vector<bool> keep(run.candidates.size(), true);
    if (run.context->VisibleOnly() && run.region2D) keep = visibleCandidates(run);
    if (run.context->SelectionLevel() == SelectionContext::eLevelNode) {
        // One hit per node: its nearest face (the earlier on a tie).
        std::map<ARenderNode*, std::size_t> best;
        for (std::size_t i = 0; i < run.candidates.size(); ++i) {
            if (!keep[i]) continue;
            auto [it, added] = best.emplace(run.candidates[i].node, i);
            if (!added && run.candidates[i].distance < run.candidates[it->second].distance) it->second = i;
        }
        std::vector<bool> chosen(run.candidates.size(), false);
        for (const auto& entry : best) chosen[entry.second] = true;
        keep = chosen;
    }
    const int before = list.Count();
    for (std::size_t i = 0; i < run.candidates.size(); ++i) {
        if (!keep[i]) continue;
        Candidate& c = run.candidates[i];
        IIntersection* hit = list.NewItemIntersection();
        hit->Node(c.node);
        hit->Path(c.path);
        hit->Matrix(c.matrix.get());
        hit->FaceIndex(run.context->SelectionLevel() == SelectionContext::eLevelNode ? -1 : c.face);
        hit->WorldPoint(c.world);
        hit->HitDistance(c.distance);
        list.Add(hit);
        NodeState state;
        hit->CheckOnHitCB(run.context, state);
        if (state.IsAborted()) break;
    }
    if (run.context->SelectionOutput() == SelectionContext::eOutputPoint || run.context->IsFirstHit())
        list.SortByDistance();
    if (run.context->IsFirstHit() && list.Count() > before) list.Truncate(std::max(before, 1));
}

} // namespace

SelectionStage::SelectionStage(Devices::AVirtualDevice*) {}
SelectionStage::~SelectionStage() = default;

bool SelectionStage::Initialize(bool standardAgents)
{
    auto* names = new StringList;
    auto* agents = new AgentList;
    if (standardAgents) {
        names->names.push_back(L"EntityAgent");
        agents->Insert(0, new EntityAgent);
    }
    auto* list = new AParameter(name(L"List of Agent Strings"), AParameter::eObject);
    list->SetObject(names);
    mArguments.Add(list);
    for (const wchar_t* argument : {L"World", L"Camera", L"Selection Region"})
        mArguments.Add(new AParameter(name(argument), AParameter::eObject));
    for (const wchar_t* argument : {L"Selection Context", L"Intersection List"})
        mArguments.Add(new AParameter(name(argument), AParameter::eObject));
    auto* agentParameter = new AParameter(name(L"List of Agents"), AParameter::eObject);
    agentParameter->SetObject(agents);
    mProperties.Add(agentParameter);
    return true;
}

bool SelectionStage::Run(double, void*)
{
    auto object = [this](const wchar_t* n) -> ARefCounted* {
        AParameter* p = mArguments.Find(name(n));
        return p ? p->AsObject() : nullptr;
    };
    auto pointer = [this](const wchar_t* n) -> void* {
        AParameter* p = mArguments.Find(name(n));
        return p ? p->AsPointer() : nullptr;
    };
    auto* camera = dynamic_cast<Devices::ARenderCamera*>(object(L"Camera"));
    auto* region = dynamic_cast<ISelectionRegion*>(object(L"Selection Region"));
    auto* context = static_cast<SelectionContext*>(pointer(L"Selection Context"));
    auto* list = static_cast<IIntersectionList*>(pointer(L"Intersection List"));
    ARefCounted* world = object(L"World");
    AParameter* agentsParameter = mProperties.Find(name(L"List of Agents"));
    auto* agents = agentsParameter ? dynamic_cast<AgentList*>(agentsParameter->AsObject()) : nullptr;
    if (!camera || !region || !context || !list || !world || !agents) return false;

    PickRun run;
    run.context = context;
    run.region = region;
    run.region2D = dynamic_cast<ISelectionRegion2D*>(region);
    if (run.region2D) {
        run.width = run.region2D->WindowSize().x;
        run.height = run.region2D->WindowSize().y;
        if (!(run.width > 0.0f) || !(run.height > 0.0f)) return false;
    }
    AutoPtr<Devices::ADrawContext> draw(new Devices::ADrawContext(nullptr));
    draw->SetCamera(*camera);
    draw->ViewportSize(static_cast<int>(run.width), static_cast<int>(run.height));
    run.draw = draw.get();
    run.eye = camera->Position();
    run.viewDirection = draw->ViewDirection();
    run.perspective = camera->IsPerspective();
    run.viewProjection = ADevMatrix::Multiply(camera->ViewMatrix(), camera->ProjectionMatrix());

    Traversal traversal{run, {}, {}, false};
    for (int i = 0; i < agents->Count(); ++i) {
        AAgent* agent = agents->At(i);
        if (AParameter* p = agent->Inputs().Find(name(L"Selection Context"))) p->SetPointer(context);
        if (AParameter* p = agent->Inputs().Find(name(L"Intersection List"))) p->SetPointer(list);
        if (AParameter* p = agent->Inputs().Find(name(L"Pick Run"))) p->SetPointer(&run);
        agent->ReadInputs();
        traversal.agents.push_back(agent);
    }
    if (auto* w = dynamic_cast<AWorld*>(world)) {
        for (int i = 0; i < w->Nodes().Count() && !traversal.stopped; ++i) traversal.visit(w->Nodes()[i], ADevMatrix());
    } else if (auto* node = dynamic_cast<ARenderNode*>(world)) {
        traversal.visit(node, ADevMatrix());
    }
    record(run, *list);
    return true;
}

} // namespace Kpx::Graphics
