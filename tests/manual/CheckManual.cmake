# Checks the built manual with poppler's tools. Inputs: PDFINFO, PDFTOTEXT, PDF, TITLE.
function(run_tool output)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _status OUTPUT_VARIABLE _output
                  ERROR_VARIABLE _error)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${_status}): ${_error}")
  endif()
  set(${output} "${_output}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${PDF}")
  message(FATAL_ERROR "The manual ${PDF} was not built")
endif()

run_tool(_info ${PDFINFO} ${PDF})
if(NOT _info MATCHES "\nPages: +([0-9]+)")
  message(FATAL_ERROR "pdfinfo reports no page count:\n${_info}")
endif()
if(CMAKE_MATCH_1 LESS 4)
  message(FATAL_ERROR "The manual has ${CMAKE_MATCH_1} pages, expected several")
endif()
if(NOT _info MATCHES "(^|\n)Title: +([^\n]*)\n" OR NOT CMAKE_MATCH_2 STREQUAL TITLE)
  message(FATAL_ERROR "The manual's title is '${CMAKE_MATCH_2}', expected '${TITLE}'")
endif()
if(NOT _info MATCHES "Page size: +595(\\.[0-9]+)? x 84[12](\\.[0-9]+)? pts")
  message(FATAL_ERROR "The manual is not on A4 pages:\n${_info}")
endif()

# What a user comes to the manual for must be in its text, on the pages as drawn.
run_tool(_text ${PDFTOTEXT} -enc UTF-8 ${PDF} -)
string(REGEX REPLACE "[ \n]+" " " _text "${_text}")
foreach(_phrase
    "Contents" "Page 2 of"
    "share/corvane/70-corvane-receiver.rules" "udevadm control --reload-rules"
    "navigation bar" "Identify" "Unpair" "Sleep" "link quality"
    "Ctrl+Shift+Z" "Ctrl+Shift+S" ".pelx" "Export PDF" "Export JPEG"
    "Attendees" "Print" "inkora.log" "TMPDIR")
  string(FIND "${_text}" "${_phrase}" _at)
  if(_at LESS 0)
    message(FATAL_ERROR "The manual's text lacks \"${_phrase}\"")
  endif()
endforeach()
