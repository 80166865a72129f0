# The program's translations. Every text the UI shows goes through tr() (or QT_TRANSLATE_NOOP for the core's
# labels); lupdate collects them into the catalogues of resources/translations (zelvo_<language>.ts), and
# lrelease compiles each catalogue into a .qm embedded in the program under :/i18n.
#
# lupdate runs only on request (`cmake --build build --target update_translations`), never in a normal build,
# so an incremental build stays fast; lrelease runs when a catalogue changed. The test `translations_current`
# runs the same lupdate on a copy of the catalogues and fails when the committed ones are out of date with the
# sources, so they cannot drift.

# The languages the program ships. English is the source language: its catalogue holds the sentences every
# language translates and the English plural forms of the %n texts ("1 task", "2 tasks").
set(ZELVO_LANGUAGES en)
set(ZELVO_TRANSLATIONS_DIR "${PROJECT_SOURCE_DIR}/resources/translations")
# No source locations in the catalogues: a moved line would otherwise change them. Texts gone from the sources
# leave the catalogues, so they mirror the sources exactly.
set(ZELVO_LUPDATE_OPTIONS -locations none -no-obsolete -silent)

# The existing C++ sources and headers of the given targets, as absolute paths.
function(zelvo_translatable_sources out)
    set(result)
    foreach(target IN LISTS ARGN)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|h)$")
                continue()
            endif()
            get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
            if(path MATCHES "^${PROJECT_SOURCE_DIR}/src/" AND EXISTS "${path}")
                list(APPEND result "${path}")
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES result)
    list(SORT result)
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# zelvo_add_translations(<target> SOURCES_OF <targets>...): the catalogues of ZELVO_LANGUAGES from the sources of
# the listed targets, compiled and embedded into <target>, plus the update_translations target and the check.
function(zelvo_add_translations target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES_OF")
    zelvo_translatable_sources(sources ${arg_SOURCES_OF})
    set(ts_files)
    foreach(language IN LISTS ZELVO_LANGUAGES)
        list(APPEND ts_files "${ZELVO_TRANSLATIONS_DIR}/zelvo_${language}.ts")
    endforeach()
    set(include_dirs "${PROJECT_SOURCE_DIR}/src")

    qt_add_translations(${target}
        TS_FILES ${ts_files}
        SOURCES ${sources}
        INCLUDE_DIRECTORIES ${include_dirs}
        LUPDATE_OPTIONS ${ZELVO_LUPDATE_OPTIONS}
        LRELEASE_OPTIONS -silent
        RESOURCE_PREFIX "/i18n")

    if(ZELVO_BUILD_TESTS)
        # The check reads the same source list as update_translations, from a file written at generation time.
        set(list_file "${CMAKE_CURRENT_BINARY_DIR}/.lupdate/zelvo_translation_check.cmake")
        file(GENERATE OUTPUT "${list_file}" CONTENT
             "set(sources \"${sources}\")\nset(include_dirs \"${include_dirs}\")\nset(ts_files \"${ts_files}\")\nset(lupdate_options \"${ZELVO_LUPDATE_OPTIONS}\")\n")
        add_test(NAME translations_current
                 COMMAND "${CMAKE_COMMAND}" "-DLUPDATE=$<TARGET_FILE:Qt6::lupdate>" "-DLIST_FILE=${list_file}"
                         "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/.lupdate/check"
                         -P "${PROJECT_SOURCE_DIR}/cmake/CheckTranslations.cmake")
        set_tests_properties(translations_current PROPERTIES LABELS i18n)
    endif()
endfunction()
