# Fetches the pinned lucide-static package from the npm registry into the build tree (never committed) and
# embeds the icons listed in resources/icons.txt as Qt resources under :/icons/<name>.svg.
set(ZELVO_LUCIDE_VERSION "1.87.0")
set(ZELVO_LUCIDE_DIR "${CMAKE_BINARY_DIR}/_deps/lucide-static-${ZELVO_LUCIDE_VERSION}")

function(zelvo_fetch_lucide)
    if(EXISTS "${ZELVO_LUCIDE_DIR}/package/icons/search.svg")
        return()
    endif()
    find_program(NPM_PROGRAM npm)
    if(NOT NPM_PROGRAM)
        message(FATAL_ERROR "npm is needed once to fetch the icons (lucide-static ${ZELVO_LUCIDE_VERSION}); "
                            "./zelvo.sh installs it")
    endif()
    file(MAKE_DIRECTORY "${ZELVO_LUCIDE_DIR}")
    message(STATUS "Fetching lucide-static ${ZELVO_LUCIDE_VERSION}")
    execute_process(
        COMMAND "${NPM_PROGRAM}" pack "lucide-static@${ZELVO_LUCIDE_VERSION}" --silent
        WORKING_DIRECTORY "${ZELVO_LUCIDE_DIR}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE tarball
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "npm pack lucide-static@${ZELVO_LUCIDE_VERSION} failed (${result})")
    endif()
    file(ARCHIVE_EXTRACT INPUT "${ZELVO_LUCIDE_DIR}/${tarball}" DESTINATION "${ZELVO_LUCIDE_DIR}"
         PATTERNS "package/icons/*" "package/LICENSE")
endfunction()

function(zelvo_add_icon_resources target)
    zelvo_fetch_lucide()
    file(STRINGS "${PROJECT_SOURCE_DIR}/resources/icons.txt" lines)
    set(files)
    foreach(line IN LISTS lines)
        string(STRIP "${line}" name)
        if(name STREQUAL "" OR name MATCHES "^#")
            continue()
        endif()
        set(svg "${ZELVO_LUCIDE_DIR}/package/icons/${name}.svg")
        if(NOT EXISTS "${svg}")
            message(FATAL_ERROR "resources/icons.txt names an icon lucide-static does not have: ${name}")
        endif()
        list(APPEND files "${svg}")
    endforeach()
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${PROJECT_SOURCE_DIR}/resources/icons.txt")
    qt_add_resources(${target} "icons" PREFIX "/icons" BASE "${ZELVO_LUCIDE_DIR}/package/icons" FILES ${files})
endfunction()
