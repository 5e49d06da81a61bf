#include "platform/gl/GlDriver.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

bool IsDriverModule(std::string_view path) {
    for (std::string_view part : {"/dri/", "libgallium", "libEGL_mesa", "libGLX_mesa", "libglapi"})
        if (path.find(part) != std::string_view::npos)
            return true;
    return false;
}

}  // namespace

void KeepGlDriverLoaded() {
    std::vector<std::string> modules;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name != nullptr && IsDriverModule(info->dlpi_name))
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &modules);
    // Outside the iteration, which holds the loader's list lock. The handles are never closed: that
    // is the point.
    for (const std::string& module : modules)
        dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace platform
