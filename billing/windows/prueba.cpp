#include "prueba.h"

#include <QPushButton>

#include <exception>
#include <utility>

#include "Filtra.h"
#include "Module1.h"
#include "data_control.h"
#include "database_failure.h"
#include "error_message.h"
#include "long_job.h"
#include "program.h"
#include "record_source.h"
#include "reporte_registros.h"
#include "runtime/clock.h"
#include "runtime/program_folder.h"

namespace billing {

prueba::prueba(forms::Program& program, Module1& modulo, FiltroRegistros filtros)
    : VentanaRejilla(program, {"prueba", "Registro de Facturación", "Reporte", "&Reporte",
                               "Ver &filtros", shell::Tira::Arriba}),
      modulo_(modulo),
      filtros_(std::move(filtros)) {
    setClientSizeTwips(11400, 6600);
    connect(botonReporte, &QPushButton::clicked, this, &prueba::Reporte_Click);
}

void prueba::Form_Load() {
    muestra_consulta(Module1::archivo_base(), QString::fromStdString(consulta_prueba(filtros_)));
}

// The engine's number before the file and the cause, as the program's error
// handler shows a failure.
QString prueba::texto_del_fallo(const std::exception& error) const {
    if (const auto* datos = dynamic_cast<const forms::DataError*>(&error))
        return shell::errorMessage(datos->number(), forms::failureText(*datos));
    return VentanaRejilla::texto_del_fallo(error);
}

void prueba::Form_Unload(bool& /*cancel*/) {
    if (auto* filtros = program().find<Filtra>())
        program().show(*filtros);
}

// Every stored record, whatever the filters; a failure is told as it is and
// no report is announced then.
void prueba::Reporte_Click() {
    const auto archivo = runtime::program_file(kArchivoReporte);
    forms::LongJob reporte;
    setHourglass(true);
    QString error;
    try {
        escribe_reporte(modulo_.base_datos, archivo, runtime::today());
    } catch (const std::exception& fallo) {
        error = shell::reportErrorMessage(fallo);
    }
    setHourglass(false);
    if (!error.isEmpty()) {
        msgBox(error);
        return;
    }
    msgBox("El archivo de reporte es: " + QString::fromStdString(archivo.string()),
           forms::msg::OkOnly, "Fin de Reporte");
}

}  // namespace billing
