# vorn_add_component(NAME [SOURCE...]) makes NAME.dll, a component library: it carries the registry,
# exports nothing and cleans up after its runtime.
function(vorn_add_component name)
  add_library(${name} MODULE ${ARGN} "${PROJECT_SOURCE_DIR}/registry/runtime_cleanup.cpp")
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_libraries(${name} PRIVATE vorn_registry boost_thread vorn_warnings)
  target_link_options(${name} PRIVATE LINKER:--exclude-all-symbols $<$<CONFIG:Release>:-s>)
endfunction()
