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
