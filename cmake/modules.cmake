# The program's own modules (frontends/run/modules.h): a shared object for each part that needs
# a large library, loaded by the program only for a run that uses it. They go to lib/rings beside
# the program's folder, in the build tree as where they are installed (the program is in app/
# there and in bin/ when installed: one folder down from the top either way). A module exports
# its one entry only; the static libraries it links stay its own.
set(RINGS_MODULES_DIR lib/rings)

# rings_module(TARGET FILE SOURCE...): the module FILE.so from SOURCE..., installed with rings.
function(rings_module target file)
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${RINGS_MODULES_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  # Every symbol found when the module is linked (clang's fuzzing build leaves its sanitizers'
  # runtime to the program).
  if(NOT RINGS_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  target_link_libraries(${target} PRIVATE project_options)
  install(TARGETS ${target} LIBRARY DESTINATION ${RINGS_MODULES_DIR})
endfunction()
