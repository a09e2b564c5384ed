# cmake --install build --prefix PREFIX: the five programs and the tools that
# make program folders go to PREFIX/bin; the files a desktop program reads
# from its program folder go to PREFIX/share/<program>, where the tools take
# them from when they make a folder.
include(GNUInstallDirs)

install(TARGETS Ternova riruzoz Zovavidevir ostrel quillon
                ternova-newdb riruzoz-newdb zovavidevir-newdb
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROGRAM_DIR}/Ternova.html ${PROGRAM_DIR}/TICKETS_TECNICOS.XLS
              ${PROGRAM_DIR}/numero_boletas.xls ${PROGRAM_DIR}/mensual.rpt
              ${PROGRAM_DIR}/anual.rpt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ternova)
install(FILES ${PROGRAM_DIR}/totales.rpt DESTINATION ${CMAKE_INSTALL_DATADIR}/riruzoz)

# The installation itself, checked as an administrator would use it.
add_test(NAME install_makes_program_folders
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                 -DWORK_DIR=${CMAKE_BINARY_DIR}/install-test
                 -P ${CMAKE_CURRENT_LIST_DIR}/install_test.cmake)
