# Fails when an #include crosses the layers the wrong way:
#   codec/core  includes only codec/core and the standard library (and the
#               compiler's SSE2 intrinsics, which need no library);
#   codec/      includes nothing of app/;
#   platform/   includes nothing of codec/ or app/.
#
#   cmake -DSOURCE_DIR=<root of the tree> -P check_layers.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Every include in the sources under folder, as "file: included".
function(includes_under folder result)
  set(found "")
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(path IN LISTS files)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${path}")
    file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([^ \t]*).*" "\\1" included "${line}")
      list(APPEND found "${shown}: ${included}")
    endforeach()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(violations "")

# The core: its own headers by their full path, standard headers (no
# extension), and the SSE2 intrinsics.
includes_under(codec/core core)
list(FILTER core EXCLUDE REGEX ": (\"codec/core/[^/\"]+\"|<[^/.>]+>|<emmintrin\\.h>)$")
list(APPEND violations ${core})

includes_under(codec codec)
list(FILTER codec INCLUDE REGEX ": \"app/")
list(APPEND violations ${codec})

includes_under(platform platform)
list(FILTER platform INCLUDE REGEX ": \"(codec|app)/")
list(APPEND violations ${platform})

if(violations)
  list(JOIN violations "\n  " shown)
  message(FATAL_ERROR "includes against the layers (app -> codec -> codec/core, platform below both):\n  ${shown}")
endif()
message(STATUS "every include keeps to its layer")
