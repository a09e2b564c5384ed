/*
 * Shows the saved query Totales from the program database in the shared grid window and prints it
 * through the report control on request. Closing the window shows the main window again.
 */
#include "Totales.h"

#include <QPushButton>

#include "Importadat.h"
#include "Module1.h"
#include "program.h"
#include "runtime/program_folder.h"

namespace rejections {

Totales::Totales(forms::Program& program, Module1& modulo)
    : VentanaRejilla(program, {"Totales", "Total de Errores por Central", "cmdrepor",
                               "&Reporte ...", "&Cerrar", shell::Tira::Abajo}),
      Reports(*this, modulo.base_datos) {
    setClientSizeTwips(7680, 5280);
    connect(botonReporte, &QPushButton::clicked, this, &Totales::cmdrepor_Click);

    // Escape closes it, as "&Cerrar" does:
    setCancelButton(Filtros);
}

void Totales::Form_Load() {
    muestra_consulta(Module1::archivo_base(), "select * from Totales");
}

void Totales::cmdrepor_Click() {
    setHourglass(true);
    Reports.ReportFileName = QString::fromStdString(runtime::program_file("totales.rpt").string());
    // Emptied so that the report takes every row of Totales.
    Reports.SelectionFormula = "";
    Reports.Action(1);
    setHourglass(false);
}

void Totales::Form_Unload(bool& /*cancel*/) {
    // The main window is shown again only when the program still finds it; otherwise closing shows
    // nothing.
    if (auto* main = program().find<Importadat>())
        main->setVisible(true);
}

}  // namespace rejections
