# The third-party parts of the browser build. The emscripten toolchain looks
# for packages only inside its own sysroot, so the header-only libraries from
# Debian's packages come in through small package files written here, each
# over a folder that holds nothing but that library's headers. Bullet is the
# one scripts/build-web compiled for the browser (COINBOARD_WEB_BULLET: a
# folder with include/ and lib/).
set(COINBOARD_WEB_BULLET "" CACHE PATH "Bullet compiled for the browser by scripts/build-web")
if(NOT EXISTS "${COINBOARD_WEB_BULLET}/include/btBulletDynamicsCommon.h")
    message(FATAL_ERROR "COINBOARD_WEB_BULLET must name Bullet built for the browser (scripts/build-web does it)")
endif()

set(_web_packages ${CMAKE_BINARY_DIR}/web-packages)

# coinboard_web_headers(<package> <target> <header folder> [compile definitions])
function(coinboard_web_headers package target folder)
    set(headers ${_web_packages}/${package}/include)
    file(MAKE_DIRECTORY ${headers})
    get_filename_component(name ${folder} NAME)
    file(CREATE_LINK ${folder} ${headers}/${name} SYMBOLIC)
    file(WRITE ${_web_packages}/${package}/${package}Config.cmake
         "if(NOT TARGET ${target})\n"
         "    add_library(${target} INTERFACE IMPORTED)\n"
         "    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${headers}\"\n"
         "                          INTERFACE_COMPILE_DEFINITIONS \"${ARGN}\")\n"
         "endif()\n")
    set(${package}_DIR ${_web_packages}/${package} CACHE PATH "" FORCE)
endfunction()

coinboard_web_headers(glm glm::glm /usr/include/glm)
coinboard_web_headers(nlohmann_json nlohmann_json::nlohmann_json /usr/include/nlohmann)
# fmt without the C++ locale: the game formats no number by locale ({:L}),
# so its thousands separator is fixed (a comma) and the page links no locale
# or stream code for it; and without 128-bit integers, which it formats none of.
coinboard_web_headers(fmt fmt::fmt /usr/include/fmt FMT_HEADER_ONLY FMT_STATIC_THOUSANDS_SEPARATOR=44 FMT_USE_INT128=0)

set(BULLET_INCLUDE_DIR ${COINBOARD_WEB_BULLET}/include CACHE PATH "" FORCE)
foreach(part BulletDynamics BulletCollision LinearMath)
    add_library(${part} STATIC IMPORTED)
    set_target_properties(${part} PROPERTIES IMPORTED_LOCATION ${COINBOARD_WEB_BULLET}/lib/lib${part}.a)
endforeach()

# Game and engine code catch exceptions (data loading, callbacks). With the
# browser's own exception handling rather than emscripten's emulation of it,
# which leaves every call that may throw to a JavaScript function: smaller
# and quicker code, for browsers of 2022 on (scripts/build-web's compiler
# launcher gives clang the same choice).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Standard headers the browser's C++ library has under another name.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
