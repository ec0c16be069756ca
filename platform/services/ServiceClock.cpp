#include "platform/services/ServiceClock.h"

#include <chrono>

namespace platform {

SecondsClock SteadySecondsClock()
{
    return [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

SecondsClock WallSecondsClock()
{
    return [] {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    };
}

} // namespace platform
