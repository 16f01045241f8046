# Builds the Debian package from the install rules into a temporary folder,
# checks its name, contents and the dependencies found for its binaries, and
# converts the sample model with the converter unpacked from it.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -P PackageTest.cmake
set(temporary $ENV{TMPDIR})
if(NOT temporary)
  set(temporary /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(work ${temporary}/lumoraphoto-package-test-${suffix})
file(REMOVE_RECURSE ${work})

function(fail text)
  file(REMOVE_RECURSE ${work})
  message(FATAL_ERROR "${text}")
endfunction()

execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${work}/out
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs ${work}/out/lumoraphoto_*.deb)
list(LENGTH debs count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  fail("cpack -G DEB did not make one lumoraphoto_*.deb (${result}):\n${out}${err}")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Package Depends OUTPUT_VARIABLE fields RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT fields MATCHES "Package: lumoraphoto\n")
  fail("unexpected package fields:\n${fields}")
endif()
# The dependencies come from the binaries: the C library and the libraries the engine links.
foreach(dependency libc6 libtbb12 libqt5core5a libxerces-c)
  if(NOT fields MATCHES "${dependency}")
    fail("Depends lacks ${dependency}:\n${fields}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing)
foreach(path ./usr/bin/vxmconverter ./usr/lib/vxmzktplugin.lmip ./usr/lib/libmrv_mesh_io.so)
  if(NOT listing MATCHES " ${path}\n")
    fail("the package does not hold ${path}:\n${listing}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -x ${debs} ${work}/root RESULT_VARIABLE result)
file(MAKE_DIRECTORY ${work}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${work}/root/usr/bin/vxmconverter
    --input ${SOURCE_DIR}/testdata/models/textured_cube.obj --output cube.vxm
  WORKING_DIRECTORY ${work}/elsewhere RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT EXISTS ${work}/elsewhere/cube.vxm)
  fail("the packaged converter failed (${result}):\n${out}${err}")
endif()

file(REMOVE_RECURSE ${work})
message(STATUS "The Debian package holds a working converter")
