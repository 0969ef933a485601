# Cross build for 32-bit Windows consoles with mingw-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TIPSEARCH_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TIPSEARCH_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${TIPSEARCH_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${TIPSEARCH_MINGW_PREFIX}-windres)

# Look for headers and libraries only in the cross environment.
set(CMAKE_FIND_ROOT_PATH /usr/${TIPSEARCH_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The runtime libraries go into the exe, so it needs only system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Windows programs run under wine on this host, e.g. for tests.
find_program(TIPSEARCH_WINE wine)
if(TIPSEARCH_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TIPSEARCH_WINE})
endif()
