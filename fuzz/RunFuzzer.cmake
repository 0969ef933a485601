# Runs one fuzz target and keeps its chatter in a log: the test shows only
# libFuzzer's closing statistics, or the log's end when it found a fault.
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=${MAX_LEN} -timeout=10 -rss_limit_mb=2048
                        -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
file(WRITE ${WORK}/fuzz.log "${log}")
if(failed)
  string(LENGTH "${log}" length)
  math(EXPR from "${length} - 6000")
  if(from LESS 0)
    set(from 0)
  endif()
  string(SUBSTRING "${log}" ${from} -1 tail)
  message(FATAL_ERROR "${FUZZER} failed (log in ${WORK}/fuzz.log):\n${tail}")
endif()
string(REGEX MATCHALL "(Done [0-9]+ runs[^\n]*|stat::[a-z_]+: *[0-9]+)" stats "${log}")
string(REPLACE ";" "\n" stats "${stats}")
message(STATUS "${FUZZER}\n${stats}")
