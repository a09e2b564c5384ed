# Installs the build into a prefix of its own under WORK_DIR, then makes a
# program folder of each desktop program with the installed tools and checks
# that it holds what the program reads there, and that the installed SQLite
# extension opens a database made so.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(program Ternova riruzoz Zovavidevir ostrel quillon
                ternova-newdb riruzoz-newdb zovavidevir-newdb)
  if(NOT EXISTS ${prefix}/bin/${program})
    message(FATAL_ERROR "not installed: bin/${program}")
  endif()
endforeach()

# check_folder(TOOL "FILES" [ARGUMENTS...]): the installed TOOL makes a new
# folder (its parent not there yet) that then holds every one of FILES.
function(check_folder tool files)
  set(folder ${WORK_DIR}/folders/${tool}/site)
  execute_process(COMMAND ${prefix}/bin/${tool} ${folder} ${ARGN}
                  RESULT_VARIABLE status ERROR_VARIABLE error OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tool} failed with ${status}: ${error}")
  endif()
  foreach(file IN LISTS files)
    if(NOT EXISTS ${folder}/${file})
      message(FATAL_ERROR "${tool} left out ${file}")
    endif()
  endforeach()
endfunction()

check_folder(ternova-newdb
  "Ternova.mdb;Ternova.html;TICKETS_TECNICOS.XLS;numero_boletas.xls;mensual.rpt;anual.rpt"
  --supervisor-password x)
check_folder(riruzoz-newdb "riruzozs.mdb;totales.rpt" --sin-centrales)
check_folder(zovavidevir-newdb "factura.mdb")

# The README's line for an administrator: sqlite3 with the installed
# extension reads a program's saved queries.
execute_process(COMMAND sqlite3 -cmd ".load ${prefix}/${LIB_DIR}/mdbdialect"
                        ${WORK_DIR}/folders/riruzoz-newdb/site/riruzozs.mdb
                        "SELECT count(*) FROM Totales"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR NOT out STREQUAL "0\n")
  message(FATAL_ERROR "sqlite3 with the installed extension failed (${status}): ${out}${error}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "installed programs and their program folders: all there")
