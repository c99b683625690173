# Cross-builds for Windows x86-64 with MinGW-w64. The POSIX-thread variant of the compiler is
# the one whose libstdc++ has std::mutex and std::thread, which the framework needs.
#
# VOSKAR_WINDOWS_PREFIX names the folder where the Windows builds of the third-party
# libraries were installed; it is searched beside the compiler's own sysroot.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VOSKAR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VOSKAR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VOSKAR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VOSKAR_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VOSKAR_MINGW_TRIPLE})
if(VOSKAR_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH "${VOSKAR_WINDOWS_PREFIX}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VOSKAR_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The deliverables must run on a machine without MinGW: the compiler's runtime (libgcc,
# libstdc++, winpthread) and every third-party library go into each binary, so that only
# the system's own DLLs are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON)

# Test executables run through Wine.
if(EXISTS /usr/lib/wine/wine64)
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
endif()
