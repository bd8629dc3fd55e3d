# Runs the standalone host for a short time and checks what it reports:
#   run         exit status 0; audio blocks went through at real-time pace with
#               a level; the window's client area is the editor's rectangle
#   screenshot  the same run with --screenshot writes a 32-bit BMP of the
#               editor's size
# Called with -DMODE -DEMULATOR -DHOST -DPLUGIN -DWORK_DIR.

set(seconds 1.5)
set(sample_rate 44100)
set(arguments ${PLUGIN} --seconds ${seconds})
if(MODE STREQUAL "screenshot")
    set(seconds 1)
    set(shot ${WORK_DIR}/standalone_screenshot.bmp)
    file(REMOVE ${shot})
    set(arguments ${PLUGIN} --seconds ${seconds} --screenshot ${shot})
endif()

execute_process(COMMAND ${EMULATOR} ${HOST} ${arguments}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the standalone host exited with ${status}\n${errors}")
endif()

function(reported name pattern out)
    if(NOT output MATCHES "${name}: ${pattern}")
        message(FATAL_ERROR "the host did not report '${name}'")
    endif()
    set(${out} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

# The editor's rectangle sized the window.
reported("editor rectangle" "([0-9]+)x([0-9]+)" editor)
reported("client area" "([0-9]+)x([0-9]+)" client)
if(NOT editor STREQUAL "428;453")
    message(FATAL_ERROR "editor rectangle ${editor}, expected 428;453")
endif()
if(NOT client STREQUAL editor)
    message(FATAL_ERROR "client area ${client} differs from the editor rectangle ${editor}")
endif()

# Audio went through, with a level, and no faster than real time: a loop that
# forgot to wait for the device or the clock would run far ahead.
reported("audio" "[^,]+, [0-9]+ Hz, blocks of ([0-9]+) frames" block_frames)
reported("audio ran" "([0-9]+)\\.([0-9]+) s" ran)
reported("blocks processed" "([0-9]+)" blocks)
list(JOIN ran "." ran_text)
list(GET ran 0 whole)
list(GET ran 1 hundredths)
math(EXPR ran_ms "${whole} * 1000 + ${hundredths} * 10")
math(EXPR most_blocks "(${ran_ms} + 20) * ${sample_rate} / (${block_frames} * 1000) + 5")
if(blocks LESS 1)
    message(FATAL_ERROR "no audio block was processed")
endif()
if(blocks GREATER most_blocks)
    message(FATAL_ERROR "${blocks} blocks in ${ran_text} s: more than real time allows (${most_blocks})")
endif()
foreach(which input output)
    if(NOT output MATCHES "${which} peak: (-?[0-9]+\\.[0-9]) dBFS")
        message(FATAL_ERROR "no ${which} level: the signal did not reach the plug-in")
    endif()
endforeach()

if(MODE STREQUAL "screenshot")
    if(NOT EXISTS ${shot})
        message(FATAL_ERROR "no screenshot was written")
    endif()
    file(READ ${shot} header LIMIT 54 HEX)
    # Little-endian 32-bit fields of the file and info headers.
    function(field offset out)
        math(EXPR at "${offset} * 2")
        string(SUBSTRING "${header}" ${at} 8 bytes)
        string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" bytes "${bytes}")
        math(EXPR value "0x${bytes}")
        if(value GREATER 2147483647)
            math(EXPR value "${value} - 4294967296")
        endif()
        set(${out} ${value} PARENT_SCOPE)
    endfunction()
    string(SUBSTRING "${header}" 0 4 magic)
    field(18 width)
    field(22 height)
    field(28 bits) # bit count (16 bits) and compression's low half: 32 and 0
    file(SIZE ${shot} size)
    math(EXPR expected_size "54 + 428 * 453 * 4")
    if(NOT magic STREQUAL "424d" OR NOT width EQUAL 428 OR NOT height EQUAL -453
       OR NOT bits EQUAL 32 OR NOT size EQUAL expected_size)
        message(FATAL_ERROR "screenshot header: magic ${magic}, ${width}x${height}, "
                            "bits ${bits}, ${size} bytes; expected a 428x453 top-down 32-bit BMP")
    endif()
endif()
