#include "sculpt/pxsdk/Outcome.h"

namespace QPX {

namespace {

// Texts as the SDK has always reported them (spelling included).
constexpr const char* kMessages[] = {
    "The outcome was successful.",
    "A general QPX failure occurred.",
    "The requested operation did not require anything to be done.",
    "The operation succeeded, but an unexpected condition occured.",
    "The supplied enum value is unrecognized.",
    "The supplied value is out of range.",
    "Failed to open file during restore.",
    "Failed to save mesh data to file.",
    "The requested tool failed to activate.",
    "The requested tool failed to complete successfully.",
    "The PXI being used was in the wrong state for the function called.",
    "The supplied selection was empty and so the operation failed.",
    "The repair tool failed to reduce the number of defects.",
    "The supplied context did not match the persistent object being modified.",
    "Attempted to use a mesh that is inactive at the current point in the history.",
    "The supplied selection did not belong on the supplied mesh object.",
    "Attempted to use a selection that is inactive (refers to a mesh that has changed).",
    "The requested selection couldn't be processed.",
    "Attempted to start a multi-point input selection when one is already in progress.",
    "The requested result couldn't be returned.",
    "Failed to slice the mesh with the specified plane.",
    "The target mesh (or meshes) wasn't specified.",
    "The target selection wasn't specified.",
    "Exporting multiple meshes to the supplied format is currently unsupported.",
    "Unable to find a consistent normal for the mesh.",
    "Could not generate supports - there are no overhangs in the mesh.",
    "Could not generate supports - mesh was too small for support generation.",
    "Supplied id was bad - did not correspond to a mesh vertex/edge/triangle.",
    "The supplied axes were expected to be orthogonal.",
    "Brush stroke functions must be called in a specific sequence. They have been called in an incorrect sequence.",
    "The tool requires the target mesh to be connected.",
    "The tool failed to generate a mesh with the current parameter settings.",
    "Progress monitor object not attached to progress-tracked class.",
    "Object used without being successfully initialized.",
    "The tool requires separate regions to be present in the inputs.",
    "The tool requires the inputs to not contain multiple boundaries.",
    "The tool requires the inputs to contain boundary edges.",
    "Direct edits require the changes to all lie within the prespecified selection.",
    "The tool failed to generate the requested number of holes.",
    "The tool failed to subtract the holes from the hollowed mesh.",
    "The tool has detected non-manifold boundary loops in the input.",
    "The tool failed to fill a hole in the mesh.",
    "The tool cannot process nonmanifold edges and encountered one.",
    "Attempted to activate a selection that is already active.",
    "Attempted to use a selection that has been discarded.",
    "The inputs are required to contain vertices that share an edge.",
    "The inputs are required to have consistent triangle normals.",
    "Attempted to set the selection when it has already been set - the tool does not support this.",
    "Attempted to set the reference mesh when it has already been set - the tool does not support this.",
    "The supplied parameter values are inconsistent.",
};
constexpr int kMessageCount = int(sizeof(kMessages) / sizeof(kMessages[0]));
static_assert(kMessageCount == 50);

} // namespace

IMP_OUTCOME::IMP_OUTCOME(int nCode) : m_nCode(nCode) { set_message_from_code(); }

void IMP_OUTCOME::set_message_from_code()
{
    m_pMessage = (m_nCode >= 0 && m_nCode < kMessageCount) ? kMessages[m_nCode] : "";
}

bool IMP_OUTCOME::ok() const { return m_nCode == 0 || m_nCode == 2 || m_nCode == 3; }

bool IMP_OUTCOME::succeeded() const { return m_nCode == 0 || m_nCode == 3; }

OUTCOME::OUTCOME(int nCode) : m_pImpl(new IMP_OUTCOME(nCode)) {}

OUTCOME::OUTCOME(const OUTCOME& other) : m_pImpl(new IMP_OUTCOME(*other.m_pImpl)) {}

OUTCOME& OUTCOME::operator=(const OUTCOME& other)
{
    m_pImpl->m_nCode = other.m_pImpl->m_nCode;
    m_pImpl->m_pMessage = other.m_pImpl->m_pMessage;
    return *this;
}

OUTCOME::~OUTCOME() { delete m_pImpl; }

int OUTCOME::get_code() const { return m_pImpl->get_code(); }
const char* OUTCOME::get_error_string() const { return m_pImpl->get_error_string(); }
bool OUTCOME::ok() const { return m_pImpl->ok(); }
bool OUTCOME::succeeded() const { return m_pImpl->succeeded(); }

} // namespace QPX
