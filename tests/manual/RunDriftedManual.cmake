# Runs the picture taker on the manual with one text replaced and expects it to fail, saying
# why. Inputs: TOOL, SOURCE, WORK (a folder of this test's own), FROM, TO, SAYS.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/pictures)
file(READ ${SOURCE} _manual)
string(FIND "${_manual}" "${FROM}" _at)
if(_at LESS 0)
  message(FATAL_ERROR "The manual has no '${FROM}' to replace")
endif()
string(REPLACE "${FROM}" "${TO}" _manual "${_manual}")
file(WRITE ${WORK}/manual.md "${_manual}")

execute_process(COMMAND ${TOOL} ${WORK}/manual.md ${WORK}/pictures WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE _status OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _status EQUAL 2)
  message(FATAL_ERROR "The picture taker ended with ${_status}, not 2:\n${_output}")
endif()
string(FIND "${_output}" "${SAYS}" _said)
if(_said LESS 0)
  message(FATAL_ERROR "The picture taker did not say '${SAYS}':\n${_output}")
endif()
