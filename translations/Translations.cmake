# The application's translations. The .ts files are the translators' sources, refreshed from
# the code and the forms with `cmake --build build --target update-translations` (lupdate);
# lrelease turns each into a .qm at build time, which is built into the application as
# :/translations and installed in share/revenue-importer/translations. Included by app/.
set(CORVANE_LANGUAGES de fr ja)
set(CORVANE_TS_DIR ${PROJECT_SOURCE_DIR}/translations)

# Debian's qt6-l10n-tools brings the programs without Qt's CMake functions for them.
get_target_property(_corvane_qmake Qt6::qmake IMPORTED_LOCATION)
get_filename_component(_corvane_qt_bin "${_corvane_qmake}" DIRECTORY)
find_program(CORVANE_LRELEASE NAMES lrelease lrelease-qt6 HINTS ${_corvane_qt_bin} /usr/lib/qt6/bin REQUIRED)
find_program(CORVANE_LUPDATE NAMES lupdate lupdate-qt6 HINTS ${_corvane_qt_bin} /usr/lib/qt6/bin REQUIRED)

# lrelease writes into this folder but does not make it.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/translations)
set(_corvane_qm_files)
set(_corvane_ts_files)
foreach(language ${CORVANE_LANGUAGES})
    set(ts ${CORVANE_TS_DIR}/revenue-importer_${language}.ts)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/translations/revenue-importer_${language}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CORVANE_LRELEASE} -silent ${ts} -qm ${qm}
        DEPENDS ${ts}
        VERBATIM)
    list(APPEND _corvane_qm_files ${qm})
    list(APPEND _corvane_ts_files ${ts})
endforeach()

qt_add_resources(app translations
    PREFIX /translations
    BASE ${CMAKE_CURRENT_BINARY_DIR}/translations
    FILES ${_corvane_qm_files})
include(GNUInstallDirs)
install(FILES ${_corvane_qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/revenue-importer/translations)

# Source locations are left out so that a change of code moves no line of the .ts files.
add_custom_target(update-translations
    COMMAND ${CORVANE_LUPDATE} -silent -locations none
            ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/platform/gui ${PROJECT_SOURCE_DIR}/resources
            -ts ${_corvane_ts_files}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Refreshing translations/*.ts from the code and the forms"
    VERBATIM)
