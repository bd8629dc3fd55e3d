# Runs the standalone host for a short time and checks what it reports:
#   run         the real plug-in: exit status 0; audio blocks went through at
#               real-time pace with a level; the window's client area is the
#               editor's rectangle, 428 x 453
#   screenshot  the same with --screenshot: a 32-bit BMP of the editor's size
#   probe       the probe plug-in (300 x 200 editor of two coloured panels,
#               halves the signal): the frame is sized before the editor opens,
#               the editor gets idle calls and is closed before the plug-in,
#               the output is the plug-in's, and the screenshot shows the
#               panels where they are
#   wav         the probe plug-in fed from a WAV file made with sox: the host
#               runs at the file's rate and plays its level
# Called with -DMODE -DEMULATOR -DHOST -DPLUGIN -DWORK_DIR (and -DSOX for wav).

set(seconds 1.5)
set(width 428)
set(height 453)
set(shot ${WORK_DIR}/standalone_${MODE}.bmp)
set(arguments ${PLUGIN} --seconds ${seconds})
if(MODE STREQUAL "screenshot" OR MODE STREQUAL "probe")
    set(seconds 1)
    file(REMOVE ${shot})
    set(arguments ${PLUGIN} --seconds ${seconds} --screenshot ${shot})
endif()
if(MODE STREQUAL "probe" OR MODE STREQUAL "wav")
    set(width 300)
    set(height 200)
endif()
if(MODE STREQUAL "wav")
    # 24-bit stereo at 48 kHz, a sine of peak 0.25 (-12.0 dBFS).
    set(wav ${WORK_DIR}/standalone_input.wav)
    execute_process(COMMAND ${SOX} -n -r 48000 -c 2 -b 24 ${wav} synth 0.5 sine 440 vol 0.25
                    RESULT_VARIABLE sox_status)
    if(NOT sox_status EQUAL 0)
        message(FATAL_ERROR "sox could not write ${wav}")
    endif()
    set(arguments ${PLUGIN} --seconds 1 --wav ${wav})
endif()

execute_process(COMMAND ${EMULATOR} ${HOST} ${arguments}
                TIMEOUT 90 RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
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
if(NOT editor STREQUAL "${width};${height}")
    message(FATAL_ERROR "editor rectangle ${editor}, expected ${width};${height}")
endif()
if(NOT client STREQUAL editor)
    message(FATAL_ERROR "client area ${client} differs from the editor rectangle ${editor}")
endif()

# Audio went through, with a level, and no faster than real time: a loop that
# forgot to wait for the device or the clock would run far ahead.
reported("audio" "[^,]+, ([0-9]+) Hz, blocks of ([0-9]+) frames" audio_format)
list(GET audio_format 0 sample_rate)
list(GET audio_format 1 block_frames)
reported("audio ran" "([0-9]+)\\.([0-9]+) s" ran)
reported("blocks processed" "([0-9]+)" blocks)
list(GET ran 0 whole)
list(GET ran 1 hundredths)
math(EXPR ran_ms "${whole} * 1000 + ${hundredths} * 10")
math(EXPR most_blocks "(${ran_ms} + 20) * ${sample_rate} / (${block_frames} * 1000) + 5")
if(blocks LESS 1)
    message(FATAL_ERROR "no audio block was processed")
endif()
if(blocks GREATER most_blocks)
    message(FATAL_ERROR "${blocks} blocks in ${whole}.${hundredths} s: more than real time "
                        "allows (${most_blocks})")
endif()
foreach(which input output)
    if(NOT output MATCHES "${which} peak: (-?)([0-9]+)\\.([0-9]) dBFS")
        message(FATAL_ERROR "no ${which} level: the signal did not reach the plug-in")
    endif()
    math(EXPR ${which}_tenths "${CMAKE_MATCH_2} * 10 + ${CMAKE_MATCH_3}")
    if(CMAKE_MATCH_1)
        math(EXPR ${which}_tenths "-${${which}_tenths}")
    endif()
endforeach()

function(bmp_field header offset out)
    math(EXPR at "${offset} * 2")
    string(SUBSTRING "${header}" ${at} 8 bytes)
    string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" bytes "${bytes}")
    math(EXPR value "0x${bytes}")
    if(value GREATER 2147483647)
        math(EXPR value "${value} - 4294967296")
    endif()
    set(${out} ${value} PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "screenshot" OR MODE STREQUAL "probe")
    if(NOT EXISTS ${shot})
        message(FATAL_ERROR "no screenshot was written")
    endif()
    file(READ ${shot} header LIMIT 54 HEX)
    string(SUBSTRING "${header}" 0 4 magic)
    bmp_field("${header}" 18 bmp_width)
    bmp_field("${header}" 22 bmp_height)
    bmp_field("${header}" 28 bits) # bit count and the low half of compression: 32 and 0
    file(SIZE ${shot} size)
    math(EXPR expected_size "54 + ${width} * ${height} * 4")
    math(EXPR top_down "-${height}")
    if(NOT magic STREQUAL "424d" OR NOT bmp_width EQUAL width OR NOT bmp_height EQUAL top_down
       OR NOT bits EQUAL 32 OR NOT size EQUAL expected_size)
        message(FATAL_ERROR "screenshot header: magic ${magic}, ${bmp_width}x${bmp_height}, "
                            "bits ${bits}, ${size} bytes; expected a ${width}x${height} "
                            "top-down 32-bit BMP")
    endif()
endif()

if(MODE STREQUAL "wav")
    if(NOT output MATCHES "audio: [^,]+, 48000 Hz")
        message(FATAL_ERROR "the plug-in did not run at the file's sample rate")
    endif()
    if(input_tenths LESS -121 OR input_tenths GREATER -119)
        message(FATAL_ERROR "input peak ${input_tenths} tenths of a dB, expected -120 from the file")
    endif()
endif()

if(MODE STREQUAL "probe")
    if(NOT output MATCHES "probe: editor opened in a ${width}x${height} client")
        message(FATAL_ERROR "the frame was not sized to the editor before it opened")
    endif()
    if(NOT output MATCHES "probe: editor closed after ([0-9]+) idle calls")
        message(FATAL_ERROR "the editor was not closed")
    endif()
    if(CMAKE_MATCH_1 LESS 5)
        message(FATAL_ERROR "only ${CMAKE_MATCH_1} idle calls in ${seconds} s")
    endif()
    if(NOT output MATCHES "editor closed after[^\n]*\n(.*\n)?probe: closed with the editor closed")
        message(FATAL_ERROR "the plug-in was not closed after its editor")
    endif()
    # The probe halves the signal: -6.0 dB, give or take a rounding.
    math(EXPR drop "${input_tenths} - ${output_tenths}")
    if(drop LESS 59 OR drop GREATER 61)
        message(FATAL_ERROR "output ${output_tenths}, input ${input_tenths} tenths of a dB: "
                            "the output is not the plug-in's")
    endif()
    # Pixels as blue, green, red, alpha: the outer panel at the top left, the
    # inner one at the lower right.
    foreach(probe "10;10;563412" "250;150;4080c0" "199;99;563412")
        list(GET probe 0 x)
        list(GET probe 1 y)
        list(GET probe 2 colour)
        math(EXPR offset "54 + (${y} * ${width} + ${x}) * 4")
        file(READ ${shot} pixel OFFSET ${offset} LIMIT 3 HEX)
        if(NOT pixel STREQUAL colour)
            message(FATAL_ERROR "screenshot pixel (${x}, ${y}) is ${pixel}, expected ${colour}")
        endif()
    endforeach()
endif()
