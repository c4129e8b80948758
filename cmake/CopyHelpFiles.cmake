# cmake -DFROM=folder -DTO=folder -P CopyHelpFiles.cmake: copies the help beside the
# programs (the manager's Help folder, any help file of its own) from FROM into TO,
# once the build has made it.
if(IS_DIRECTORY ${FROM}/Help)
  file(COPY ${FROM}/Help DESTINATION ${TO})
endif()
file(GLOB help_files ${FROM}/*.chm ${FROM}/*.hlp)
if(help_files)
  file(COPY ${help_files} DESTINATION ${TO})
endif()
