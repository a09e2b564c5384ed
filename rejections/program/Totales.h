#pragma once
// The totals window of riruzoz, "Total de Errores por Central": the saved
// query "Totales" in a grid over the data control Data1, with the buttons
// `cmdrepor` "&Reporte ..." and `Filtros` "&Cerrar" in PicBox. Closing it
// brings the main window back; "&Reporte ..." shows the totals report
// "totales.rpt" of the program folder.

#include "grid_window.h"
#include "report_control.h"

namespace rejections {

struct Module1;

class Totales : public shell::VentanaRejilla {
public:
    // `modulo` holds the program-wide database; it outlives the window.
    Totales(forms::Program& program, Module1& modulo);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // "&Reporte ...": the totals per central as bars and a table, every row
    // of Totales (no selection formula).
    void cmdrepor_Click();

private:
    report::ReportControl Reports;
};

}  // namespace rejections
