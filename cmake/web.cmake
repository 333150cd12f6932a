# The browser build: the third-party libraries come from build/web-deps/prefix (built from
# Debian's source packages by scripts/web/build-deps.sh) under the targets the desktop's
# find_package calls would give, so the modules link the same names.
set(TG_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "web libraries prefix")
if(NOT EXISTS "${TG_WEB_DEPS}/sdl2.built")
  message(FATAL_ERROR "no web libraries in ${TG_WEB_DEPS}: run scripts/build-web.sh")
endif()

function(tg_web_lib target lib)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${TG_WEB_DEPS}/lib/${lib}"
    INTERFACE_INCLUDE_DIRECTORIES "${TG_WEB_DEPS}/include;${ARGN}")
endfunction()

tg_web_lib(SQLite::SQLite3 libsqlite3.a)
tg_web_lib(ZLIB::ZLIB libz.a)
tg_web_lib(box2d::box2d libbox2d.a)
tg_web_lib(Freetype::Freetype libfreetype.a "${TG_WEB_DEPS}/include/freetype2")
tg_web_lib(SDL2::SDL2 libSDL2.a "${TG_WEB_DEPS}/include/SDL2")
tg_web_lib(tg_web_bullet libbullet.a)
set(BULLET_LIBRARIES tg_web_bullet)
set(BULLET_INCLUDE_DIRS "${TG_WEB_DEPS}/include/bullet")
set(IMGUI_INCLUDE_DIR "${TG_WEB_DEPS}/include/imgui")
set(IMGUI_LIBRARY "${TG_WEB_DEPS}/lib/libimgui.a")
set(STB_LIBRARY "")  # imgui carries its own copy of the stb parts it needs

# Header only: Debian's nlohmann-json3-dev, copied so no other /usr/include header leaks in.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TG_WEB_DEPS}/json")

# WebGL 2 and OpenAL come with Emscripten itself.
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")

add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web_compat.h")
# Emscripten's clang, not the code: the experimental coroutine header is chosen on purpose,
# EM_ASM names its arguments $0.., and clang counts float arguments to double parameters
# as promotions where GCC does not. After the shared warning set, so these win.
target_compile_options(tg_warnings INTERFACE -Wno-deprecated-experimental-coroutine
  -Wno-dollar-in-identifier-extension -Wno-double-promotion)
