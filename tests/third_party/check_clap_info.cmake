# Runs clap-info (under EMULATOR in the Windows builds) and checks what it
# says, with CMake's own JSON reader:
#   help     --help lists the options and exits with 0;
#   report   on the fixture plug-in it exits with 0 and reports the fixture's
#            descriptor, its one parameter and its two ports where the CLAP
#            tests will read them;
#   refuses  on the fixture that fails init it exits with a failure.
#   -DMODE=... -DEMULATOR=... -DCLAP_INFO=path -DPLUGIN=path -P check_clap_info.cmake
#
# clap-info runs in the plug-in's folder and is given a relative path (with
# ./, which dlopen needs to look there): the Windows build's option parser
# takes an argument that starts with '/' for an option, as Windows programs
# do, so a Unix path would not reach it as a file.
get_filename_component(plugin_dir "${PLUGIN}" DIRECTORY)
get_filename_component(plugin_name "${PLUGIN}" NAME)
set(plugin_name ./${plugin_name})
if(NOT plugin_dir)
    set(plugin_dir ${CMAKE_CURRENT_BINARY_DIR})
endif()

function(run_clap_info)
    execute_process(COMMAND ${EMULATOR} ${CLAP_INFO} ${ARGN} WORKING_DIRECTORY ${plugin_dir}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(status "${status}" PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

function(fail what)
    message("${output}")
    message(FATAL_ERROR "clap-info ${MODE}: ${what}")
endfunction()

# Requires the value at a path of keys and indexes in the report to be the
# expected one; numbers compare as numbers (clap-info writes -60 as -60.0).
function(expect expected)
    string(JSON actual ERROR_VARIABLE error GET "${report}" ${ARGN})
    string(JOIN " / " where ${ARGN})
    if(error)
        fail("no ${where} in the report: ${error}")
    endif()
    set(number "^-?[0-9]+(\\.[0-9]+)?$")
    if(NOT "${actual}" STREQUAL "${expected}"
       AND NOT (expected MATCHES "${number}" AND actual MATCHES "${number}"
                AND actual EQUAL expected))
        fail("${where} is '${actual}', not '${expected}'")
    endif()
endfunction()

if(MODE STREQUAL "help")
    run_clap_info(--help)
    if(NOT status EQUAL 0 OR NOT output MATCHES "--file" OR NOT output MATCHES "--params")
        fail("exit status ${status}, or the options are not listed")
    endif()
elseif(MODE STREQUAL "report")
    set(report_file clap-info-report.json)
    file(REMOVE ${plugin_dir}/${report_file})
    run_clap_info(--output ${report_file} ${plugin_name})
    if(NOT status EQUAL 0 OR NOT EXISTS ${plugin_dir}/${report_file})
        fail("exit status ${status}, or no report")
    endif()
    file(READ ${plugin_dir}/${report_file} report)
    set(plugin plugins 0)
    set(params ${plugin} extensions clap.params)
    set(ports ${plugin} extensions clap.audio-ports)
    expect(1 plugin_count)
    expect(zt.tests.clap-fixture ${plugin} descriptor id)
    expect("CLAP fixture" ${plugin} descriptor name)
    expect("zt tests" ${plugin} descriptor vendor)
    expect(1.0.0 ${plugin} descriptor version)
    expect(audio-effect ${plugin} descriptor features 0)
    expect(stereo ${plugin} descriptor features 1)
    expect(ON ${params} implemented)
    expect(1 ${params} param-count)
    expect(0x7 ${params} param-info 0 id)
    expect(Gain ${params} param-info 0 name)
    expect(-60 ${params} param-info 0 values min)
    expect(12 ${params} param-info 0 values max)
    expect(-6 ${params} param-info 0 values default)
    expect(-6 ${params} param-info 0 values current)
    expect(auto ${params} param-info 0 flags 0)
    foreach(direction input output)
        expect(1 ${ports} ${direction}-port-count)
        expect(2 ${ports} ${direction}-ports 0 channel-count)
        expect(stereo ${ports} ${direction}-ports 0 port-type)
        expect(CLAP_AUDIO_PORT_IS_MAIN ${ports} ${direction}-ports 0 flags fields 0)
    endforeach()
elseif(MODE STREQUAL "refuses")
    run_clap_info(${plugin_name})
    if(status EQUAL 0 OR NOT output MATCHES "Unable to init plugin")
        fail("exit status ${status} for a plug-in that fails init")
    endif()
else()
    message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
