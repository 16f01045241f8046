#pragma once

#include <cstddef>
#include <cstdint>

namespace didido {

class FbxDataType;
class FbxString;

// Base type codes of property values.
enum EFbxType : int {
    eFbxUndefined = 0,
    eFbxChar = 1,       // "Byte", signed 8-bit
    eFbxUChar = 2,      // "UByte"
    eFbxShort = 3,
    eFbxUShort = 4,
    eFbxUInt = 5,       // "UInteger"
    eFbxLongLong = 6,
    eFbxULongLong = 7,
    eFbxHalfFloat = 8,
    eFbxBool = 9,
    eFbxInt = 10,       // "Integer"
    eFbxFloat = 11,
    eFbxDouble = 12,    // "Number"
    eFbxDouble2 = 13,   // "Vector2"
    eFbxDouble3 = 14,   // "Vector"
    eFbxDouble4 = 15,   // "Vector4"
    eFbxDouble4x4 = 16, // "Matrix"
    eFbxEnum = 17,
    eFbxEnumM = -17,    // "stringlist": an enumeration whose names may repeat
    eFbxString = 18,    // "KString"
    eFbxTime = 19,
    eFbxReference = 20,
    eFbxBlob = 21,
    eFbxDistance = 22,
    eFbxDateTime = 23,
};

// Codes outside -17..23 behave like 0 (no storage).
size_t FbxTypeSizeOf(int type);
int FbxTypeComponentCount(int type);
// A new default value (zeros, empty text, 0 cm, ...); null for types
// without storage.
void* FbxTypeAllocate(int type);
// Destroys and frees a value; true for every known code (also for null).
bool FbxTypeDeallocate(int type, void* value);
bool FbxTypeCompare(const void* a, const void* b, int type);
// Converts one value between base types; false, the destination unchanged,
// when the pair has no conversion.
bool FbxTypeCopy(void* destination, int destinationType, const void* source, int sourceType);
// Parses a value of the base type from text (C number parsing, classic
// locale); every form answers true.
bool FbxTypeFromText(void* destination, int type, const FbxString& text);
// The standard data type of a code ("KString" for 18); undefined for 0.
FbxDataType FbxTypeDataType(int type);

} // namespace didido
