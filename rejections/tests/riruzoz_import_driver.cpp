// Test-only: riruzoz's import of one sample file, without windows, as
// "Importa Archivo" runs it once the file is picked: riruzozs.mdb of the
// program folder ($PROGRAM_FOLDER) opened as at start, then the file's entry
// and its samples. The messages go to standard output, "[title] text" a line.
//
//   riruzoz_import_driver [--file-size-limit BYTES] [--as-nobody] SAMPLE_FILE
//
// Ends with status 0 once the import ran, 1 when the database can't be used.

#include <iostream>

#include "Module1.h"
#include "captura_archivo.h"
#include "database_sample_store.h"
#include "kill_run.h"
#include "printed_job_report.h"
#include "runtime/clock.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = testsupport::apply_driver_options(argc, argv);
    if (args.size() != 1) {
        std::cerr << "usage: riruzoz_import_driver [options] SAMPLE_FILE\n";
        return 2;
    }
    rejections::Module1 modulo;
    try {
        modulo.abre_base();
    } catch (const db::Error& error) {
        std::cout << "[riruzoz] " << error.what() << std::endl;
        return 1;
    }
    rejections::DatabaseSampleStore store(modulo.base_datos);
    testsupport::PrintedJobReport report("riruzoz");
    rejections::captura_archivo({store, report, runtime::year_of(runtime::clock().now())}, args[0]);
    modulo.cierra_base();
    return 0;
}
