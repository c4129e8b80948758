# cmake -DFROM=folder -DTO=folder -P CopyHelpFiles.cmake: copies the help files (.chm)
# of FROM into TO.
file(GLOB help_files ${FROM}/*.chm)
if(help_files)
  file(COPY ${help_files} DESTINATION ${TO})
endif()
