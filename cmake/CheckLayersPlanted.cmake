# The layer test's own test: a tree with an upward include planted in the engine maths must
# fail the check, naming the file and line; the same tree without the plant passes.
#   cmake -DROOT=<source tree> -DWORK=<scratch directory> -P cmake/CheckLayersPlanted.cmake
set(tree "${WORK}/planted")
file(REMOVE_RECURSE "${tree}")
file(MAKE_DIRECTORY "${tree}/docs" "${tree}/src/platform/math" "${tree}/src/platform/core" "${tree}/src/core")
file(COPY "${ROOT}/docs/architecture.md" DESTINATION "${tree}/docs")
file(WRITE "${tree}/src/platform/core/Time.h" "#pragma once\n#include \"platform/math/Vector3.h\"\n")
file(WRITE "${tree}/src/core/Game.h" "#pragma once\n#include \"platform/core/Time.h\"\n")
file(WRITE "${tree}/src/platform/math/Vector3.h" "#pragma once\n#include <cmath>\n")

function(check expect_failure expect_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${tree} -P "${ROOT}/cmake/CheckLayers.cmake"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}${err}")
  if(expect_failure AND rc EQUAL 0)
    message(FATAL_ERROR "The planted upward include passed the layer check:\n${said}")
  endif()
  if(NOT expect_failure AND NOT rc EQUAL 0)
    message(FATAL_ERROR "A tree that includes along the table failed the layer check:\n${said}")
  endif()
  string(FIND "${said}" "${expect_text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "The layer check did not say \"${expect_text}\":\n${said}")
  endif()
endfunction()

check(FALSE "3 files include along the table")
file(APPEND "${tree}/src/platform/math/Vector3.h" "// the plant\n#include \"platform/core/Time.h\"\n")
check(TRUE "src/platform/math/Vector3.h:4: #include \"platform/core/Time.h\" is in 'platform/core', which 'platform/math' may not include.")
file(REMOVE_RECURSE "${tree}")
