#pragma once
// prueba, "Registro de Facturación": the stored billing records that the
// filter window's labels let through, in the record grid window whose strip
// of buttons stands above the grid: `Reporte` "&Reporte" (the workbook of
// every stored record) and `Filtros` "Ver &filtros" (back to the filters).
// A query that can't be read tells the engine's number with the file and the
// cause; the unload always brings the filter window back.

#include <QString>

#include "filtro_registros.h"
#include "grid_window.h"

namespace billing {

struct Module1;

class prueba : public shell::VentanaRejilla {
public:
    // `modulo` holds the program-wide database; it outlives the window.
    // `filtros` are the filter window's labels at the moment it opens.
    prueba(forms::Program& program, Module1& modulo, FiltroRegistros filtros);

    // Event procedures, as the old form had them.
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Reporte_Click();

protected:
    QString texto_del_fallo(const std::exception& error) const override;

private:
    Module1& modulo_;
    const FiltroRegistros filtros_;
};

}  // namespace billing
