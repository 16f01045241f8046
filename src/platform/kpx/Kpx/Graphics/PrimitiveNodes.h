#pragma once

#include "platform/kpx/Kpx/Graphics/PrimitiveNode.h"
#include "platform/kpx/Kpx/Objects/BoundedPlane.h"
#include "platform/kpx/Kpx/Objects/Circle.h"
#include "platform/kpx/Kpx/Objects/LineSegment.h"
#include "platform/kpx/Kpx/Objects/Polyline.h"
#include "platform/kpx/Kpx/Objects/Sphere.h"
#include "platform/kpx/Kpx/Objects/Torus.h"
#include "platform/kpx/Kpx/Objects/TruncatedCone.h"

namespace Kpx::Graphics {

// The typed primitive nodes: each draws one kind of math model, handed to it
// through a change packet (NewMathModel) or MathModel.
template <class Base, template <class> class Model, class T>
class TypedPrimitiveNode : public Base {
public:
    Model<T>* TypedModel() const { return dynamic_cast<Model<T>*>(this->MathModel()); }
};

template <class T> class ConeNode : public TypedPrimitiveNode<ASurfaceNode, Objects::Cone, T> {};
template <class T> class CylinderNode : public TypedPrimitiveNode<ASurfaceNode, Objects::Cylinder, T> {};
template <class T> class SphereNode : public TypedPrimitiveNode<ASurfaceNode, Objects::Sphere, T> {};
template <class T> class TorusNode : public TypedPrimitiveNode<ASurfaceNode, Objects::Torus, T> {};
template <class T> class BoundedPlaneNode : public TypedPrimitiveNode<ASurfaceNode, Objects::BoundedPlane, T> {};
template <class T> class CircleNode : public TypedPrimitiveNode<ALineNode, Objects::Circle, T> {};
template <class T> class LineSegmentNode : public TypedPrimitiveNode<ALineNode, Objects::LineSegment, T> {};
template <class T> class PolylineNode : public TypedPrimitiveNode<ALineNode, Objects::Polyline, T> {};

} // namespace Kpx::Graphics
