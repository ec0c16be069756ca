#include "core/toolkit/ExtensionsSceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace LGF {

std::string ExtensionsSceneObject::TypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void ExtensionsSceneObject::LogMissing(const std::type_info& type)
{
    platform::Logger::Error("Expected to find component of type " + TypeName(type) + " but found none");
}

} // namespace LGF
