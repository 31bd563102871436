# Runs one fuzzer for SECONDS seconds over a fresh copy of its seed corpus in WORK, where the
# inputs it finds and any failing input (the artifacts) are written: never into the sources.
# Fails when the fuzzer does: a crash, a sanitizer finding, a harness check, a failure other
# than the system's own, an input that runs longer than 10 seconds (a hang), or a leak.
foreach(variable FUZZER SEEDS WORK SECONDS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_fuzzer.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/artifacts")
file(COPY "${SEEDS}/" DESTINATION "${WORK}/corpus")

execute_process(
    COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -print_final_stats=1
            -artifact_prefix=${WORK}/artifacts/ ${OPTIONS} "${WORK}/corpus"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The fuzzer stopped with ${result}; the input it stopped at is in "
                        "${WORK}/artifacts")
endif()
