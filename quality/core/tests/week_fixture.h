#pragma once
// A Ternova folder holding a week with sampled tickets, so that the browsers
// open on data, and the program's state opened on it.

#include "FrmCambioArticulo.h"
#include "MdlTtlQuality.h"
#include "database/database.h"
#include "ternova_fixture.h"

namespace quality {

// The week's rows: a technician, one sampled ticket of his, one resolved
// ticket and the week's dates.
inline void storeWeek(const std::filesystem::path& file) {
    db::Database setup(file);
    setup.execute(
        "INSERT INTO TECNICOS (Iniciales, Nombre, ubicacion) VALUES ('AL', 'ANA LOPEZ', '1')");
    setup.execute(
        "INSERT INTO Historico_Boletas_Calidad "
        "(Tecnico, Listatrabajo, Boleta, Fecha_creada, Fecha_resuelta, prioridad) VALUES "
        "('AL', 'CENTRAL SUR - INSTALACION', '1001', '01/03/26 08:00', '02/03/26 09:00', "
        "'20')");
    setup.execute(
        "INSERT INTO Boletas_Resueltas (listatrabajo, boleta, tecnico, fecha_resuelta) "
        "VALUES ('WL1', 'X', 'AL', '20/03/26 10:00')");
    setup.execute(
        "INSERT INTO Datos_General (fechaini, fechaend, boletas_totales) "
        "VALUES (cdate('14/03/26'), cdate('20/03/26'), 480)");
}

struct Week {
    TernovaFolder folder;
    MdlTtlQuality state;
    Week() {
        storeWeek(folder.file);
        state.abrebase();
    }
    FrmCambioArticulo::Resultado cambio;
    runtime::Value ultimaFecha() {
        return state.conexion.open_recordset("Select * from Ultimafecha")[0];
    }
};

}  // namespace quality
