# What the command-line tests share: the check that stops a test with its message, and the command run
# with the test's own settings and data folders (never the user's), its exit status, output and errors
# left in rc, out and err.

macro(controlla condizione messaggio)
    cmake_language(EVAL CODE "if(NOT (${condizione}))\n message(FATAL_ERROR [=[${messaggio}]=])\nendif()")
endmacro()

function(lancia)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${TMP}/config XDG_DATA_HOME=${TMP}/dati
                            "${CLI}" ${ARGN}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()
