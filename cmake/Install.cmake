# cmake --install build --prefix PREFIX: the five programs and the tools that
# make program folders go to PREFIX/bin; the files a desktop program reads
# from its program folder go to PREFIX/share/<program>, where the tools take
# them from when they make a folder; the SQLite extension to PREFIX/lib.
include(GNUInstallDirs)

install(TARGETS Ternova riruzoz Zovavidevir ostrel quillon
                ternova-newdb riruzoz-newdb zovavidevir-newdb
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROGRAM_DIR}/Ternova.html ${PROGRAM_DIR}/TICKETS_TECNICOS.XLS
              ${PROGRAM_DIR}/numero_boletas.xls ${PROGRAM_DIR}/mensual.rpt
              ${PROGRAM_DIR}/anual.rpt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ternova)
install(FILES ${PROGRAM_DIR}/totales.rpt DESTINATION ${CMAKE_INSTALL_DATADIR}/riruzoz)

# The dialect's loadable SQLite extension, for sqlite3 and other SQLite tools
# to open the desktop programs' databases: PREFIX/lib/mdbdialect.so.
install(TARGETS mdbdialect LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The installation itself, checked as an administrator would use it.
add_test(NAME install_makes_program_folders
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DLIB_DIR=${CMAKE_INSTALL_LIBDIR}
                 -DWORK_DIR=${CMAKE_BINARY_DIR}/install-test
                 -P ${CMAKE_CURRENT_LIST_DIR}/install_test.cmake)
