# Runs the VST 3 SDK's validator on a bundle (under EMULATOR in the Windows
# builds): it passes when the validator exits with 0 and its result line
# counts passed tests and no failed one. A plug-in that fails some checks can
# make the validator crash part-way, with no result line at all, so both are
# required.
#   -DEMULATOR=... -DVALIDATOR=path -DBUNDLE=path [-DOPTIONS=-e] -P check_validator.cmake
execute_process(COMMAND ${EMULATOR} ${VALIDATOR} ${OPTIONS} ${BUNDLE}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCH "Result: ([0-9]+) tests passed, ([0-9]+) tests failed" result "${output}")
set(passed "${CMAKE_MATCH_1}")
set(failed "${CMAKE_MATCH_2}")
if(NOT status EQUAL 0 OR NOT result OR passed EQUAL 0 OR NOT failed EQUAL 0)
    message("${output}")
    if(NOT result)
        set(result "no result line")
    endif()
    message(FATAL_ERROR "validator ${OPTIONS} ${BUNDLE}: exit status ${status}, ${result}")
endif()
message(STATUS "validator ${OPTIONS}: ${result}")
