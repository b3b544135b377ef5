# Tests that the layers keep to what they declared: a probe compiled with the include folders of a
# layer (its own and what it links) includes a header the layer must not reach; the test passes when
# the compiler cannot find that header.
function(korvi_layer_probe name layer header)
  set(source ${CMAKE_BINARY_DIR}/layer_probes/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(korvi_probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_include_directories(korvi_probe_${name} PRIVATE $<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>)
  target_link_libraries(korvi_probe_${name} PRIVATE ${layer})
  add_test(NAME Layering.${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target korvi_probe_${name})
  string(REPLACE "." "\\." pattern "${header}: No such file or directory")
  set_tests_properties(Layering.${name} PROPERTIES LABELS layering PASS_REGULAR_EXPRESSION "${pattern}" TIMEOUT 120
                                             RESOURCE_LOCK korvi_build_folder)
endfunction()

korvi_layer_probe(TheToolkitBackendCannotIncludeTheProgram korvi_shell program/program.h)
korvi_layer_probe(TheToolkitBackendCannotIncludeTheRenderer korvi_shell render/render_request.h)
korvi_layer_probe(TheRuntimeCannotIncludeTheProgram korvi_core_objects program/program.h)
korvi_layer_probe(TheRuntimeCannotIncludeTheToolkitBackend korvi_core_objects shell/app_delegate.h)
korvi_layer_probe(TheRuntimeCannotIncludeTheEngine korvi_core_objects compute/compute.h)
korvi_layer_probe(TheProgramCannotIncludeTheRuntimesInside korvi_program text/text_internal.h)
korvi_layer_probe(TheProgramCannotIncludeTheToolkitBackend korvi_program shell/application.h)
korvi_layer_probe(TheRendererCannotIncludeTheToolkitBackend korvi_render shell/application.h)
korvi_layer_probe(TheEngineCannotIncludeTheRuntime korvi_compute window/window.h)
# And the other way: a header the layer declared is found, so the probes above fail for the reason
# they name.
add_library(korvi_probe_declared OBJECT EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/src/main.cpp)
target_link_libraries(korvi_probe_declared PRIVATE korvi_program)
add_test(NAME Layering.TheProgramReachesWhatItDeclared
  COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target korvi_probe_declared)
set_tests_properties(Layering.TheProgramReachesWhatItDeclared PROPERTIES LABELS layering TIMEOUT 120
                                                                     RESOURCE_LOCK korvi_build_folder)
