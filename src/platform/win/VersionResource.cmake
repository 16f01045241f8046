# lumora_version_resource(<executable> COMPANY <text> DESCRIPTION <text>
#                         PRODUCT <text> [VERSION <x.y.z.w>])
# Gives an executable its version texts (file and product version default to
# the project version), readable at run time through
# platform::win::findProgramVersionResource().
function(lumora_version_resource target)
  cmake_parse_arguments(ARG "" "COMPANY;DESCRIPTION;PRODUCT;VERSION" "" ${ARGN})
  if(NOT ARG_VERSION)
    set(ARG_VERSION ${PROJECT_VERSION})
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_resource.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT
"#include \"platform/win/VersionResource.h\"
LUMORA_DEFINE_VERSION_RESOURCE(\"@ARG_COMPANY@\", \"@ARG_DESCRIPTION@\", \"@ARG_VERSION@\",
                               \"@ARG_PRODUCT@\", \"@ARG_VERSION@\");
" @ONLY)
  target_sources(${target} PRIVATE ${source})
  target_link_libraries(${target} PRIVATE mrv_platform_win)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
endfunction()
