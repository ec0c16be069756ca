/*
 * Passes SDK precision values 1 to 3 through; others, such as 7, become 0.
 */
#include "services/ads/AdValueArgsWrapper.h"

namespace LGF {

std::int32_t AdProviderMobileSdk::AdValueArgsWrapper::Precision() const
{
    const int precision = m_value.precision;
    return precision >= 1 && precision <= 3 ? precision : 0;
}

} // namespace LGF
