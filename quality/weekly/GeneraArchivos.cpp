/*
 * Runs one weekly pass over a tickets report. generaarchivos opens the report and refuses it when
 * it can't be opened or is empty, then finishes or undoes what an earlier run left pending. It
 * reads the week's dates and stops early when the sample workbook is already in the report's
 * folder. Otherwise it registers both workbooks, reloads Boletas_Resueltas and writes the sample
 * and the per-technician workbook inside one transaction, then commits before the workbooks take
 * their names. Any exception reaches falla. The public fields (semana, totalboletas, omitidas)
 * carry state between the steps, so the fill helpers depend on cargaboletas having run first.
 */
#include "GeneraArchivos.h"

#include <exception>
#include <optional>
#include <system_error>

#include "ErrorArchivo.h"
#include "LectorBoletas.h"
#include "LibrosSemana.h"
#include "MdlRandomTkt.h"
#include "file_failure.h"
#include "runtime/line_reader.h"
#include "runtime/program_folder.h"

namespace quality {

namespace fs = std::filesystem;

GeneraArchivos::GeneraArchivos(db::Database& conexion, Avance& avance, runtime::JobReport& avisos,
                               Aleatorio& aleatorio)
    : conexion_(conexion), avance_(avance), avisos_(avisos), aleatorio_(aleatorio) {}

// hoja_ is set only between exportaboletastecnicos opening the template and its reset, so this
// closes a sheet left open by an object destroyed in that window.
GeneraArchivos::~GeneraArchivos() {
    if (hoja_)
        hoja_->close();
}

namespace {

// What failed, in the user's words, for the line under the file-error message.
std::string que_fallo(const std::exception& e) {
    // The order matters: an ErrorArchivo already carries text for the user, a database error gives
    // its reason, and a filesystem error names the path with a reason derived from its error code
    // and folder; anything else falls back to what().
    if (dynamic_cast<const ErrorArchivo*>(&e))
        return e.what();
    if (const auto* base = dynamic_cast<const db::Error*>(&e))
        return "La base de datos respondió: " + base->reason();
    if (const auto* archivo = dynamic_cast<const fs::filesystem_error*>(&e))
        return "No se pudo escribir " + archivo->path1().string() + ": " +
               workbook::fileFailureReason(archivo->code().value(),
                                           archivo->path1().parent_path()) +
               ".";
    return e.what();
}

}  // namespace

std::string mensaje_de_error(const std::string& detalle) {
    return std::string(kErrorEnArchivo) + "\n" + detalle;
}

// With total_omitidas 5 and omitidas {3, 9}, the message ends "...: las 2 primeras son las líneas
// 3, 9."; with total 2 and the same list, it ends "las líneas 3, 9.".
std::string mensaje_de_exito(long total_omitidas, const std::vector<long>& omitidas) {
    std::string mensaje = kGenerados;
    if (total_omitidas == 0)
        return mensaje;
    std::string numeros;
    for (std::size_t i = 0; i < omitidas.size(); ++i)
        numeros += (i ? ", " : "") + std::to_string(omitidas[i]);
    if (total_omitidas == 1)
        return mensaje + "\nSe dejó fuera 1 línea que no se pudo leer: la línea " + numeros + ".";
    mensaje += "\nSe dejaron fuera " + std::to_string(total_omitidas) +
               " líneas que no se pudieron leer: ";
    if (total_omitidas > static_cast<long>(omitidas.size()))
        return mensaje + "las " + std::to_string(omitidas.size()) + " primeras son las líneas " +
               numeros + ".";
    return mensaje + "las líneas " + numeros + ".";
}

bool GeneraArchivos::generaarchivos(const fs::path& archivo) {
    // Every field is reset so that a second call on the same object starts clean; clearing libros_
    // keeps a failure before registra_libros from discarding a previous run's workbooks.
    archivoentrada = archivo;
    generado = false;
    libros_.clear();
    total_omitidas = 0;
    omitidas.clear();

    // The report, and an empty one refused at once:
    std::optional<runtime::LineReader> reporte;
    try {
        reporte.emplace(archivoentrada, runtime::TextEncoding::Utf8OrWindows1252);
    } catch (const std::exception&) {
        avisos_.message(
            mensaje_de_error("No se pudo abrir el reporte " + archivoentrada.string() + "."),
            kCritico);
        return false;
    }
    // End of file right after opening means there is not a single line to read.
    if (reporte->eof()) {
        avisos_.message(mensaje_de_error("El reporte " + archivoentrada.string() + " está vacío."),
                        kCritico);
        return false;
    }

    avisos_.hourglass(true);
    avance_.mostrar();
    avance_.barra(Barra::Barrita, 0, static_cast<long>(reporte->length()));
    LectorBoletas lector(*reporte, conexion_, avance_);
    // This flag records whether the commit happened, and falla uses it to decide whether the
    // temporaries are kept or discarded.
    bool guardada = false;
    try {
        // What an earlier run left half done is finished or undone first, so
        // that a week stored without its workbooks in place is never
        // generated again; a run that can't do that does nothing.
        completa_pendientes(conexion_);

        // The week, from the first block:
        obtienedirectorio();
        lector.buscalista();
        lector.leefechas();
        semana.fechaini = lector.fechaini;
        semana.fechafin = lector.fechafin;
        // nombre_muestra and nombre_tecnicos below read semana, so the dates must be set and
        // armafecha called before either of them.
        armafecha(semana);

        // A week whose sample workbook is in the folder is not generated again:
        if (existenarchivos()) {
            avisos_.message(kNoEsNecesario, kInformacion);
            avisos_.hourglass(false);
            avance_.descargar();
            return false;
        }

        // The two workbooks, known to the database before they are written:
        const std::string muestra = nombre_muestra(semana);
        const std::string tecnicos = nombre_tecnicos();
        // libros_[0] is the sample workbook and libros_[1] the per-technician one; MdlRandomTkt
        // and exportaboletastecnicos rely on that order.
        libros_ = {{temporal(muestra), semana.directorioentrada / muestra},
                   {temporal(tecnicos), semana.directorioentrada / tecnicos}};
        // registra_libros commits on its own, before the main transaction opens. If the run is
        // killed while writing, the rows stay with listo 0, and completa_pendientes then removes
        // the temporaries.
        registra_libros(conexion_, libros_);

        db::Transaction transaccion(conexion_);
        conexion_.execute(kBorraBoletasResueltasSql);
        conexion_.execute_script(kQuitaIndiceTecnicoSql);
        // The loaded count is read into totalboletas, which llenatotales divides by and
        // guardadatosgeneral stores.
        lector.totalboletas = 0;
        lector.cargaboletas();
        conexion_.execute_script(kIndiceTecnicoSql);
        totalboletas = lector.totalboletas;
        total_omitidas = lector.total_omitidas;
        omitidas = lector.omitidas;

        MdlRandomTkt(conexion_, avance_, aleatorio_)
            .generaboletasaleatorias(semana, libros_[0].temporal);
        exportaboletastecnicos();

        // The workbooks take their names with the week or not at all:
        for (const LibroSemana& libro : libros_) {
            std::error_code error;
            if (fs::exists(libro.final, error) && !fs::is_regular_file(libro.final, error))
                throw ErrorArchivo("El libro " + libro.final.string() +
                                   " no puede tomar su nombre: otro archivo lo ocupa.");
        }
        // The listo marks commit together with the week's data, so a restart renames exactly the
        // workbooks of a stored week. If a rename below throws, guardada is already true and the
        // temporaries are kept.
        marca_listos(conexion_, libros_);
        transaccion.commit();
        guardada = true;
        pon_en_su_lugar(conexion_, libros_);
    } catch (const std::exception& e) {
        falla(que_fallo(e), guardada);
        return false;
    }

    avisos_.hourglass(false);
    generado = true;
    avance_.descargar();
    return true;
}

// The sheet is closed before the temporaries are removed, so no open workbook is left writing to
// them.
void GeneraArchivos::falla(const std::string& detalle, bool guardada) {
    if (hoja_) {
        hoja_->close();
        hoja_.reset();
    }
    // A stored week keeps its workbooks: they take their names at the next start.
    std::string que = detalle;
    if (guardada)
        que += "\nLa semana quedó guardada: sus libros tomarán su nombre en la siguiente corrida.";
    else
        descarta_libros(conexion_, libros_);
    libros_.clear();
    avisos_.hourglass(false);
    avance_.descargar();
    avisos_.message(mensaje_de_error(que), kCritico);
}

// For a report folder "/datos" and the name "bol.xls", this gives "/datos/~bol.xls.tmp".
fs::path GeneraArchivos::temporal(const std::string& nombre) const {
    return semana.directorioentrada / ("~" + nombre + ".tmp");
}

std::string GeneraArchivos::nombre_tecnicos() {
    // The location code of the workbook's name:
    std::string codigo;
    // The code is the first column of CAR's first row, or empty when CAR has no rows. With code
    // "12", mm "03" and dd "07", the name is "bol_resv_tec_120307.xls".
    db::Recordset car = conexion_.open_recordset(kCarSql, db::Cursor::Static);
    if (!car.eof())
        codigo = car[0].to_text();
    return "bol_resv_tec_" + codigo + semana.mm + semana.dd + ".xls";
}

void GeneraArchivos::obtienedirectorio() {
    // The path is made absolute first, so a bare file name still yields a real folder rather than
    // an empty parent.
    semana.directorioentrada = fs::absolute(archivoentrada).parent_path();
}

bool GeneraArchivos::existenarchivos() const {
    std::error_code error;
    // An error from exists counts as the file being absent, so the run goes on.
    const bool existe = fs::exists(semana.directorioentrada / nombre_muestra(semana), error);
    return existe && !error;
}

void GeneraArchivos::exportaboletastecnicos() {
    hoja_ = std::make_unique<workbook::TemplateWorkbook>(abre_plantilla(kTicketsTecnicosPlantilla));
    llenalistatrabajo();
    llenatotales();
    // The workbook is written to its temporary path, while any error message uses the final file
    // name the user will know.
    guarda_libro(*hoja_, libros_[1].temporal, libros_[1].final.filename().string());
    hoja_->close();
    hoja_.reset();
    guardadatosgeneral();
}

void GeneraArchivos::llenalistatrabajo() {
    db::Recordset rs = conexion_.open_recordset(kTecnicoListaTrabajoSql, db::Cursor::Static);
    // The template's layout fixes these cells: the dates go in row 2, columns 2 and 4, and the
    // per-technician rows start at row 5.
    hoja_->setValue(2, 2, workbook::DateSerial{semana.fechaini});
    hoja_->setValue(2, 4, workbook::DateSerial{semana.fechafin});
    int fila = 5;
    for (; !rs.eof(); rs.move_next(), ++fila) {
        hoja_->setValue(fila, 1, rs["tecnico"].to_text());
        hoja_->setValue(fila, 2, rs["cantidad"].to_number());
        hoja_->setValue(fila, 4, rs["listatrabajo"].to_text());
    }
}

void GeneraArchivos::llenatotales() {
    db::Recordset rs = conexion_.open_recordset(kTecnicoTotalesSql, db::Cursor::Static);
    hoja_->setValue(3, 5, totalboletas);
    int fila = 5;
    for (; !rs.eof(); rs.move_next(), ++fila) {
        const double cantidad = rs["cantidad"].to_number();
        hoja_->setValue(fila, 7, rs[0].to_text());
        hoja_->setValue(fila, 8, cantidad);
        // Each value is a share of the week's total; for example, 30 tickets out of 120 gives
        // 0.25.
        hoja_->setValue(fila, 9, cantidad / totalboletas);
    }
}

void GeneraArchivos::guardadatosgeneral() {
    // Datos_General keeps a single row: it is added when the table is empty and otherwise
    // overwritten.
    db::Recordset rs = conexion_.open_recordset(kDatosGeneralSql);
    if (rs.eof())
        rs.add_new();
    else
        rs.move_first();
    rs.set("fechaini", runtime::Value::date(semana.fechaini));
    rs.set("fechaend", runtime::Value::date(semana.fechafin));
    rs.set("boletas_totales", totalboletas);
    rs.update();
}

}  // namespace quality
