# The compiler runtime is linked dynamically (exceptions cross DLL boundaries),
# so its DLLs are copied beside the programs.
set(RUNTIME_DLLS)
if(TARGET_ARCH STREQUAL "i686")
  set(gcc_runtime libgcc_s_dw2-1.dll)
else()
  set(gcc_runtime libgcc_s_seh-1.dll)
endif()
foreach(dll libstdc++-6.dll ${gcc_runtime} libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    file(GLOB path /usr/${CMAKE_CXX_COMPILER_TARGET}*/lib/${dll}
                   /usr/lib/gcc/*-w64-mingw32/*-posix/${dll}
                   /usr/*-w64-mingw32/lib/${dll})
    list(GET path 0 path)
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "compiler runtime ${dll} not found")
  endif()
  file(COPY ${path} DESTINATION ${CMAKE_BINARY_DIR}/bin)
  list(APPEND RUNTIME_DLLS ${path})
endforeach()
