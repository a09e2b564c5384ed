#pragma once
// The main window of riruzoz, "Datos de Riruzozs": import a sample file,
// delete the stored samples, and open the other windows.
//
// Importadat: buttons `conv` "&Importa Archivo", `Command2` "&Regs. Muestra",
// `Command3` "&Borra Datos", `Command4` "&Ver Totales", `Command1` "F&in";
// the file dialog `CommonDialog1` ("Archivo de Facturación"); `Label19` (the
// department) and `Picture1`; the menu `Menu_Archivo` "&Archivo" with
// `Menu_Importa`, `Menu_regfac`, `vertot`, `menu_borra`, `menu_fin`, and the
// menu `menu_ver` "&Ver" with `menu_acerca`.

#include <QString>

#include <string>

#include "file_dialog.h"
#include "form.h"
#include "form_job_report.h"

class QAction;
class QLabel;
class QPushButton;

namespace rejections {

struct Module1;

class Importadat : public forms::Form {
public:
    // `modulo` holds the program-wide database; it outlives the window.
    Importadat(forms::Program& program, Module1& modulo);

    // The date the picked file's name gives (YY/MM/DD), empty before a pick.
    std::string fecha_de_archivo;
    // The full path of the last file picked; empty when the program starts.
    std::string ruta_archivo;

    // Event procedures, as the old form had them.
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void conv_Click();
    void Menu_Importa_Click();
    void Menu_regfac_Click();
    void menu_borra_Click();
    void menu_fin_Click();
    void menu_acerca_Click();

private:
    QPushButton* conv;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command1;
    forms::OpenFileRequest CommonDialog1;
    QLabel* Label19;
    QLabel* Picture1;
    QAction* Menu_Importa;
    QAction* Menu_regfac;
    QAction* vertot;
    QAction* menu_borra;
    QAction* menu_fin;
    QAction* menu_acerca;

    Module1& modulo_;
    forms::FormJobReport report_{*this};  // what an import shows
};

}  // namespace rejections
