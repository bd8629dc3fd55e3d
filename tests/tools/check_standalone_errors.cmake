# The standalone host refuses what it cannot run, with a message and a
# non-zero status, instead of opening a window: 2 for a wrong command line,
# 1 for a plug-in or a WAV file that cannot be loaded.
# Called with -DEMULATOR -DHOST -DPLUGIN -DWORK_DIR.

set(not_a_wav ${WORK_DIR}/not_a_wav.wav)
file(WRITE ${not_a_wav} "this is text, not RIFF audio\n")

# Each case: expected status | message fragment | arguments, separated by ^ (a
# semicolon would split the case itself).
set(cases
    "2|unknown option --bogus|${PLUGIN}^--bogus"
    "2|--seconds needs a positive number|${PLUGIN}^--seconds^soon"
    "2|--seconds needs a positive number|${PLUGIN}^--seconds^0"
    "2|--screenshot needs a file name|${PLUGIN}^--screenshot"
    "1|cannot load|${WORK_DIR}/no_such_plugin.dll^--seconds^1"
    "1|is not a WAV file|${PLUGIN}^--wav^${not_a_wav}^--seconds^1")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    string(REPLACE "^" ";" fields "${fields}")
    list(GET fields 0 expected)
    list(GET fields 1 fragment)
    list(SUBLIST fields 2 -1 arguments)
    execute_process(COMMAND ${EMULATOR} ${HOST} ${arguments}
                    TIMEOUT 30 RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL expected)
        message(FATAL_ERROR "${arguments}: status ${status}, expected ${expected}\n${errors}")
    endif()
    string(FIND "${errors}" "${fragment}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${arguments}: no message '${fragment}' in\n${errors}")
    endif()
endforeach()
