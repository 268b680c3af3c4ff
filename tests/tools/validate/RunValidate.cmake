# Runs VALIDATE --data-dir DATA_DIR; fails unless it exits with EXIT_CODE,
# prints EXPECTED and, when ABSENT is given, does not print ABSENT.
execute_process(COMMAND ${VALIDATE} --data-dir ${DATA_DIR} RESULT_VARIABLE exitCode OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT exitCode STREQUAL EXIT_CODE)
    message(FATAL_ERROR "validate exited with ${exitCode}, expected ${EXIT_CODE}:\n${output}")
endif()
string(FIND "${output}" "${EXPECTED}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "validate did not print '${EXPECTED}':\n${output}")
endif()
if(ABSENT)
    string(FIND "${output}" "${ABSENT}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "validate printed '${ABSENT}':\n${output}")
    endif()
endif()
