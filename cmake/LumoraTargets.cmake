# Helpers shared by every library folder.
#
# lumora_add_library(NAME [STATIC|SHARED|MODULE] DIRS dir... [EXCLUDE regex...])
#   Builds a library from every .cpp below the given folders (relative to the
#   calling CMakeLists; each must exist), leaving out tests/ folders. Include
#   root is src/. Shared libraries are installed (see LumoraInstall).
# lumora_add_tests(NAME LIBS lib... [DIRS dir...])
#   Builds NAME_tests from tests/*.cpp (or the given folders, which must
#   exist; a library without a tests/ folder gets no test program), links GoogleTest
#   and the listed libraries, and registers every test with the label NAME.
# lumora_add_test_child(NAME FOR library SOURCES source... LIBS lib...)
#   Builds a program that the library's tests start from bin/ (sources in a
#   testchild/ folder, which the library itself leaves out).
#
# With FUZZ=ON (clang) every library is built with coverage feedback and the
# address and undefined-behaviour checks, so that a fuzz target sees inside
# the code it drives.
#
# With SANITIZE=ON (scripts/test-sanitized) the code that reads files and
# archives carries the address and undefined-behaviour checks: the libraries
# in LUMORA_SANITIZED_LIBRARIES whole, or, where LUMORA_SANITIZED_PART_<lib>
# gives a pattern, only those of their sources and tests whose text matches
# it (the ones that use the library's byte readers). Test programs are built
# quickly without checks of their own; everything else is compiled exactly
# as in the plain build, so that the compiler cache serves it when both
# builds run one after the other. Every program links the sanitizer runtimes.

set(LUMORA_SANITIZED_LIBRARIES
  mrv_mesh_common vdp_core mrv_zip64 vdp_package mrv_mesh_io mrv_sculpt mrv_gis)
set(LUMORA_SANITIZED_PART_mrv_mesh_common "istream|stringstream|LittleEndian|ByteCursor|StreamOperators")
set(LUMORA_SANITIZED_PART_mrv_sculpt "BinarySerializer")
set(LUMORA_SANITIZE_FLAGS
  -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O0 -g1)
if(SANITIZE)
  add_link_options(-fsanitize=address,undefined)
endif()

# The .cpp sources of the list that belong to the library's sanitized part
# (all of them when the library has no pattern; test support/ always).
function(lumora_sanitized_part out library)
  set(part "")
  foreach(source IN LISTS ARGN)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(DEFINED LUMORA_SANITIZED_PART_${library} AND NOT source MATCHES "/tests/support/")
      file(STRINGS ${source} matching REGEX "${LUMORA_SANITIZED_PART_${library}}" LIMIT_COUNT 1)
      if(NOT matching)
        continue()
      endif()
    endif()
    list(APPEND part ${source})
  endforeach()
  set(${out} ${part} PARENT_SCOPE)
endfunction()

function(lumora_sanitize_library name)
  if(SANITIZE AND name IN_LIST LUMORA_SANITIZED_LIBRARIES)
    lumora_sanitized_part(part ${name} ${ARGN})
    set_source_files_properties(${part} PROPERTIES COMPILE_OPTIONS "${LUMORA_SANITIZE_FLAGS}")
  endif()
endfunction()

# A folder named in DIRS must exist: a misspelt or missing folder would
# otherwise leave its sources out without a word.
function(lumora_require_folder target dir)
  if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    message(FATAL_ERROR "${target}: folder ${CMAKE_CURRENT_SOURCE_DIR}/${dir} is listed but missing")
  endif()
endfunction()

function(lumora_add_library name)
  cmake_parse_arguments(ARG "STATIC;SHARED;MODULE" "" "DIRS;EXCLUDE" ${ARGN})
  set(kind SHARED)
  if(ARG_STATIC)
    set(kind STATIC)
  elseif(ARG_MODULE)
    set(kind MODULE)
  endif()
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    lumora_require_folder(${name} ${dir})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/tests/|/testchild/")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} ${kind} ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(kind STREQUAL "SHARED")
    install(TARGETS ${name} LIBRARY DESTINATION ${LUMORA_INSTALL_LIBDIR} COMPONENT runtime)
  endif()
  lumora_sanitize_library(${name} ${sources})
  if(FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE
      -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
    # Whatever links an instrumented library needs the sanitizer runtimes.
    target_link_options(${name} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

function(lumora_add_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;DIRS" ${ARGN})
  if(ARG_DIRS)
    foreach(dir IN LISTS ARG_DIRS)
      lumora_require_folder(${name}_tests ${dir})
    endforeach()
  else()
    set(ARG_DIRS tests)
  endif()
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(SANITIZE AND name IN_LIST LUMORA_SANITIZED_LIBRARIES)
    lumora_sanitized_part(sources ${name} ${sources})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  if(SANITIZE)
    target_compile_options(${name}_tests PRIVATE -O0 -g0)
  endif()
  target_link_libraries(${name}_tests PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    LUMORA_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/testdata"
    LUMORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}_tests
    PROPERTIES LABELS ${name} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

function(lumora_add_test_child name)
  cmake_parse_arguments(ARG "" "FOR" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(TARGET ${ARG_FOR}_tests)
    add_dependencies(${ARG_FOR}_tests ${name})
  endif()
endfunction()
