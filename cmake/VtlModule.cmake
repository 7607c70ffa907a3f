# vtl_module(<target> FILENAME <NAME.EXT> [SOURCES ...] [RC <script>] [LINKS ...])
#
# Builds a module of the emulated machine: a shared object whose file name
# and SONAME are its Windows file name (VTLLIB.DLL, VTL.EXE, ...). Imports
# between modules are ordinary links; the machine's loader finds an
# imported module on the emulated drive by that name. A resource script is
# compiled into the module by the resource compiler.
include(VtlResources)

function(vtl_module target)
  cmake_parse_arguments(M "" "FILENAME;RC" "SOURCES;LINKS;RC_INCLUDES" ${ARGN})
  if(NOT M_FILENAME)
    message(FATAL_ERROR "vtl_module(${target}) needs FILENAME")
  endif()
  string(REGEX MATCH "^[^.]+" base ${M_FILENAME})
  string(REGEX MATCH "\\.[^.]+$" ext ${M_FILENAME})
  add_library(${target} SHARED ${M_SOURCES})
  if(M_RC)
    vtl_add_resources(${target} ${M_RC} INCLUDES ${M_RC_INCLUDES})
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${base}
    SUFFIX ${ext}
    LIBRARY_OUTPUT_DIRECTORY ${VTL_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # Unique symbols would keep a closed module in memory with its old state.
  target_compile_options(${target} PRIVATE -fno-gnu-unique)
  target_link_options(${target} PRIVATE -Wl,-soname,${M_FILENAME} -Wl,--no-undefined)
  target_link_libraries(${target} PRIVATE vtlplatform ${M_LINKS})
  set_property(GLOBAL APPEND PROPERTY VTL_ALL_MODULES ${target})
endfunction()
