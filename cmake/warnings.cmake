# One place for the warning set so every target is built the same way.
option(TG_WARNINGS_AS_ERRORS "Fail the build on any compiler warning (test.sh and CI turn it on)" OFF)
add_library(tg_warnings INTERFACE)
target_compile_options(tg_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wunused -Woverloaded-virtual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
  # A target with TG_UNCHECKED_LOOKUPS set (the test programs) goes without this one.
  $<$<NOT:$<BOOL:$<TARGET_PROPERTY:TG_UNCHECKED_LOOKUPS>>>:-Wnull-dereference>
  $<$<BOOL:${TG_WARNINGS_AS_ERRORS}>:-Werror>)
