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
