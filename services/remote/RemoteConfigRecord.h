#pragma once

#include "platform/data/JsonRecord.h"
#include "services/remote/RemoteConfigData.h"

#include <string>
#include <string_view>

namespace LGF {

// A tuning record whose JSON is the fields it lists in `static constexpr auto Fields()`
// (platform/data/JsonField.h):
//
//     class FlowTesting : public LGF::RemoteConfigRecord<FlowTesting> { ... };
template <typename Derived>
class RemoteConfigRecord : public RemoteConfigData {
protected:
    std::string WriteFieldsJson() const override { return platform::JsonRecord::Write(Self()); }
    bool OverwriteFieldsJson(std::string_view text) override { return platform::JsonRecord::Overwrite(text, Self()); }

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
    Derived& Self() { return static_cast<Derived&>(*this); }
};

} // namespace LGF
