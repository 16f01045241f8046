# Installation and the Debian package.
#
# Programs go to bin/, the shared libraries and the point-cloud import
# plug-in to lib/. Everything installed finds its libraries through the run
# path $ORIGIN/../lib, so an installed tree works wherever it is put and from
# any working folder; the build tree keeps its own run path to build/lib.
# Included before the library folders (the run path is a target property set
# when each target is made); lumora_add_library installs every shared
# library, the program and plug-in folders install their own targets.

set(LUMORA_INSTALL_BINDIR bin)
set(LUMORA_INSTALL_LIBDIR lib)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${LUMORA_INSTALL_LIBDIR}")
set(CMAKE_INSTALL_RPATH_USE_LINK_PATH OFF)

# lumora_install_program(target...) / lumora_install_module(target...)
function(lumora_install_program)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${LUMORA_INSTALL_BINDIR} COMPONENT runtime)
endfunction()
function(lumora_install_module)
  install(TARGETS ${ARGN} LIBRARY DESTINATION ${LUMORA_INSTALL_LIBDIR} COMPONENT runtime)
endfunction()

# lumora_add_install_test(): the tests that install into a temporary prefix,
# and build the Debian package, and convert the sample model with the
# installed and with the packaged program.
function(lumora_add_install_test)
  add_test(NAME install.converter COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/InstallTest.cmake)
  set_tests_properties(install.converter PROPERTIES LABELS install)
  add_test(NAME install.debian COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/PackageTest.cmake)
  set_tests_properties(install.debian PROPERTIES LABELS install)
endfunction()

# The Debian package is built from the same install rules:
#   cpack -G DEB   (in the build folder) gives lumoraphoto_<version>_<arch>.deb
# Its dependencies come from the installed binaries (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME lumoraphoto)
set(CPACK_PACKAGE_VENDOR "Lumoraphoto developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Photographs to textured 3D meshes: engine libraries, model converter and point-cloud import plug-in")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lumoraphoto developers <lumoraphoto@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries are in the package itself; dpkg-shlibdeps finds them here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/${LUMORA_INSTALL_LIBDIR})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
