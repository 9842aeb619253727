# Included by the scripts beside it, after the build's facts: run_demorse(PROGRAM OUT STATUS ARGS...)
# runs PROGRAM, a demorse of this build, through the build's emulator or wine where it needs one,
# and sets OUT to what it wrote on standard output and STATUS to its exit status.
function(run_demorse program out status)
    execute_process(COMMAND ${EMULATOR} ${WINE} ${program} ${ARGN}
        OUTPUT_VARIABLE written RESULT_VARIABLE result TIMEOUT 120)
    set(${out} "${written}" PARENT_SCOPE)
    set(${status} "${result}" PARENT_SCOPE)
endfunction()

# Fails unless PROGRAM decodes "sos" and a newline.
function(expect_sos program)
    run_demorse(${program} written status ". . .   _ _ _   . . .")
    if(NOT status EQUAL 0 OR NOT written STREQUAL "sos\n")
        message(FATAL_ERROR "${program} wrote \"${written}\" with status ${status}, not \"sos\" and a newline")
    endif()
endfunction()
