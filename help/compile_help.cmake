# Compiles the help project with chmcmd into OUTPUT. chmcmd reports missing
# files and broken links only as warnings and exits 0 even when it writes
# nothing, so both are checked here and fail the build.
# Called with -DCHMCMD -DPROJECT -DOUTPUT.

get_filename_component(output_dir ${OUTPUT} DIRECTORY)
get_filename_component(output_name ${OUTPUT} NAME)
file(REMOVE ${OUTPUT})
# chmcmd writes the compiled file into its working folder and reads the
# sources relative to the project file.
execute_process(COMMAND ${CHMCMD} --verbosity 1 ${PROJECT}
                WORKING_DIRECTORY ${output_dir}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0 OR log MATCHES "Warning|Error|Can't")
    message(FATAL_ERROR "chmcmd failed on ${PROJECT}:\n${log}")
endif()
if(NOT EXISTS ${output_dir}/${output_name})
    message(FATAL_ERROR "chmcmd wrote no ${output_name}:\n${log}")
endif()

# chmcmd checks that linked files exist, not that the places linked inside
# them do: every "page.html#place" of the pages, the contents and the index
# must name an anchor of that page.
get_filename_component(source_dir ${PROJECT} DIRECTORY)
file(GLOB pages ${source_dir}/*.html)
file(GLOB tables ${source_dir}/*.hhc ${source_dir}/*.hhk)
set(broken "")
foreach(source IN LISTS pages tables)
    file(READ ${source} text)
    string(REGEX MATCHALL "(href|value)=\"[^\"]*#[^\"]+\"" links "${text}")
    foreach(link IN LISTS links)
        string(REGEX MATCH "^[a-z]+=\"([^\"#]*)#([^\"]+)\"$" parts "${link}")
        set(page "${CMAKE_MATCH_1}")
        set(place "${CMAKE_MATCH_2}")
        if(page STREQUAL "")
            set(target ${source})
        else()
            set(target ${source_dir}/${page})
        endif()
        if(NOT EXISTS ${target})
            string(APPEND broken "\n  ${source}: ${link} (no such page)")
            continue()
        endif()
        file(READ ${target} target_text)
        string(FIND "${target_text}" "name=\"${place}\"" found)
        if(found EQUAL -1)
            string(APPEND broken "\n  ${source}: ${link} (no such anchor)")
        endif()
    endforeach()
endforeach()
if(broken)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "broken links in the help:${broken}")
endif()
