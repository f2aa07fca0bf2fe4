# A tool's command line, run as a user would: --help tells every option and exits 0; a misuse
# (an unknown option, the required --out missing, an option or flag given twice, a flag given
# a value) tells its reason and the usage and exits 2, and nothing is written. Run with
# -DTOOL=<the program> -DNAME=<its name> -DSCRATCH=<a folder that may be made>.
set(faults "")
execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "--out" OR NOT out MATCHES "--check")
  string(APPEND faults "--help exits ${status} and tells:\n${out}${err}\n")
endif()

file(REMOVE_RECURSE ${SCRATCH})
# Each case: the arguments, split by "|", then what standard error says after "NAME: ".
set(cases "--bogus>unknown option --bogus"
          "--check>--out is required"
          "--out|${SCRATCH}|--out|${SCRATCH}>--out is given more than once"
          "--out|${SCRATCH}|--check|--check>--check is given more than once"
          "--out|${SCRATCH}|--check=0>--check is a flag and takes no value")
foreach(case IN LISTS cases)
  string(FIND "${case}" ">" split REVERSE)
  string(SUBSTRING "${case}" 0 ${split} line)
  math(EXPR split "${split} + 1")
  string(SUBSTRING "${case}" ${split} -1 reason)
  string(REPLACE "|" ";" parts "${line}")
  execute_process(COMMAND ${TOOL} ${parts} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  string(FIND "${err}" "${NAME}: ${reason}" told)
  string(FIND "${err}" "usage: ${NAME} --out DIR [--check]" usage)
  if(NOT status EQUAL 2 OR told EQUAL -1 OR usage EQUAL -1)
    string(APPEND faults "${NAME} ${parts}: exits ${status} and tells:\n${out}${err}\n")
  endif()
  if(EXISTS ${SCRATCH})
    string(APPEND faults "${NAME} ${parts}: wrote ${SCRATCH} although the line was refused\n")
    file(REMOVE_RECURSE ${SCRATCH})
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
