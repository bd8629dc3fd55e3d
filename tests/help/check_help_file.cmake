# The help file exists and is an HtmlHelp (ITSF version 3) file, which is
# what the system's viewer opens. Called with -DHELP_FILE.
if(NOT EXISTS ${HELP_FILE})
    message(FATAL_ERROR "${HELP_FILE} was not built")
endif()
file(READ ${HELP_FILE} header LIMIT 8 HEX)
if(NOT header STREQUAL "4954534603000000")
    message(FATAL_ERROR "${HELP_FILE} does not start with an ITSF version 3 header: ${header}")
endif()
file(SIZE ${HELP_FILE} size)
message("${HELP_FILE}: ${size} bytes")
