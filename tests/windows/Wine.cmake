# Test executables of the Windows build run under Wine (the toolchain's emulator), in a Wine
# prefix of their own inside the build folder, with a home folder there too: Wine links the
# Windows profile's folders (Documents, Music) into the home folder and writes menu entries
# under it, and no test may touch the user's own. Every test that runs Windows code requires
# the fixture below: it creates the prefix before the first such test and ends the prefix's
# Wine server after the last one.
# Wine shows the Unix root as drive Z:, which is how a test sees paths in the build folder.

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The Windows tests run under Wine: install wine64 (scripts/setup-windows.sh)")
endif()
set(VOSKAR_WINE "${CMAKE_CROSSCOMPILING_EMULATOR}")
get_filename_component(VOSKAR_WINESERVER "${VOSKAR_WINE}" DIRECTORY)
set(VOSKAR_WINESERVER "${VOSKAR_WINESERVER}/wineserver")

set(home "${CMAKE_BINARY_DIR}/wine-home")
set(VOSKAR_WINE_UNIX_ROOT "Z:")
set(VOSKAR_TEST_ROOT "${VOSKAR_WINE_UNIX_ROOT}${CMAKE_BINARY_DIR}")
set(VOSKAR_TEST_ENVIRONMENT
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine"
    "HOME=${home}"
    "XDG_CONFIG_HOME=${home}/.config"
    "XDG_DATA_HOME=${home}/.local/share"
    "XDG_CACHE_HOME=${home}/.cache"
    "WINEDEBUG=-all"
    # No prompts to install Wine's .NET and HTML engines: nothing here needs them.
    "WINEDLLOVERRIDES=mscoree,mshtml=")
set(VOSKAR_TEST_FIXTURES wine)

add_test(NAME wine.start
    COMMAND sh -c "mkdir -p \"$HOME\" && exec \"$0\" wineboot --init" "${VOSKAR_WINE}")
# Ends the server if it still runs (-k fails when it has already gone) and waits until it has.
add_test(NAME wine.stop COMMAND sh -c "\"$0\" -k; \"$0\" -w" "${VOSKAR_WINESERVER}")
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300
    ENVIRONMENT "${VOSKAR_TEST_ENVIRONMENT}")
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine
    ENVIRONMENT "${VOSKAR_TEST_ENVIRONMENT}")
