# Fails when a committed catalogue is out of date with the sources: runs lupdate, with the options and sources
# of update_translations, on a copy of each catalogue and compares the result with the committed file. Also
# fails when the English catalogue lacks the forms of a plural text, which would show "1 task(s)".
#
#   cmake -DLUPDATE=<lupdate> -DLIST_FILE=<sources and options> -DWORK_DIR=<scratch folder> -P CheckTranslations.cmake

include("${LIST_FILE}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(json_array out)
    set(quoted)
    foreach(entry IN LISTS ARGN)
        list(APPEND quoted "\"${entry}\"")
    endforeach()
    list(JOIN quoted ", " joined)
    set(${out} "[ ${joined} ]" PARENT_SCOPE)
endfunction()

set(copies)
foreach(ts_file IN LISTS ts_files)
    get_filename_component(name "${ts_file}" NAME)
    if(NOT EXISTS "${ts_file}")
        message(FATAL_ERROR "${ts_file} is missing; create it with: cmake --build <build> --target update_translations")
    endif()
    file(COPY_FILE "${ts_file}" "${WORK_DIR}/${name}")
    list(APPEND copies "${WORK_DIR}/${name}")
endforeach()

json_array(json_sources ${sources})
json_array(json_includes ${include_dirs})
json_array(json_translations ${copies})
file(WRITE "${WORK_DIR}/project.json"
     "{\n  \"projectFile\": \"${LIST_FILE}\",\n  \"includePaths\": ${json_includes},\n  \"sources\": ${json_sources},\n  \"translations\": ${json_translations}\n}\n")

execute_process(COMMAND "${LUPDATE}" -project "${WORK_DIR}/project.json" ${lupdate_options}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
endif()

set(stale)
foreach(ts_file IN LISTS ts_files)
    get_filename_component(name "${ts_file}" NAME)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${ts_file}" "${WORK_DIR}/${name}"
                    RESULT_VARIABLE different)
    if(different)
        list(APPEND stale "${name}")
        execute_process(COMMAND diff -u "${ts_file}" "${WORK_DIR}/${name}" OUTPUT_VARIABLE diff_text)
        message("${name} differs from the sources:\n${diff_text}")
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "Out of date with the sources: ${stale}. Update them with "
                        "`cmake --build <build> --target update_translations` and commit the result.")
endif()

# Every plural text needs its English forms, filled in by hand once in zelvo_en.ts.
foreach(ts_file IN LISTS ts_files)
    if(ts_file MATCHES "_en\\.ts$")
        get_filename_component(name "${ts_file}" NAME)
        file(READ "${ts_file}" content)
        # Semicolons would split the matches as a CMake list.
        string(REPLACE ";" "<semicolon>" content "${content}")
        string(REGEX MATCHALL "<message numerus=\"yes\">([^<]|<[^/]|</[^m])*</message>" messages "${content}")
        foreach(message IN LISTS messages)
            if(message MATCHES "type=\"unfinished\"" OR message MATCHES "<numerusform></numerusform>")
                string(REGEX MATCH "<source>[^<]*</source>" source "${message}")
                message(SEND_ERROR "${name} has no English plural forms for ${source}")
            endif()
        endforeach()
    endif()
endforeach()
