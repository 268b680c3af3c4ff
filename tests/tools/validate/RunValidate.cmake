# Runs VALIDATE --data-dir DATA_DIR; fails unless it exits with EXIT_CODE,
# prints EXPECTED and, when ABSENT is given, does not print ABSENT. With
# BASE, the folder checked is a copy of BASE (without its tester set) with
# the files of DATA_DIR laid over it, in WORK_DIR.
if(BASE)
    file(REMOVE_RECURSE ${WORK_DIR})
    file(COPY ${BASE}/ DESTINATION ${WORK_DIR} PATTERN tester EXCLUDE)
    # Written, not copied: a copy may skip a file whose time matches to the second.
    file(GLOB_RECURSE overlay RELATIVE ${DATA_DIR} ${DATA_DIR}/*)
    foreach(file IN LISTS overlay)
        file(READ ${DATA_DIR}/${file} text)
        file(WRITE ${WORK_DIR}/${file} "${text}")
    endforeach()
    set(DATA_DIR ${WORK_DIR})
endif()
execute_process(COMMAND ${VALIDATE} --data-dir "${DATA_DIR}" RESULT_VARIABLE exitCode OUTPUT_VARIABLE output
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
