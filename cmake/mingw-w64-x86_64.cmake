# Cross-building the Windows program (x86-64) on Debian with mingw-w64.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DKV25_WINDOWS_PREFIXES="WX_PREFIX;ZINT_PREFIX" ...
#
# KV25_WINDOWS_PREFIXES names the folders the static wxMSW and Zint were
# installed into (cmake/windows/build-deps.sh makes them).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model: the win32 one has no std::mutex in GCC 12, and
# wxWidgets was built with the same compilers.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile projects read this file again; they must see the prefixes too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KV25_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${KV25_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and the thread library go into each binary, so the
# program needs nothing beside it but Windows' own DLLs and its library.
# No build time in the PE headers, so that two builds of one commit match
# (stripped by the linker: binutils' strip would stamp the time again); and
# Windows 7 (6.1) as the oldest system, which the manifest names too and the
# imports need (GetTickCount64 came with Vista).
set(KV25_PE_FLAGS "-s -Wl,--no-insert-timestamp -Wl,--major-os-version,6,--minor-os-version,1 \
-Wl,--major-subsystem-version,6,--minor-subsystem-version,1")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static ${KV25_PE_FLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static ${KV25_PE_FLAGS}")
