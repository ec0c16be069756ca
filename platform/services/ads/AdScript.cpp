/*
 * Gives each load and show outcome its enumerator's spelling as text, in views of string literals
 * that stay valid for the whole run.
 */
#include "platform/services/ads/AdScript.h"

namespace platform {

std::string_view AdLoadOutcomeName(AdLoadOutcome outcome)
{
    // There is no default case, so compilers that warn about unhandled enumerators can point at a
    // forgotten one; the final return covers values outside the enum.
    switch (outcome) {
    case AdLoadOutcome::Fill: return "Fill";
    case AdLoadOutcome::NoFill: return "NoFill";
    case AdLoadOutcome::Silent: return "Silent";
    case AdLoadOutcome::Expire: return "Expire";
    }
    return "Unknown";
}

std::string_view AdShowOutcomeName(AdShowOutcome outcome)
{
    switch (outcome) {
    case AdShowOutcome::Interactive: return "Interactive";
    case AdShowOutcome::Earn: return "Earn";
    case AdShowOutcome::CloseWithoutReward: return "CloseWithoutReward";
    case AdShowOutcome::RewardAfterClose: return "RewardAfterClose";
    case AdShowOutcome::ClickThenClose: return "ClickThenClose";
    case AdShowOutcome::FailToShow: return "FailToShow";
    case AdShowOutcome::NeverOpen: return "NeverOpen";
    case AdShowOutcome::NeverClose: return "NeverClose";
    }
    return "Unknown";
}

} // namespace platform
