# vtl_add_resources(<target> <script.rc> [SYMBOL <name>] [INCLUDES <dirs>...])
# Compiles a resource script with the project's resource compiler (vtlrc)
# into a source file that embeds the resources under the given symbol
# (ModuleResources by default, which the loader looks for in a module).
function(vtl_add_resources target script)
  cmake_parse_arguments(R "" "SYMBOL" "INCLUDES" ${ARGN})
  if(NOT R_SYMBOL)
    set(R_SYMBOL ModuleResources)
  endif()
  get_filename_component(abs ${script} ABSOLUTE)
  get_filename_component(name ${script} NAME_WE)
  get_filename_component(dir ${abs} DIRECTORY)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}_res.cpp)
  set(incs -I ${dir} -I ${CMAKE_SOURCE_DIR}/platform/include -I ${CMAKE_SOURCE_DIR}/resources)
  foreach(inc ${R_INCLUDES})
    list(APPEND incs -I ${inc})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND vtlrc ${incs} -s ${R_SYMBOL} -d ${out}.d -o ${out} ${abs}
    DEPENDS vtlrc ${abs}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
