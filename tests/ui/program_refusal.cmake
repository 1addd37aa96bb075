# Runs the program and checks its refusal: the exact line on standard error, nothing on
# standard output, exit code 1.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected "This program is the Windows version and must be run on Windows.\n")
if(NOT code EQUAL 1)
  message(FATAL_ERROR "exit code ${code}, expected 1")
endif()
if(NOT err STREQUAL expected)
  message(FATAL_ERROR "standard error was [${err}]")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "standard output was [${out}]")
endif()
