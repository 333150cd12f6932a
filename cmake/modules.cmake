# tg_module(NAME DIR DEPS...) builds every .cpp in DIR into a static library.
# Globbing keeps parallel work on different folders from touching shared build files.
function(tg_module name dir)
  cmake_parse_arguments(M "" "" "SYSTEM_INCLUDES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_include_directories(${name} SYSTEM INTERFACE ${M_SYSTEM_INCLUDES})
    target_link_libraries(${name} INTERFACE ${M_UNPARSED_ARGUMENTS})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_include_directories(${name} SYSTEM PUBLIC ${M_SYSTEM_INCLUDES})
    target_link_libraries(${name} PUBLIC ${M_UNPARSED_ARGUMENTS} PRIVATE tg_warnings)
  endif()
endfunction()

# tg_test(NAME DIR LIBS...) builds every .cpp in DIR into one GoogleTest program run by CTest.
function(tg_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main tg_warnings)
  # Tests reach objects and components by name and use them at once: a missing one crashes the
  # test, which fails it. Optimised builds would flag every such lookup as a possible null.
  set_target_properties(${name} PROPERTIES TG_UNCHECKED_LOOKUPS ON)
  target_compile_definitions(${name} PRIVATE
    TG_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TG_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
