/*
 * Collects the parts of an advert request; Build returns a copy, so later setter calls leave
 * earlier requests unchanged.
 */
#pragma once

#include "platform/services/ads/AdRequest.h"

#include <string>

namespace platform {

class AdRequestBuilder {
public:
    AdRequestBuilder& AddExtra(std::string key, std::string value);
    AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
    AdRequest Build() const { return m_request; }

private:
    AdRequest m_request;
};

} // namespace platform
