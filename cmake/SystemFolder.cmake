# The system as it is delivered: its programs, DLLs, language databases and help files
# in build/<arch>/system, apart from the test programs and test peers in bin. The run
# command starts the programs there; Brenlo records that folder as its own, and the
# manager starts Brenlo only from the folder Brenlo recorded.
set(SYSTEM_DIR ${CMAKE_BINARY_DIR}/system)
set(system_targets Tavrel Brenlo SL_DRV CAPI2032 afx xt tolbak pirsel)
set(system_files ${RUNTIME_DLLS}
    ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tavrel.mdb ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/brenlo.mdb)
foreach(target ${system_targets})
  list(APPEND system_files $<TARGET_FILE:${target}>)
endforeach()
add_custom_target(system ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SYSTEM_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${system_files} ${SYSTEM_DIR}
  # The help, once the build makes it (the Help folder beside the programs).
  COMMAND ${CMAKE_COMMAND} -DFROM=${CMAKE_RUNTIME_OUTPUT_DIRECTORY} -DTO=${SYSTEM_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/CopyHelpFiles.cmake
  COMMENT "The system's programs and DLLs in ${SYSTEM_DIR}"
  VERBATIM)
add_dependencies(system ${system_targets} tavrel_language_database brenlo_language_database)
if(TARGET tavrel_help)
  add_dependencies(system tavrel_help)
endif()
