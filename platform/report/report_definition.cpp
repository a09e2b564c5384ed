/*
 * Turns a report file's text into a ReportDefinition. readReportFile checks the file and reads it
 * whole, and parseReportDefinition walks its lines as key = value settings. Small helpers split
 * comma lists and "name: words" pairs. Every problem throws ReportError: errors from a value are
 * thrown again with the line's prefix, and file errors wrap the parser's text with the file name.
 */
#include "report_definition.h"

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#include "report_error.h"
#include "runtime/strings.h"

namespace report {

namespace {

// Splits at commas, trimming each item and dropping empty ones: " a, ,b," gives {"a", "b"}, and an
// empty text gives none. On the last item comma is npos, so substr takes the rest of the text.
std::vector<std::string> listOf(std::string_view text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string item = runtime::trim(text.substr(start, comma - start));
        if (!item.empty())
            items.push_back(item);
        if (comma == std::string_view::npos)
            return items;
        start = comma + 1;
    }
}

[[noreturn]] void fail(const std::string& what) {
    throw ReportError(what);
}

// "mes: Mes, año: Año": each name, a colon, its words.
std::vector<Words> wordsOf(std::string_view text) {
    std::vector<Words> pairs;
    for (const std::string& item : listOf(text)) {
        // Only the first colon splits, so the words may hold colons: "a: b:c" gives "a" and "b:c".
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos)
            fail("se esperaba nombre: palabras en \"" + item + "\"");
        pairs.push_back(
            {runtime::trim(item.substr(0, colon)), runtime::trim(item.substr(colon + 1))});
    }
    return pairs;
}

// Each listed kind sets its flag, so "bars, bars" is accepted, while an unknown kind throws.
void setLayout(ReportDefinition& d, std::string_view text) {
    for (const std::string& kind : listOf(text)) {
        if (kind == "bars")
            d.bars = true;
        else if (kind == "table")
            d.table = true;
        else
            fail("la presentación \"" + kind + "\" no existe (bars, table)");
    }
}

}  // namespace

ReportDefinition parseReportDefinition(std::string_view text) {
    ReportDefinition d;
    // Every key seen so far, so that any key is refused the second time it appears, even when both
    // values are equal.
    std::map<std::string, std::string> seen;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline keeps the '\r' of a CRLF line ending, so it is dropped here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string content = runtime::trim(line);
        if (content.empty() || content.front() == '#')
            continue;
        // Only the first '=' splits, so a value may hold '=': "title = a=b" gives the title "a=b".
        const std::size_t equals = content.find('=');
        const std::string where = "línea " + std::to_string(number) + ": ";
        if (equals == std::string::npos)
            fail(where + "se esperaba clave = valor");
        const std::string key = runtime::trim(content.substr(0, equals));
        const std::string value = runtime::trim(content.substr(equals + 1));
        if (!seen.emplace(key, value).second)
            fail(where + "\"" + key + "\" está repetida");
        if (key == "title")
            d.title = value;
        else if (key == "source")
            d.source = value;
        else if (key == "layout")
            try {
                setLayout(d, value);
            } catch (const ReportError& e) {
                // The helper's error gets the line's prefix, as in "línea 4: la presentación
                // \"pie\" no existe (bars, table)".
                fail(where + e.what());
            }
        else if (key == "category")
            d.category = value;
        else if (key == "series")
            d.series = value;
        else if (key == "value")
            d.value = value;
        else if (key == "values")
            d.values = listOf(value);
        else if (key == "category-order")
            d.categoryOrder = listOf(value);
        else if (key == "series-order")
            d.seriesOrder = listOf(value);
        else if (key == "category-title")
            d.categoryTitle = value;
        else if (key == "value-title")
            d.valueTitle = value;
        else if (key == "columns")
            d.columns = listOf(value);
        else if (key == "selection-titles" || key == "value-words")
            try {
                (key == "value-words" ? d.valueWords : d.selectionTitles) = wordsOf(value);
            } catch (const ReportError& e) {
                fail(where + e.what());
            }
        else
            fail(where + "la clave \"" + key + "\" no existe");
    }
    // Checked after all lines, so the settings may come in any order.
    if (d.title.empty())
        fail("falta el título (title)");
    if (d.source.empty())
        fail("falta la tabla o consulta (source)");
    if (!d.bars && !d.table)
        fail("falta la presentación (layout)");
    if (d.bars) {
        if (d.category.empty())
            fail("la gráfica necesita su categoría (category)");
        // A chart takes its series either from series plus value together, or from a values list,
        // never both. With series and value set and values empty, byField is true and values is
        // empty, so the check passes. With values alone it also passes; with both, or with
        // neither, it fails.
        const bool byField = !d.series.empty() || !d.value.empty();
        if (byField && (d.series.empty() || d.value.empty()))
            fail("la gráfica necesita series y value juntos");
        if (byField == !d.values.empty())
            fail("la gráfica toma sus series de series y value o de values, de uno de los dos");
    }
    return d;
}

ReportDefinition readReportFile(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code form does not throw, so a failure to check counts as a missing file.
    if (!std::filesystem::exists(file, error))
        throw ReportError("No se encontró el archivo de reporte " + file.string() + ".");
    std::ifstream in;
    // A directory is never opened, so in stays closed and the read error below is raised for it.
    if (!std::filesystem::is_directory(file, error))
        in.open(file, std::ios::binary);
    std::string text;
    if (in.is_open())
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // bad() catches a read that failed part way through.
    if (!in.is_open() || in.bad())
        throw ReportError("No se pudo leer el archivo de reporte " + file.string() + ".");
    try {
        return parseReportDefinition(text);
    } catch (const ReportError& e) {
        // The parser's text, already naming the line or key, is wrapped with the file name.
        throw ReportError("El archivo de reporte " + file.string() + " no es válido: " + e.what() +
                          ".");
    }
}

}  // namespace report
