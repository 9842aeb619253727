# scratch_folder(VARIABLE PREFIX): makes a new empty folder PREFIX.XXXXXX, its name unique, sets
# VARIABLE to its path and says it, for a person reading a failed test's output; a test makes its
# files there, so that two runs of the suite in one build folder never meet in one folder.
function(scratch_folder variable prefix)
    get_filename_component(parent "${prefix}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    execute_process(COMMAND mktemp -d "${prefix}.XXXXXX" OUTPUT_VARIABLE folder
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    message("This run's files: ${folder}")
    set(${variable} "${folder}" PARENT_SCOPE)
endfunction()
