#include "platform/log/Logger.h"

int main(int, char**)
{
    platform::Logger::Info("bopple starting");
    return 0;
}
