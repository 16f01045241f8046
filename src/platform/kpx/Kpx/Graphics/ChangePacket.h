#pragma once

#include "platform/kpx/Kpx/Graphics/ARenderNode.h"
#include "platform/kpx/Kpx/Graphics/Billboard.h"
#include "platform/kpx/Kpx/Graphics/IChangePacket.h"
#include "platform/kpx/Kpx/Objects/MathModel.h"

namespace Kpx::Graphics {

// The change packet of any node: matrix, math model (primitive nodes) and
// the flag bits (hide, show, pickable, leave the scene).
class ChangePacket : public IChangePacket {
public:
    explicit ChangePacket(ARenderNode* node);

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"ChangePacket"; }
    static Objects::UString* InterfaceID();

    ARenderNode* Node() const override { return mNode.get(); }
    bool UpdateNode() override;
    IChangePacket* MergeChanges(IChangePacket* later) override;

    // Posts a matrix (null removes the node's matrix); applied with
    // eChangeMatrix.
    void NewMatrix(Objects::SharedMatrix* matrix);
    // Posts a math model for a primitive node, applied with eChangeModelData;
    // the node takes ownership when the packet is applied (a packet never
    // applied leaves it to the caller).
    void NewMathModel(Objects::MathModel<float>* model);
    // Posts a double matrix, applied with eChangeMatrix together with the
    // packet's locale strategy (and in place of a posted shared matrix).
    void NewDoubleMatrix(Objects::SharedDoubleMatrix* matrix);
    void LocaleStrategy(ALocaleStrategy* locale) { mLocale = locale; }
    ALocaleStrategy* LocaleStrategy() const { return mLocale.get(); }
    // Posts a style graph (null removes the node's), applied with
    // eChangeStyle.
    void NewStyleGraph(StyleGraph* style);
    // Posts a billboard (null removes the node's), applied with
    // eChangeBillboard: the node holds it as a counted attachment under
    // Billboard::InterfaceID and carries eNodeBillboard while it has one.
    void NewBillboard(Billboard* billboard);
    bool HasNewMatrix() const { return mMatrixPosted; }
    Objects::SharedMatrix* PostedMatrix() const { return mMatrix.get(); }

protected:
    // Copies the later packet's posted values of this class.
    void MergeBase(const ChangePacket& later);

private:
    Objects::AutoPtr<ARenderNode> mNode;
    bool mMatrixPosted = false;
    Objects::AutoPtr<Objects::SharedMatrix> mMatrix;
    bool mDoublePosted = false;
    Objects::AutoPtr<Objects::SharedDoubleMatrix> mDoubleMatrix;
    Objects::AutoPtr<ALocaleStrategy> mLocale;
    bool mStylePosted = false;
    Objects::AutoPtr<StyleGraph> mStyle;
    bool mBillboardPosted = false;
    Objects::AutoPtr<Billboard> mBillboard;
    bool mModelPosted = false;
    Objects::MathModel<float>* mModel = nullptr;
};

// Typed forms used by surface and curve nodes.
template <class T>
class SurfaceChangePacket : public ChangePacket {
public:
    using ChangePacket::ChangePacket;
};

template <class T>
class CurveChangePacket : public ChangePacket {
public:
    using ChangePacket::ChangePacket;
};

} // namespace Kpx::Graphics
