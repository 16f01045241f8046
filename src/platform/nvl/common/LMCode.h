#pragma once

#include <cstdint>

namespace Norvel::Esmira::Common {

// Result code of the common libraries' checks. Only the two values below are
// ever returned, so callers may test for either "exactly 100" or "non-zero".
using LMCode = std::int32_t;

inline constexpr LMCode LM_FAILURE = 0;
inline constexpr LMCode LM_SUCCESS = 100;

} // namespace Norvel::Esmira::Common
