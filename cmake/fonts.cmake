# Fonts compiled into the program besides Cairo. On Debian they come from the font packages that
# scripts/install-deps.sh installs; elsewhere (Windows) from one folder given as PAYROLL_FONT_DIR.
set(PAYROLL_FONT_DIR "" CACHE PATH
    "Folder holding Amiri-Regular.ttf, LiberationSans-Regular.ttf, LiberationSans-Bold.ttf and MaterialIcons-Regular.ttf; empty: Debian's font packages")
if(PAYROLL_FONT_DIR)
    set(PAYROLL_AMIRI_FONT "${PAYROLL_FONT_DIR}/Amiri-Regular.ttf")
    set(PAYROLL_LIBERATION_DIR "${PAYROLL_FONT_DIR}")
    set(PAYROLL_MATERIAL_ICONS_FONT "${PAYROLL_FONT_DIR}/MaterialIcons-Regular.ttf")
else()
    set(PAYROLL_AMIRI_FONT /usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf)
    set(PAYROLL_LIBERATION_DIR /usr/share/fonts/truetype/liberation2)
    set(PAYROLL_MATERIAL_ICONS_FONT /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
endif()

# The certificate's Amiri is derived at build time (cmake/map_presentation_forms.py) so that the
# text of a PDF set in it can be read back: a Python 3 with fontTools (Debian: python3-fonttools).
set(PAYROLL_PYTHON "" CACHE FILEPATH "Python 3 interpreter with fontTools; empty: the system's python3")
if(NOT PAYROLL_PYTHON)
    # Debian's own interpreter first: python3-fonttools installs there, whatever PATH finds first.
    find_program(system_python python3 PATHS /usr/bin NO_DEFAULT_PATH)
    find_program(path_python NAMES python3 python)
    foreach(candidate IN ITEMS "${system_python}" "${path_python}")
        if(candidate)
            execute_process(COMMAND "${candidate}" -c "import fontTools" RESULT_VARIABLE missing
                            OUTPUT_QUIET ERROR_QUIET)
            if(missing EQUAL 0)
                set(PAYROLL_PYTHON "${candidate}" CACHE FILEPATH "" FORCE)
                break()
            endif()
        endif()
    endforeach()
    if(NOT PAYROLL_PYTHON)
        message(FATAL_ERROR "No Python 3 with fontTools: run scripts/install-deps.sh (make does it for you)")
    endif()
endif()
