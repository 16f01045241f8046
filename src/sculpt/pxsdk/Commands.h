#pragma once
// The journaled free operations on meshes and selections. Each writes its
// journal entry first (failed calls are journaled too), then checks that
// the context owns the object (13) and that it is active (14 for meshes,
// 16 for selections).

#include "sculpt/pxsdk/Outcome.h"

#include <vector>

namespace QPX {

class CONTEXT;
class MESH;
class SELECTION;
class TRANSF;
template <typename T>
class vec;
template <typename T>
class dyn_vector;

OUTCOME apply_transf_to_mesh(CONTEXT* pContext, MESH* pMesh, TRANSF* pTransform);
OUTCOME remove_duplicate_triangles_from_mesh(CONTEXT* pContext, MESH* pMesh);
bool remove_mesh(CONTEXT* pContext, MESH* pMesh);
OUTCOME unstitch_nonmanifold_vertices(CONTEXT* pContext, MESH* pMesh);
SELECTION* create_empty_selection(CONTEXT* pContext, MESH* pMesh);
OUTCOME modify_selection_set(CONTEXT* pContext, SELECTION* pSelection, const dyn_vector<unsigned>& vTriangles,
                             int nMode);
OUTCOME modify_selection_set(CONTEXT* pContext, SELECTION* pSelection, const vec<unsigned>& vTriangles, int nMode);
OUTCOME reactivate_selection(CONTEXT* pContext, SELECTION* pSelection);
OUTCOME remove_selection(CONTEXT* pContext, SELECTION* pSelection);

} // namespace QPX
