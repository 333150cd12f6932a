# The browser page: index.html (from shell.html), index.js, index.wasm and index.data (the
# content folder and the UI font, at the paths the game reads them from) in build/web.
set(TG_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "where the page is written")
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)

add_executable(twistgrip ${web}/main_web.cpp)
target_link_libraries(twistgrip PRIVATE tg_app tg_warnings)
set_target_properties(twistgrip PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${TG_WEB_OUT})
target_link_options(twistgrip PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_tg_web_motion','_tg_web_tilt','_tg_web_store_int','_tg_web_scene','_tg_web_widget']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']"
  "SHELL:--shell-file ${web}/shell.html"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font}@${font}")
# The pack is written at link time: a changed content file relinks.
file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET twistgrip APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${packed})
add_custom_command(OUTPUT ${TG_WEB_OUT}/page.js DEPENDS ${web}/page.js
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/page.js ${TG_WEB_OUT}/page.js)
add_custom_target(tg_web_page_script DEPENDS ${TG_WEB_OUT}/page.js)
add_dependencies(twistgrip tg_web_page_script)
