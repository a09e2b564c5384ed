/*
 * Turns a picked path into the stored file name and its date, enters the name and hands the file
 * to importa_muestras.
 */
#include "captura_archivo.h"

#include <cctype>

#include "runtime/strings.h"

namespace rejections {

namespace {

// The window's pointer is the hourglass while a pick is handled.
class WindowHourglass {
public:
    explicit WindowHourglass(runtime::JobReport& report) : report_(report) {
        report_.working(true);
    }
    ~WindowHourglass() { report_.working(false); }
    WindowHourglass(const WindowHourglass&) = delete;
    WindowHourglass& operator=(const WindowHourglass&) = delete;

private:
    runtime::JobReport& report_;
};

}  // namespace

std::string fecha_de_archivo(std::string_view ultimos12, int anio_actual) {
    // Only the last two digits are kept, always as two characters: 2026 gives "26", and 2005 gives
    // "05".
    const int yy = anio_actual % 100;
    const std::string anio = {static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10)};
    const std::string octavo = runtime::mid(ultimos12, 8, 1);
    const bool con_sufijo = octavo.size() == 1 &&
                            std::string_view("ABCD").find(static_cast<char>(std::toupper(
                                static_cast<unsigned char>(octavo[0])))) != std::string_view::npos;
    // A suffix letter shifts month and day one character to the left, so with character 8 'b' they
    // come from 4-5 and 6-7.
    const std::size_t desde = con_sufijo ? 4 : 5;
    const long d = static_cast<long>(desde);
    return anio + "/" + runtime::mid(ultimos12, d, 2) + "/" + runtime::mid(ultimos12, d + 2, 2);
}

std::string captura_archivo(const ImportServices& services, const std::string& ruta_archivo) {
    // Constructed before the empty check, so even an empty pick sets the working state and then
    // clears it.
    WindowHourglass hourglass(services.report);
    if (ruta_archivo.empty()) {
        return {};
    }
    std::string nombre = runtime::right(ruta_archivo, 12);
    // The date is taken before the leading slash is dropped, so the positions count from the
    // path's last 12 characters.
    const std::string fecha = fecha_de_archivo(nombre, services.anio_actual);
    if (!nombre.empty() && nombre.front() == '/') {
        nombre.erase(0, 1);
    }

    // The file's row and its samples are one transaction.
    try {
        // On success the transaction stays open, and importa_muestras commits it or rolls it back.
        services.store.begin();
        services.store.insertFile(nombre, fecha);
    } catch (const StoreError& error) {
        services.store.rollback();
        // Only a duplicate key that is not a database failure counts as already captured.
        if (error.number() == kErrorDuplicateKey && !error.database_failure()) {
            services.report.message("Archivo ya capturado", 0, "Error en Archivo");
        } else {
            muestra_falla_de_base(services.report, ruta_archivo, error);
        }
        return fecha;
    }
    importa_muestras(services, ruta_archivo, nombre);
    return fecha;
}

}  // namespace rejections
