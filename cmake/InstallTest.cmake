# Installs the build into a fresh temporary prefix and converts the sample
# model with the installed converter, run from a folder outside both trees
# with no library search path set, so that only the installed run path can
# find the libraries.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -P InstallTest.cmake
# The prefix lies outside the build tree, so that a library found there can
# only have come through the installed run path.
set(temporary $ENV{TMPDIR})
if(NOT temporary)
  set(temporary /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(prefix ${temporary}/lumoraphoto-install-test-${suffix})
file(REMOVE_RECURSE ${prefix})

function(fail text)
  file(REMOVE_RECURSE ${prefix})
  message(FATAL_ERROR "${text}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  fail("cmake --install failed (${result}): ${errors}")
endif()

set(converter ${prefix}/bin/vxmconverter)
set(plugin ${prefix}/lib/vxmzktplugin.lmip)
foreach(installed ${converter} ${plugin} ${prefix}/lib/libmrv_mesh_io.so ${prefix}/lib/libmrv_mesh_common.so)
  if(NOT EXISTS ${installed})
    fail("not installed: ${installed}")
  endif()
endforeach()
if(EXISTS ${prefix}/bin/pointcloud_host)
  fail("the point-cloud stand-in host is a test program and must not be installed")
endif()

# Every installed binary finds its libraries relative to itself, never in the build tree.
file(GLOB libraries ${prefix}/lib/*.so ${prefix}/lib/*.lmip)
foreach(binary ${converter} ${libraries})
  file(READ_ELF ${binary} RUNPATH runpath RPATH rpath)
  if(NOT "${runpath}${rpath}" STREQUAL "$ORIGIN/../lib")
    fail("${binary}: run path is '${runpath}${rpath}', expected '$ORIGIN/../lib'")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ldd ${binary}
    OUTPUT_VARIABLE linked RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR linked MATCHES "not found" OR linked MATCHES "${BUILD_DIR}/")
    fail("${binary} does not resolve its libraries from the installed tree:\n${linked}")
  endif()
endforeach()

set(work ${prefix}/elsewhere)
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
    ${converter} --input ${SOURCE_DIR}/testdata/models/textured_cube.obj --output cube.vxm
  WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT EXISTS ${work}/cube.vxm)
  fail("installed converter failed (${result}):\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${converter} --fileversion --input cube.vxm
  WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "Vxm file version: 1\\.9")
  fail("installed converter cannot read its own package (${result}):\n${out}${err}")
endif()

file(REMOVE_RECURSE ${prefix})
message(STATUS "Installed converter converted the sample model")
