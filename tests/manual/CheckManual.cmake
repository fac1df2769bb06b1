# Checks the built manual with poppler's tools. Inputs: PDFINFO, PDFTOTEXT, PDFIMAGES,
# PDFTOPPM, PDF, TITLE, SOURCE (the manual's Markdown), WORK (a folder of this test's own).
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
    "Attendees" "Print" "Print Sheet" "Close" "~/.local/state/inkora/"
    "inkora.log" "TMPDIR")
  string(FIND "${_text}" "${_phrase}" _at)
  if(_at LESS 0)
    message(FATAL_ERROR "The manual's text lacks \"${_phrase}\"")
  endif()
endforeach()

# Every picture the source asks for is in the PDF once, on one page (not a sliver of it on
# the page before), at the window's size and sharp enough to read when printed.
file(STRINGS ${SOURCE} _wanted REGEX "^<!-- picture ")
list(LENGTH _wanted _wanted_count)
run_tool(_images ${PDFIMAGES} -list ${PDF})
string(REPLACE "\n" ";" _rows "${_images}")
set(_objects)
foreach(_row ${_rows})
  # page num type width height color comp bpc enc interp object generation x-ppi y-ppi ...
  if(NOT _row MATCHES "^ *[0-9]+ +[0-9]+ +image +([0-9]+) +[0-9]+ +.* ([0-9]+) +0 +([0-9]+) +[0-9]+ ")
    continue()
  endif()
  set(_width ${CMAKE_MATCH_1})
  list(APPEND _objects ${CMAKE_MATCH_2})
  if(_width LESS 800 OR CMAKE_MATCH_3 LESS 140)
    message(FATAL_ERROR "A picture of ${_width} pixels printed at ${CMAKE_MATCH_3} ppi:\n${_row}")
  endif()
endforeach()
list(LENGTH _objects _placed_count)
list(REMOVE_DUPLICATES _objects)
list(LENGTH _objects _found_count)
if(_wanted_count LESS 9 OR NOT _found_count EQUAL _wanted_count OR
   NOT _placed_count EQUAL _found_count)
  message(FATAL_ERROR
    "The source asks for ${_wanted_count} pictures, the PDF holds ${_found_count} on ${_placed_count} places:\n${_images}")
endif()

# Each body page but the last is filled at least this far down its body: a picture that
# does not fit is made smaller or moves on, but does not leave a page largely empty.
set(_least_fill_percent 70)
# The body between the page's top margin and the footer, in millimetres from the top of
# an A4 page of 297 mm.
set(_body_top_mm 18)
set(_body_bottom_mm 275)
set(_dpi 12)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run_tool(_unused ${PDFTOPPM} -r ${_dpi} -gray ${PDF} ${WORK}/page)
file(GLOB _pages ${WORK}/page-*.pgm)
list(SORT _pages)
list(LENGTH _pages _page_count)
math(EXPR _last_body "${_page_count} - 2")
math(EXPR _top_row "${_body_top_mm} * ${_dpi} * 10 / 254")
math(EXPR _bottom_row "${_body_bottom_mm} * ${_dpi} * 10 / 254")
foreach(_index RANGE 1 ${_last_body})
  list(GET _pages ${_index} _page)
  file(READ ${_page} _header LIMIT 20)
  if(NOT _header MATCHES "^(P5[ \n]+([0-9]+)[ \n]+([0-9]+)[ \n]+255\n)")
    message(FATAL_ERROR "${_page} is not a grey picture pdftoppm writes")
  endif()
  string(LENGTH "${CMAKE_MATCH_1}" _header_bytes)
  set(_width ${CMAKE_MATCH_2})
  file(READ ${_page} _pixels HEX)
  # The lowest row of the body with a pixel darker than the paper: text, a picture, a
  # table's lines or a code block's background.
  set(_lowest ${_top_row})
  foreach(_row RANGE ${_top_row} ${_bottom_row})
    math(EXPR _at "(${_header_bytes} + ${_row} * ${_width}) * 2")
    math(EXPR _length "${_width} * 2")
    string(SUBSTRING "${_pixels}" ${_at} ${_length} _line)
    if(_line MATCHES "^(..)*([0-9a-e].|f[0-4])")
      set(_lowest ${_row})
    endif()
  endforeach()
  math(EXPR _fill "(${_lowest} - ${_top_row}) * 100 / (${_bottom_row} - ${_top_row})")
  if(_fill LESS _least_fill_percent)
    math(EXPR _number "${_index} + 1")
    message(FATAL_ERROR "Page ${_number} of the manual is filled ${_fill}% down its body, less than ${_least_fill_percent}%")
  endif()
endforeach()
