/*
 * Holds the facts that identify a player, build, device and clock, and lists them for JSON. Gather
 * fills them from the sources; SupportData overrides it, calls this version first and then adds
 * its own facts.
 */
#pragma once

#include "platform/data/JsonField.h"
#include "services/server/SupportSources.h"

#include <cstdint>
#include <string>
#include <tuple>

// Who and what asks for support: the record carried in the support page's address.
class SupportDataLight {
public:
    static constexpr const char* SKU = "google";

    // Virtual so that a SupportData can be deleted through a pointer to this base.
    virtual ~SupportDataLight() = default;

    virtual void Gather(const SupportSources& sources);

    std::string uid;
    // Gather does not touch this, so it stays empty until it is set from outside.
    std::string extraDataKey;
    std::string title;
    std::string sku;
    std::string version;
    std::string language;
    std::string device;
    std::string os;
    std::int64_t systemTime = 0;
    std::int64_t antiTamperTime = 0;
    std::int32_t timeOffset = 0;
    // False also when no time source was given; the clock fields are then 0 unless they were set
    // before.
    bool hasTimeSync = false;

    // SupportData puts this list in front of its own, so a field added here enters both records.
    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("uid", &SupportDataLight::uid),
                          platform::Field("extraDataKey", &SupportDataLight::extraDataKey),
                          platform::Field("title", &SupportDataLight::title), platform::Field("sku", &SupportDataLight::sku),
                          platform::Field("version", &SupportDataLight::version),
                          platform::Field("language", &SupportDataLight::language),
                          platform::Field("device", &SupportDataLight::device), platform::Field("os", &SupportDataLight::os),
                          platform::Field("systemTime", &SupportDataLight::systemTime),
                          platform::Field("antiTamperTime", &SupportDataLight::antiTamperTime),
                          platform::Field("timeOffset", &SupportDataLight::timeOffset),
                          platform::Field("hasTimeSync", &SupportDataLight::hasTimeSync));
    }
};
