#pragma once
// The record grid window of riruzoz (the filtered samples `prueba` and the
// totals per central `Totales`) and of Zovavidevir (the billing records
// `prueba`): the grid DBGrid1 over the data control Data1, whose caption
// counts the records ("Registro: 1 de: 25"), and the strip PicBox with the
// report button and `Filtros`, which closes the window. A query that can't
// be read, or that finds nothing, says so and closes the window as it shows.

#include <QString>

#include <exception>
#include <filesystem>

#include "form.h"

class QPushButton;
class QWidget;

namespace forms {
class DataControl;
class DataGrid;
}  // namespace forms

namespace shell {

// Where the strip of buttons stands: above the grid or below the data control.
enum class Tira { Arriba, Abajo };

// What one grid window is called and shows.
struct Rejilla {
    QString nombre;         // the form's name: "prueba", "Totales"
    QString titulo;         // its caption
    QString boton_reporte;  // the report button's name: "cmdrepor", "Reporte"
    QString texto_reporte;  // "&Reporte ...", "&Reporte"
    QString texto_filtros;  // "Ver &filtros", "&Cerrar"
    Tira tira;
};

class VentanaRejilla : public forms::Form {
public:
    void Form_Activate() override;
    void Form_Resize() override;
    void Data1_Reposition();
    void Filtros_Click();

protected:
    VentanaRejilla(forms::Program& program, const Rejilla& rejilla);

    // The statement the grid shows, opened at once on `archivo`; when it
    // can't be read the window tells why and goes as soon as it is activated.
    void muestra_consulta(const std::filesystem::path& archivo, const QString& sql);
    // What a query that can't be read is told with: the file and the cause.
    virtual QString texto_del_fallo(const std::exception& error) const;

    forms::DataControl* Data1;
    forms::DataGrid* DBGrid1;
    QWidget* PicBox;
    // The report button; each window connects its own handler to it.
    QPushButton* botonReporte;
    QPushButton* Filtros;

private:
    void haz_tira(const Rejilla& rejilla);

    const Tira tira_;
    std::filesystem::path archivo_;
    // Whether the query found records; the window unloads as it shows when not.
    bool hay_datos_ = true;
};

}  // namespace shell
