/*
 * Runs ticket generation for the main window. It asks for a text report file, then runs
 * GeneraArchivos over the shared connection with a progress window, a job report and a random
 * source. It returns whether generation succeeded and, only then, shows the success message.
 */
#include "GeneraBoletas.h"

#include "Aleatorio.h"
#include "FrmAvance.h"
#include "GeneraArchivos.h"
#include "form.h"
#include "form_job_report.h"
#include "long_job.h"
#include "program.h"
#include "runtime/program_folder.h"
#include "services.h"

namespace quality {

bool generaBoletas(forms::Form& principal, MdlTtlQuality& estado,
                   const std::function<void(const QString&)>& panel, Aleatorio* aleatorio) {
    // The report:
    const QString archivo = principal.services().fileDialog->showOpen(
        {"", "Archivos de Texto (*.txt)|*.txt",
         QString::fromStdString(runtime::program_folder().string()), ""});
    // A cancelled dialog returns false with the hourglass off and nothing run.
    if (archivo.isEmpty()) {
        principal.setHourglass(false);
        return false;
    }

    // The run, drawn as it goes:
    bool generado = false;
    std::string exito;
    {
        forms::LongJob trabajo;
        principal.setHourglass(true);
        if (panel)
            panel("Generando Archivos...");
        forms::refresh(&principal);
        AvanceEnVentana avance(principal.program());
        forms::FormJobReport avisos(principal);
        Aleatorio delReloj;
        // A caller-supplied Aleatorio is used when one is given; otherwise the default-constructed
        // local one is.
        GeneraArchivos corrida(estado.conexion, avance, avisos, aleatorio ? *aleatorio : delReloj);
        generado = corrida.generaarchivos(archivo.toStdString());
        // Built while corrida still exists, but shown only after the block ends, once the long
        // job, progress window and job report are gone.
        exito = mensaje_de_exito(corrida.total_omitidas, corrida.omitidas);
        principal.setHourglass(false);
        if (panel)
            panel("");
    }
    if (generado)
        principal.msgBox(QString::fromStdString(exito), forms::msg::Information);
    return generado;
}

}  // namespace quality
