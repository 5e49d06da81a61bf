# The engine layer. It is the only library that sees third-party headers.
file(GLOB_RECURSE PUSHEL_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
add_library(pushel_platform STATIC ${PUSHEL_PLATFORM_SOURCES})
target_include_directories(pushel_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(pushel_platform PRIVATE ${PUSHEL_WARNINGS})
target_compile_definitions(pushel_platform PUBLIC GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL
  PUSHEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(pushel_platform
  PUBLIC glm::glm nlohmann_json::nlohmann_json Threads::Threads
  PRIVATE OpenSSL::Crypto PkgConfig::ODE)
