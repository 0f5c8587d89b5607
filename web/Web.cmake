# The browser build (emcmake, from tools/web.sh): the libraries come built for the web in
# DROVIX_WEB_PREFIX, the header-only ones copied there alone.
set(DROVIX_WEB_PREFIX "" CACHE PATH "SDL2, Bullet and SQLite built for the web (tools/web.sh)")
if(NOT EXISTS "${DROVIX_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "DROVIX_WEB_PREFIX holds no web libraries: build with tools/web.sh")
endif()

# Exceptions carry the game's errors (settings, save, script) as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(drovix_web_library name library)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${DROVIX_WEB_PREFIX}/lib/${library}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
set(web_include "${DROVIX_WEB_PREFIX}/include")
drovix_web_library(SQLite::SQLite3 libsqlite3.a "${web_include}")
drovix_web_library(SDL2::SDL2 libSDL2.a "${web_include}/SDL2")
drovix_web_library(drovix_bullet_dynamics libBulletDynamics.a "${web_include}/bullet")
drovix_web_library(drovix_bullet_collision libBulletCollision.a "${web_include}/bullet")
drovix_web_library(drovix_bullet_math libLinearMath.a "${web_include}/bullet")
set(BULLET_LIBRARIES drovix_bullet_dynamics drovix_bullet_collision drovix_bullet_math)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set(DROVIX_SYSTEM_LIBRARIES SDL2::SDL2)
set(STB_INCLUDE_DIR "${web_include}/stb")
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/include" "${web_include}")
# The coroutine types come from std::experimental here (web/include/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The page's JavaScript lines inside the code (EM_ASM) name their arguments $0, $1...
add_compile_options(-Wno-dollar-in-identifier-extension)

# The page: drovix.js, .wasm and .data (fonts and settings at the paths the desktop reads them from),
# with the page, its script, manifest and icon beside them in web/ of the build folder.
function(drovix_web_page target)
  set(out "${CMAKE_BINARY_DIR}/web")
  set(fonts /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${out}" SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXPORTED_RUNTIME_METHODS=[FS,ccall] -sEXPORTED_FUNCTIONS=[_main,_drovix_command]
    -lidbfs.js "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    "--preload-file=${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "--preload-file=${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "--preload-file=${CMAKE_SOURCE_DIR}/config/settings.json@${CMAKE_SOURCE_DIR}/config/settings.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
  foreach(file index.html manifest.webmanifest icon.svg)
    configure_file("${CMAKE_SOURCE_DIR}/web/${file}" "${out}/${file}" COPYONLY)
  endforeach()
endfunction()
