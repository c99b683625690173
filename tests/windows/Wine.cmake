# Test executables of the Windows build run under Wine (the toolchain's emulator), in a Wine
# prefix of their own inside the build folder, so that no test touches the user's own.
# Wine shows the Unix root as drive Z:, which is how a test sees paths in the build folder.

set(VOSKAR_WINEPREFIX "${CMAKE_BINARY_DIR}/wine")
set(VOSKAR_TEST_ROOT "Z:${CMAKE_BINARY_DIR}")
set(VOSKAR_TEST_ENVIRONMENT
    "WINEPREFIX=${VOSKAR_WINEPREFIX}"
    "WINEDEBUG=-all"
    # No prompts to install Wine's .NET and HTML engines: nothing here needs them.
    "WINEDLLOVERRIDES=mscoree,mshtml=")
