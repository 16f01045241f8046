#include "algorithm/repair/ZoneDetector.h"

#include <cstdint>
#include <deque>
#include <map>

#include "algorithm/repair/ConnexComponents.h"

namespace Morvik::Algorithm::ReMesh {

namespace {

bool hasFace(HalfedgeHandle h) { return h->face() != FaceHandle(); }

// Calls visit(g) for g = first, first.next.opposite, ... until back at first.
template <class Visit>
void aroundTarget(HalfedgeHandle first, Visit visit)
{
    HalfedgeHandle g = first;
    do {
        visit(g);
        g = g->next()->opposite();
    } while (g != first);
}

template <class Visit>
void aroundFace(FaceHandle face, Visit visit)
{
    HalfedgeHandle start = face->halfedge();
    HalfedgeHandle h = start;
    do {
        visit(h);
        h = h->next();
    } while (h != start);
}

} // namespace

void ZoneDetector::respectMarker(int marker)
{
    mRespectedMarker = marker;
    mbSkipMarkedZones = marker != -1;
}

bool ZoneDetector::DetectHoles(int marker, std::vector<BorderLoop>& accepted, std::vector<BorderLoop>& setAside)
{
    mRespectedMarker = marker;
    mPolyhedron.normalize_border();
    std::map<HalfedgeHandle, bool, HandleLess> visited;
    for (auto u = mPolyhedron.border_halfedges_begin(); u != mPolyhedron.halfedges_end(); ++u)
        visited[u] = false;
    for (auto u = mPolyhedron.border_halfedges_begin(); u != mPolyhedron.halfedges_end(); ++u) {
        HalfedgeHandle uh = u;
        if (visited[uh] || (hasFace(uh) && hasFace(uh->opposite())))
            continue;
        HalfedgeHandle start = hasFace(uh) ? uh->opposite() : uh;
        BorderLoop loop;
        bool accept = true;
        HalfedgeHandle h = start;
        do {
            // A faced halfedge here means a broken border cycle; it is left out.
            if (!hasFace(h))
                loop.push_back(h);
            if (hasFace(h->opposite()) && reportMarker(h->opposite()->face()) == marker)
                accept = false;
            visited[h] = true;
            visited[h->opposite()] = true;
            h = h->next();
        } while (h != HalfedgeHandle() && h != start);
        (accept ? accepted : setAside).push_back(std::move(loop));
    }
    return true;
}

bool ZoneDetector::DetectSmallConnexComponents(double factor, std::vector<Zone>& zones)
{
    if (!(factor >= 0.0 && factor < 0.5))
        return false;
    const auto limit = static_cast<std::int32_t>(static_cast<double>(mPolyhedron.size_of_vertices()) * factor);
    RepairConnexComponents pieces(kSmallPieceLabel, limit);
    mPolyhedron.delegate(pieces);
    for (const auto& piece : pieces.components) {
        if (static_cast<std::int64_t>(piece.size()) >= limit)
            continue;
        Zone zone(piece.begin(), piece.end());
        if (mbSkipMarkedZones && zoneHasMarker(zone, mRespectedMarker))
            continue;
        zones.push_back(std::move(zone));
    }
    return true;
}

void ZoneDetector::collectZone(FaceHandle seed, Zone& zone, int label) const
{
    zone.insert(seed);
    FaceSet visited;
    std::deque<FaceHandle> queue{seed};
    while (!queue.empty()) {
        FaceHandle face = queue.front();
        queue.pop_front();
        visited.insert(face);
        aroundFace(face, [&](HalfedgeHandle h) {
            FaceHandle neighbour = h->opposite()->face();
            if (neighbour == FaceHandle() || !hasZoneLabel(neighbour, label) || zone.count(neighbour))
                return;
            zone.insert(neighbour);
            if (!visited.count(neighbour))
                queue.push_back(neighbour);
        });
    }
}

void ZoneDetector::absorbIsolatedFaces(Zone& zone, int label) const
{
    FaceSet candidates;
    for (FaceHandle face : zone) {
        aroundFace(face, [&](HalfedgeHandle h) {
            for (HalfedgeHandle g = h->next()->opposite(); g != h; g = g->next()->opposite())
                if (hasFace(g) && g->face()->status != label)
                    candidates.insert(g->face());
        });
    }
    for (FaceHandle candidate : candidates) {
        int labelledNeighbours = 0;
        aroundFace(candidate, [&](HalfedgeHandle h) {
            if (hasFace(h->opposite()) && h->opposite()->face()->status == label)
                ++labelledNeighbours;
        });
        if (labelledNeighbours > 2) {
            zone.insert(candidate);
            ReMesh::setZoneLabel(candidate, label);
        }
    }
}

void ZoneDetector::mergeSingularVertices(Zone& zone, int label) const
{
    FaceSet merge;
    for (FaceHandle face : zone) {
        aroundFace(face, [&](HalfedgeHandle h) {
            int zoneEdges = 0;
            aroundTarget(h, [&](HalfedgeHandle g) {
                if (hasFace(g) && hasFace(g->opposite()) &&
                    hasZoneLabel(g->face(), label) != hasZoneLabel(g->opposite()->face(), label))
                    ++zoneEdges;
            });
            // A zone's rim crosses a plain vertex twice; more means the zone
            // touches itself there.
            if (zoneEdges <= 2)
                return;
            aroundTarget(h, [&](HalfedgeHandle g) {
                if (hasFace(g) && g->face()->status != label)
                    merge.insert(g->face());
            });
        });
    }
    for (FaceHandle face : merge) {
        zone.insert(face);
        ReMesh::setZoneLabel(face, label);
    }
}

int ZoneDetector::eulerCharacteristic(const Zone& zone)
{
    std::set<VertexHandle, HandleLess> vertices;
    std::set<HalfedgeHandle, HandleLess> seen;
    int edges = 0;
    for (FaceHandle face : zone) {
        aroundFace(face, [&](HalfedgeHandle h) {
            vertices.insert(h->vertex());
            if (!seen.insert(h).second)
                return;
            ++edges;
            if (hasFace(h->opposite()))
                seen.insert(h->opposite());
        });
    }
    return static_cast<int>(vertices.size()) + static_cast<int>(zone.size()) - edges;
}

bool ZoneDetector::zoneHasMarker(const Zone& zone, int marker)
{
    for (FaceHandle face : zone)
        if (reportMarker(face) == marker)
            return true;
    return false;
}

bool ZoneDetector::faceIsOnBorder(FaceHandle face)
{
    HalfedgeHandle h = face->halfedge();
    for (HalfedgeHandle g : {h, h->next(), h->prev()})
        if (!hasFace(g) || !hasFace(g->opposite()))
            return true;
    return false;
}

bool ZoneDetector::vertexIsOnBorder(HalfedgeHandle into)
{
    bool border = false;
    aroundTarget(into, [&](HalfedgeHandle g) { border = border || !hasFace(g); });
    return border;
}

bool ZoneDetector::zoneTouchesBorder(const Zone& zone)
{
    for (FaceHandle face : zone)
        if (faceIsOnBorder(face))
            return true;
    return false;
}

void ZoneDetector::resetLabels()
{
    for (auto f = mPolyhedron.facets_begin(); f != mPolyhedron.facets_end(); ++f)
        ReMesh::setZoneLabel(f, 0);
}

void ZoneDetector::setZoneLabel(const Zone& zone, int label)
{
    for (FaceHandle face : zone)
        ReMesh::setZoneLabel(face, label);
}

void ZoneDetector::facesAroundEdgeTriangles(HalfedgeHandle halfedge, FaceSet& faces)
{
    FaceHandle own = halfedge->face();
    for (HalfedgeHandle p = halfedge->next(); p != halfedge; p = p->next()) {
        for (HalfedgeHandle g = p->next()->opposite(); g != p; g = g->next()->opposite())
            if (hasFace(g) && g->face() != own)
                faces.insert(g->face());
    }
}

void ZoneDetector::facesAroundVertex(HalfedgeHandle into, FaceSet& faces)
{
    aroundTarget(into, [&](HalfedgeHandle g) {
        if (hasFace(g))
            faces.insert(g->face());
    });
}

} // namespace Morvik::Algorithm::ReMesh
