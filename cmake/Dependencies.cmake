# Every dependency comes from a Debian package (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
# Clip files (WAV, Ogg Vorbis, FLAC) are decoded by libsndfile.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# Ogg Vorbis headers are read with libvorbis before libsndfile sees them.
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis ogg)
# Linked only to quiet ALSA's own error printing while the sound device is opened.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
find_package(box2d REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(simdjson REQUIRED)
find_package(Threads REQUIRED)
if(ORVEL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ORVEL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The standard and engine headers nearly every source includes, parsed once per target instead of
# once per source: it takes about a third off a clean build, which CI pays twice.
option(ORVEL_PCH "Precompile the common headers" ON)
function(orvel_precompile_common target)
  if(ORVEL_PCH)
    target_precompile_headers(${target} PRIVATE <string> <vector> <algorithm> <functional> <memory> <cmath>
      "${PROJECT_SOURCE_DIR}/platform/scene/SceneObject.h" "${PROJECT_SOURCE_DIR}/platform/data/ComponentRegistry.h"
      "${PROJECT_SOURCE_DIR}/platform/world/World.h" ${ARGN})
  endif()
endfunction()

# Adds a library made of every source under the calling folder.
function(orvel_layer_library target alias)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    orvel_precompile_common(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
  add_library(${alias} ALIAS ${target})
endfunction()

# Links layer libraries whole: components and asset kinds register themselves from static
# initialisers in their own .cpp files, which a plain static link would drop when nothing else
# in that file is referenced. Interface libraries (a layer without sources yet) link as they are.
function(orvel_link_layers target scope)
  set(items)
  foreach(lib ${ARGN})
    get_target_property(_type ${lib} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
      list(APPEND items "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      list(APPEND items ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} ${scope} ${items})
endfunction()
