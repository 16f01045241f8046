#pragma once

#include "platform/kpx/Kpx/Objects/AAttachable.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"
#include "platform/kpx/Kpx/Objects/ISpatialNode.h"
#include "platform/kpx/Kpx/Objects/IWorldIterator.h"
#include "platform/kpx/Kpx/Objects/SBox3.h"

namespace Kpx::Graphics {

class ARenderNode;

// A cell of a spatial index: it holds nodes and, when it has children,
// further cells. Spatial worlds derive their cells from it.
class ISpatialCell : public Objects::ISpatialNode, public Objects::AAttachable, public Objects::IBaseInterface {
public:
    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"ISpatialCell"; }
    static Objects::UString* InterfaceID();

    bool IsCell() const override { return true; }
    virtual Objects::SBox3 WorldBox() const = 0;
    // A new iterator over the cell's nodes, then its child cells.
    virtual Objects::IWorldIterator* GetIterator(int filter) = 0;
    virtual bool HasChildren() const = 0;
    virtual int NodeCount() const = 0;
    virtual int TotalNodeCount() const = 0;
    virtual ARenderNode* NodeAt(int index) const = 0;
    // The child cell at an index (0 to 7 in an octree), or null.
    virtual ISpatialCell* ChildAt(int index) const = 0;
};

// Walks a cell: its nodes in list order (skipping empty entries), then its
// children through GetNextChild.
class CellIterator : public Objects::IWorldIterator {
public:
    explicit CellIterator(ISpatialCell* cell) : mCell(cell) {}
    void MoveFirst(const vec3<float>&) override { mPosition = -1; }
    Objects::ISpatialNode* MoveNext() override;
    // The child cell at an index past the nodes, or null.
    virtual Objects::ISpatialNode* GetNextChild(int index);

protected:
    ISpatialCell* Cell() const { return mCell; }
    int& Position() { return mPosition; }

private:
    ISpatialCell* mCell;
    int mPosition = -1;
};

} // namespace Kpx::Graphics
