# The engine layer. It is the only library that sees third-party headers.
file(GLOB_RECURSE PUSHEL_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
add_library(pushel_platform STATIC ${PUSHEL_PLATFORM_SOURCES})
target_include_directories(pushel_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(pushel_platform PRIVATE ${PUSHEL_WARNINGS})
target_compile_definitions(pushel_platform PUBLIC GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(pushel_platform
  PUBLIC glm::glm nlohmann_json::nlohmann_json Threads::Threads
  PRIVATE OpenSSL::Crypto PkgConfig::ODE PkgConfig::CCD)

# Window, drawing, interface text, sound and the developer overlay: SDL2 with its mixer and font
# libraries, OpenGL through libepoxy (also for EGL), Dear ImGui with its SDL2 and OpenGL3 backends,
# and stb for PNG files (libstb holds the implementations).
pkg_check_modules(PUSHEL_MEDIA REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer SDL2_ttf epoxy stb)
pkg_check_modules(PUSHEL_IMGUI REQUIRED IMPORTED_TARGET imgui)
target_link_libraries(pushel_platform PRIVATE PkgConfig::PUSHEL_MEDIA PkgConfig::PUSHEL_IMGUI ${CMAKE_DL_LIBS})
