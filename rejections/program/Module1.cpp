/*
 * Opens and closes Module1's program-wide connection, and deletes the stored samples through a
 * second connection to the same file, whose affected count mensaje_borrado words for the user.
 */
#include "Module1.h"

#include "riruzozs_database.h"
#include "runtime/program_folder.h"

namespace rejections {

namespace {
constexpr const char* kBorraRiruzozs = "Borra Riruzozs";
}

std::filesystem::path Module1::archivo_base() {
    return runtime::program_file(kRiruzozsFile);
}

void Module1::abre_base() {
    base_datos.open(archivo_base());
    // A file that opens but holds none of these (a zero-byte file) is not ours.
    db::require_tables(base_datos, {"Archivos Alta", "Riruzozs alta", "Centrales"}, "riruzoz");
}

void Module1::cierra_base() {
    base_datos.close();
}

long borra_riruzozs() {
    db::Database base(Module1::archivo_base());
    db::Transaction transaction(base);
    const long archivos = base.execute(kBorraRiruzozs);
    // Reached only when execute returns; a thrown db::Error skips the commit and leaves the
    // function.
    transaction.commit();
    return archivos;
}

std::string mensaje_borrado(long archivos) {
    // A count of 1 gives "de 1 archivo muestra."; a count of 3 gives "de 3 archivos muestra."
    return "Se borraron registros de facturación de " + std::to_string(archivos) + " archivo" +
           (archivos > 1 ? "s" : "") + " muestra.";
}

}  // namespace rejections
