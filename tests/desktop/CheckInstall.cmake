# Installs the build into a private prefix that already holds other programs' files, checks
# what a desktop needs of the install (STEP=install), or uninstalls it and checks that only
# those other files are left, untouched (STEP=uninstall).
# Inputs: BUILD (the build folder), PREFIX, SOURCE (the source tree), WORK (this test's
# folder), VALIDATE (desktop-file-validate), STEP.

# Files of other programs, in the folders the install shares with them.
set(FOREIGN
    bin/other-tool
    lib/libother.so
    share/applications/other.desktop
    share/icons/hicolor/48x48/apps/other.png
    share/corvane-notes.txt)
set(FOREIGN_TEXT "not ours\n")
set(MANIFEST ${WORK}/install_manifest.txt)
# Named by a manifest but outside the prefix: the uninstall must leave them.
set(OUTSIDE ${WORK}/outside.txt)


function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _status OUTPUT_VARIABLE _output
                  ERROR_VARIABLE _output)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${_status}):\n${_output}")
  endif()
  set(OUTPUT "${_output}" PARENT_SCOPE)
endfunction()

# Width and height of a PNG, from its header.
function(png_size file out)
  file(READ ${file} _header HEX OFFSET 16 LIMIT 8)
  string(SUBSTRING "${_header}" 0 8 _width)
  string(SUBSTRING "${_header}" 8 8 _height)
  math(EXPR _width "0x${_width}")
  math(EXPR _height "0x${_height}")
  set(${out} "${_width}x${_height}" PARENT_SCOPE)
endfunction()

function(check_install)
  set(_entry ${PREFIX}/share/applications/corvane.desktop)
  if(NOT EXISTS ${_entry})
    message(FATAL_ERROR "no desktop entry ${_entry}")
  endif()
  run(${VALIDATE} ${_entry})
  string(STRIP "${OUTPUT}" _said)
  if(NOT _said STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${_said}")
  endif()
  file(STRINGS ${_entry} _exec REGEX "^Exec=")
  if(NOT _exec STREQUAL "Exec=${PREFIX}/bin/CorvaneApp" OR NOT EXISTS ${PREFIX}/bin/CorvaneApp)
    message(FATAL_ERROR "the entry starts '${_exec}', not the installed program")
  endif()

  foreach(_size 48 256)
    set(_icon ${PREFIX}/share/icons/hicolor/${_size}x${_size}/apps/corvane.png)
    if(NOT EXISTS ${_icon})
      message(FATAL_ERROR "no ${_size} pixel icon ${_icon}")
    endif()
    png_size(${_icon} _found)
    if(NOT _found STREQUAL "${_size}x${_size}")
      message(FATAL_ERROR "the ${_size} pixel icon is ${_found}")
    endif()
  endforeach()
  if(NOT EXISTS ${PREFIX}/share/icons/hicolor/scalable/apps/corvane.svg)
    message(FATAL_ERROR "no scalable icon")
  endif()

  set(_rule ${PREFIX}/share/corvane/70-corvane-receiver.rules)
  if(NOT EXISTS ${_rule} OR NOT EXISTS ${PREFIX}/share/corvane/HalvernInkora_V1_EN.pdf)
    message(FATAL_ERROR "the manual and the receiver's access rule are not in share/corvane")
  endif()
  file(SHA256 ${_rule} _installed)
  file(SHA256 ${SOURCE}/packaging/udev/70-corvane-receiver.rules _shipped)
  if(NOT _installed STREQUAL _shipped)
    message(FATAL_ERROR "the installed rule differs from packaging/udev's")
  endif()
endfunction()

function(check_only_foreign_left)
  file(GLOB_RECURSE _left LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
  list(SORT _left)
  set(_expected ${FOREIGN})
  list(SORT _expected)
  if(NOT _left STREQUAL _expected)
    message(FATAL_ERROR "left in the prefix: ${_left}")
  endif()
  foreach(_file ${FOREIGN} ${OUTSIDE})
    get_filename_component(_file ${_file} ABSOLUTE BASE_DIR ${PREFIX})
    if(NOT EXISTS ${_file})
      message(FATAL_ERROR "${_file} was removed")
    endif()
    file(READ ${_file} _text)
    if(NOT _text STREQUAL FOREIGN_TEXT)
      message(FATAL_ERROR "${_file} was changed")
    endif()
  endforeach()
  if(EXISTS ${PREFIX}/share/corvane)
    message(FATAL_ERROR "share/corvane is left")
  endif()
endfunction()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${PREFIX})
  foreach(_file ${FOREIGN})
    file(WRITE ${PREFIX}/${_file} "${FOREIGN_TEXT}")
  endforeach()
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX})
  file(COPY_FILE ${BUILD}/install_manifest.txt ${MANIFEST})
  check_install()
elseif(STEP STREQUAL "uninstall")
  file(WRITE ${OUTSIDE} "${FOREIGN_TEXT}")
  # A manifest that names files outside the prefix, directly or through "..".
  file(READ ${MANIFEST} _listed)
  file(WRITE ${WORK}/tampered_manifest.txt
       "${_listed}\n${OUTSIDE}\n${PREFIX}/../outside.txt\n")
  run(${SOURCE}/scripts/uninstall.sh --prefix ${PREFIX} --manifest ${WORK}/tampered_manifest.txt)
  file(STRINGS ${MANIFEST} _installed)
  foreach(_file ${_installed})
    if(EXISTS ${_file})
      message(FATAL_ERROR "${_file} is left")
    endif()
  endforeach()
  check_only_foreign_left()
else()
  message(FATAL_ERROR "STEP is install or uninstall, not '${STEP}'")
endif()
