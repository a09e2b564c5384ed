/*
 * Writes every record of prueba into a new one-sheet workbook. The records are counted with one
 * scalar query, and ReporteExcedeHoja is thrown before any workbook exists when they exceed the
 * limit. Otherwise a forward-only recordset feeds the rows in order. The sheet's name, page layout
 * and cell formats are set first, the header row from kEncabezados goes in row 1, and each record
 * fills the next row. The recordset is closed before the workbook is saved and closed.
 */
#include "reporte_registros.h"

#include "database/database.h"
#include "new_workbook.h"
#include "record_list.h"
#include "runtime/format.h"
#include "runtime/still_working.h"

namespace billing {

namespace {

// All columns of prueba in their query order; the loop reads positions 0 to 37 of each row, so
// column j lands under kEncabezados[j].
constexpr const char* kTodosLosRegistros = "select * from prueba";
constexpr const char* kCuentaRegistros = "select count(*) from prueba";
constexpr const char* kHoja = "Registros Facturación";
// The department the printed pages name at their foot.
constexpr const char* kDepartamento = "Departamento de Facturación";

}  // namespace

const std::array<const char*, 38> kEncabezados{
    "Tipo de servicio",
    "Longitud de registro",
    "Causa de salida",
    "Número de registro",
    "Número para la identificación de la llamada",
    "Número de secuencia de registro",
    "Número de A",
    "Categoría de A",
    "Número de B",
    "Estado de B",
    "Razón de desconexión",
    "Código de falla, parte entrante",
    "Fecha",
    "Hora",
    "Duración",
    "Duración de la interrupción",
    "T. de dur, toma reg => Ini. facturación",
    "Carrier",
    "Ruta de salida",
    "Ruta de entrada",
    "Indicador de reenrutamiento",
    "Estado de la llamada",
    "Ind. de liberación anormal",
    "Indice de ruta de salida",
    "Indice de ruta de entrada",
    "Indice de facilidades de abonado",
    "Número abreviado",
    "Número de llamada relacionada",
    "Ind. ded proc. de marcación correcta",
    "Título de procedimiento",
    "Número de cliente X",
    "Cliente facturado",
    "Indicador de servicio inmediato",
    "Precio",
    "Origen para el cobro",
    "Clase de tarifa",
    "Indicador de tarifa conmutada",
    "Servicio de Red Inteligente",
};

// The sheet holds one more row than limite because the header row takes the first; with limite
// 1048575 the text says 1048576 rows.
ReporteExcedeHoja::ReporteExcedeHoja(long registros, long limite)
    : std::runtime_error("El reporte no cabe en una hoja: hay " + std::to_string(registros) +
                         " registros y una hoja admite " + std::to_string(limite + 1) +
                         " filas, la de encabezados y " + std::to_string(limite) +
                         " registros. No se escribió el reporte."),
      registros_(registros) {}

std::string nombre_hoja(runtime::DateSerial dia) {
    // No separator is put between kHoja and the date, so the date follows the name's last letter
    // directly.
    return kHoja + runtime::format_date(dia, "yyyy.mm.dd");
}

long escribe_reporte(db::Database& base, const std::filesystem::path& archivo,
                     runtime::DateSerial dia, long registros_por_hoja) {
    // Counted first, so that a store too large for the sheet is refused at
    // once and not after a long while with a half-written workbook.
    const long total = static_cast<long>(base.scalar(kCuentaRegistros).to_number());
    // Equality still fits, since the records use rows 2 to limite+1. A count of 0 passes, and only
    // the header row is written.
    if (total > registros_por_hoja)
        throw ReporteExcedeHoja(total, registros_por_hoja);
    // Read once from top to bottom: only the row being written is held.
    db::Recordset registros = base.open_recordset(kTodosLosRegistros, db::Cursor::ForwardOnly);
    const int columnas = static_cast<int>(kEncabezados.size());

    workbook::NewWorkbook libro;
    libro.nameSheet(nombre_hoja(dia));
    libro.setPageLayout(workbook::recordListLayout(kDepartamento));
    // The formats before the rows they reach, as the rows stream to disk:
    libro.formatEveryCell({.borders = true, .alignment = workbook::HorizontalAlignment::center});
    libro.formatRow(1, {.bold = true, .fontSize = 12});
    libro.autoFitColumns();

    for (int columna = 1; columna <= columnas; ++columna)
        libro.setValue(1, columna, kEncabezados[columna - 1]);

    long escritos = 0;
    // Rows start at 2 under the headers. fila and the recordset advance together in the increment,
    // and eof is checked before each read.
    for (int fila = 2; !registros.eof(); ++fila, registros.move_next()) {
        for (int j = 0; j < columnas; ++j)
            workbook::setRecordValue(libro, fila, j + 1, registros[j]);
        ++escritos;
        // Called once per written row, as the importer does once per stored record.
        runtime::still_working();
    }
    registros.close();

    libro.saveAs(archivo);
    libro.close();
    // Counts the rows actually written, not the earlier total.
    return escritos;
}

}  // namespace billing
