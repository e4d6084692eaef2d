# The optimised build is hardened with Debian's own flags (dpkg-buildflags with hardening=+all):
# stack protector, _FORTIFY_SOURCE, full RELRO with -z now, format checks. The debug level and the
# optimisation stay the build type's (_FORTIFY_SOURCE needs an optimised build; the sanitizer build
# keeps its own flags). Older dpkg versions lack stack-clash and control-flow protection: they are
# added when the compiler has them. Executables are position independent (PIE).
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
set(hardening_compile_flags)
set(hardening_link_flags)
if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all "${DPKG_BUILDFLAGS}" --get ${kind}
            WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-(g|O)")
        if(kind STREQUAL LDFLAGS)
            list(APPEND hardening_link_flags ${flags})
        else()
            list(APPEND hardening_compile_flags ${flags})
        endif()
    endforeach()
else()
    message(WARNING "dpkg-buildflags not found: the build is not hardened")
endif()
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "PAYROLL_HAS${flag}" supported)
    if(NOT flag IN_LIST hardening_compile_flags)
        check_cxx_compiler_flag(${flag} ${supported})
        if(${supported})
            list(APPEND hardening_compile_flags ${flag})
        endif()
    endif()
endforeach()
message(STATUS "Hardening: ${hardening_compile_flags} ${hardening_link_flags}")
set(PAYROLL_HARDENED ON)
add_compile_options(${hardening_compile_flags})
add_link_options(${hardening_link_flags})

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
