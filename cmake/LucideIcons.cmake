# Embeds the Lucide icons listed in resources/icons.txt as Qt resources under :/icons/<name>.svg. The SVG files
# live in the repository (resources/icons/lucide/, with the icon set's licence), so the build fetches nothing;
# tools/update-icons.sh refreshes them from a newer lucide-static release.
set(ZELVO_ICON_DIR "${PROJECT_SOURCE_DIR}/resources/icons/lucide")

function(zelvo_add_icon_resources target)
    file(STRINGS "${PROJECT_SOURCE_DIR}/resources/icons.txt" lines)
    set(files)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(STRIP "${line}" name)
        if(name STREQUAL "")
            continue()
        endif()
        set(svg "${ZELVO_ICON_DIR}/${name}.svg")
        if(NOT EXISTS "${svg}")
            message(FATAL_ERROR "resources/icons.txt names ${name}, but resources/icons/lucide/${name}.svg is missing "
                                "(add the file, or run tools/update-icons.sh)")
        endif()
        list(APPEND files "${svg}")
    endforeach()
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${PROJECT_SOURCE_DIR}/resources/icons.txt")
    qt_add_resources(${target} "icons" PREFIX "/icons" BASE "${ZELVO_ICON_DIR}" FILES ${files})
endfunction()
