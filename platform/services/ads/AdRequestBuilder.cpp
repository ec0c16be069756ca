/*
 * Fills in a request piece by piece, each setter returning the builder itself so that calls can be
 * chained.
 */
#include "platform/services/ads/AdRequestBuilder.h"

namespace platform {

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value)
{
    m_request.extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected)
{
    m_request.childDirected = childDirected;
    return *this;
}

} // namespace platform
