#pragma once

#include <cstdint>

#include "fbx/scene/shading/FbxBindingTableBase.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxBindingOperator : public FbxBindingTableBase {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxBindingOperator(FbxManager* manager, const char* name);
    ~FbxBindingOperator() override;
    static void UnregisterFunctions();
    void ValueToString();
    static FbxBindingOperator* Create(FbxManager* manager, const char* name);
    static void RegisterFunctions();
    void Function();
    void ConstructProperties(bool forceSet) override;
    void FreeEvaluationResult(int dididoFbxtypedeallocateForThat);
    void FunctionCreator();
    void FunctionRegistry();
    FbxImplementation* GetImplementation();
    void ValueToInt();
    void ValueToFloat();
    void ValueToDouble3();
    void ValueToDistance();
    void ValueToBool();
    void InstantiateFunction(int aPrivate, int runByTheTwo);
    void Evaluate(FbxObject* object, int typeOut, double valueOut);
    void ReverseEvaluate(int target, int input, double valueOut, int typeOut, FbxObject* setObjectFlag, int index);
    void EvaluateEntry(FbxObject* object, const char* name, int typeOut, double valueOut);
    int GetEntryProperty(FbxObject* object, const char* name, const FbxProperty& propertyOut);
};

} // namespace didido
