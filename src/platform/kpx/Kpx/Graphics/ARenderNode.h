#pragma once

#include "platform/kpx/Kpx/Devices/Enums.h"
#include "platform/kpx/Kpx/Graphics/ALocaleStrategy.h"
#include "platform/kpx/Kpx/Graphics/AttributeLODList.h"
#include "platform/kpx/Kpx/Graphics/StyleGraph.h"
#include "platform/kpx/Kpx/Objects/AAttachable.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"
#include "platform/kpx/Kpx/Objects/ISpatialNode.h"
#include "platform/kpx/Kpx/Objects/SBox3.h"
#include "platform/kpx/Kpx/Objects/SharedDoubleMatrix.h"
#include "platform/kpx/Kpx/Objects/SharedMatrix.h"

#include <atomic>
#include <cstdint>

namespace Kpx::Devices {
class ADrawContext;
}

namespace Kpx::Graphics {

class AWorld;
class IChangePacket;
class TraversalState;

// Base of every node of the scene graph. A node's world matrix places it in
// its parent's frame (groups compose their matrices during traversal); a
// node without a matrix sits at its parent's origin. The node's state is
// changed through change packets (NewChangePacket), applied at once with
// UpdateNode or later by an object manager.
class ARenderNode : public Objects::ARefCounted,
                    public Objects::ISpatialNode,
                    public Objects::AAttachable,
                    public Objects::IBaseInterface {
public:
    // World-box hook of the traversal for nodes with eNodeWorldBoxHook:
    // 0 = no box (skip the node), 1 = box realised, 2 = box realised and the
    // node's matrix replaced for this traversal.
    using RealizeBoxFn = int (*)(Devices::ADrawContext*, TraversalState*, ARenderNode*);
    static RealizeBoxFn mRealizeBoxCB;
    static int RealizeWorldBoxImp(Devices::ADrawContext*, TraversalState*, ARenderNode*) { return 1; }

    ARenderNode() = default;
    ~ARenderNode() override;

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"ARenderNode"; }
    static Objects::UString* InterfaceID();

    std::uint32_t Flags() const { return mFlags.load(); }
    void SetFlags(std::uint32_t bits, bool on);
    // All of the bits set.
    bool Test(std::uint32_t bits) const { return (mFlags.load() & bits) == bits; }
    bool TestAny(std::uint32_t bits) const { return (mFlags.load() & bits) != 0; }
    // False for copies made by Clone-like duplication of shared content.
    bool IsOriginal() const { return mOriginal; }
    std::uint16_t Priority() const { return mPriority; }
    void Priority(std::uint16_t p) { mPriority = p; }

    // The node's single-precision matrix, in the node's locale.
    Objects::SharedMatrix* WorldMatrix() const { return mMatrix.get(); }
    // Shares the matrix (null removes it); the node then has no double
    // matrix and no locale.
    virtual void WorldMatrix(Objects::SharedMatrix* matrix, bool unused = false);
    // A double matrix with the locale the node is drawn in: the shared
    // matrix becomes the double one expressed in that locale. A null matrix
    // removes both.
    virtual void WorldMatrix(Objects::SharedDoubleMatrix* matrix, ALocaleStrategy* locale);
    Objects::SharedDoubleMatrix* DoubleMatrix() const { return mDoubleMatrix.get(); }
    ALocaleStrategy* Locale() const { return mLocale.get(); }
    // Box of the node in its parent's frame: its own box through its matrix
    // (and moved out of its locale).
    virtual Objects::SBox3 WorldBox() const;
    virtual Objects::SBox3 LODBox() const { return WorldBox(); }
    // Box in the node's own frame.
    virtual Objects::SBox3 LocalBox() const { return Objects::SBox3(); }

    // The style graph of line and surface styles (null: the effect's own).
    // A new style invalidates what was derived from the old one.
    StyleGraph* Style() const { return mStyle.get(); }
    void Style(StyleGraph* style);
    AttributeLODList& Attributes() { return mAttributes; }
    const AttributeLODList& Attributes() const { return mAttributes; }

    // A new, empty packet of the kind this node takes (no references yet).
    virtual IChangePacket* NewChangePacket();

    // The world holding the node, set by the world.
    AWorld* OwnerWorld() const { return mWorld; }
    void OwnerWorld(AWorld* world) { mWorld = world; }

protected:
    void Original(bool on) { mOriginal = on; }

private:
    std::atomic<std::uint32_t> mFlags{0};
    std::uint16_t mPriority = 16;
    bool mOriginal = true;
    Objects::AutoPtr<Objects::SharedMatrix> mMatrix;
    Objects::AutoPtr<Objects::SharedDoubleMatrix> mDoubleMatrix;
    Objects::AutoPtr<ALocaleStrategy> mLocale;
    Objects::AutoPtr<StyleGraph> mStyle;
    AttributeLODList mAttributes;
    AWorld* mWorld = nullptr;
};

} // namespace Kpx::Graphics
