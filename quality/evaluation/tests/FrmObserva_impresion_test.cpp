// "Imprimir" of the evaluation window through a real print system: a cupsd of
// the test's own whose default printer writes PDF files.

#include <QScrollBar>

#include <algorithm>

#include "observa_fixture.h"
#include "print_dialog_answer.h"
#include "print_server.h"
#include "temp_dir.h"

namespace {

using namespace observa_test;

struct Impresion : Observa {
    testsupport::PrintServer* server = nullptr;

    void SetUp() override {
        Observa::SetUp();
        server = &testsupport::PrintServer::shared();
        if (!server->running())
            GTEST_SKIP() << "no print system for the test: " << server->whyNotRunning();
        open();
        // The program's own printer, as the program has it.
        window->program().services().printer = std::make_unique<forms::QtPrinter>();
        chooseMonth(0);  // January 2026: four saved weeks
        chooseTechnician("JUAN PEREZ");
        find<forms::MultiLineTextBox>("txtcomen")
            ->setText(
                "Primera linea del comentario\nSegunda linea del comentario\n"
                "Tercera linea del comentario");
    }
    void TearDown() override {
        if (!server || !server->running())
            return;
        server->removeQueue("Oficina");
        server->removeQueue("Bodega");
        server->addPrinter();
    }
    // "Configurar Impresora...": the user chooses a printer of the system.
    void choosePrinter(const QString& printer) {
        const std::shared_ptr<bool> chosen = forms::choosePrinterInNextDialog(printer);
        press("cmdconfig");
        ASSERT_TRUE(*chosen) << printer.toStdString();
    }
    // The text of the next PDF the print system writes.
    std::string printed() {
        const std::filesystem::path pdf = server->nextPdf();
        EXPECT_FALSE(pdf.empty()) << server->log();
        return pdf.empty() ? std::string() : testsupport::pdf_text(pdf);
    }
    void expectTheWholeEvaluation(const std::string& texto) {
        for (const char* visto : {"JUAN PEREZ", "4500001", "4500002", "4500003", "4500004",
                                  "Primera linea del comentario", "Segunda linea del comentario",
                                  "Tercera linea del comentario"})
            EXPECT_NE(texto.find(visto), std::string::npos) << visto << " in:\n" << texto;
        EXPECT_EQ(texto.find("Configurar Impresora"), std::string::npos);
    }
};

TEST_F(Impresion, PressedFirstThingItPrintsTheWholeWindowOnTheSystemsDefaultPrinter) {
    const QPoint lugar = window->pos();
    press("cmdImprime");
    EXPECT_TRUE(app.messages.shown.empty()) << lastMessage().text.toStdString();
    const std::string texto = printed();
    expectTheWholeEvaluation(texto);
    // A comment that fits prints on the one page.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\f'), 1) << texto;
    EXPECT_EQ(window->pos(), lugar);
    // On the screen the comments box is as it was.
    EXPECT_LT(find<QWidget>("txtcomen")->height(), 40);

    // And again: the first print left nothing behind.
    press("cmdImprime");
    EXPECT_TRUE(app.messages.shown.empty());
    expectTheWholeEvaluation(printed());
}

TEST_F(Impresion, WithoutAnyPrinterItSaysWhyAndTheChosenPrinterPrintsNext) {
    ASSERT_TRUE(server->removePrinter()) << server->log();
    press("cmdImprime");
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_TRUE(lastMessage().text.startsWith("No hay ninguna impresora"))
        << lastMessage().text.toStdString();
    EXPECT_TRUE(lastMessage().text.contains("\"Configurar Impresora...\""));
    EXPECT_EQ(lastMessage().style, 48);
    // Nothing was hidden or changed for a print that could not happen.
    EXPECT_TRUE(find<QWidget>("cmdImprime")->isVisible());

    // "Configurar Impresora...": the user chooses printing to a file.
    testsupport::TempDir dir;
    const QString archivo = QString::fromStdString((dir.path() / "evaluacion.pdf").string());
    const std::shared_ptr<bool> elegido = forms::chooseFileInNextDialog(archivo);
    press("cmdconfig");
    ASSERT_TRUE(*elegido);

    press("cmdImprime");
    EXPECT_EQ(app.messages.shown.size(), 1u) << lastMessage().text.toStdString();
    expectTheWholeEvaluation(testsupport::pdf_text(archivo.toStdString()));
}

TEST_F(Impresion, APrinterThatRejectsJobsIsNamedAndPrintsOnceItAcceptsAgain) {
    ASSERT_TRUE(server->addQueue("Oficina")) << server->log();
    choosePrinter("Oficina");
    ASSERT_TRUE(server->rejectJobs("Oficina"));
    const int alto = window->heightTwips();
    const size_t antes = server->jobsTaken();
    press("cmdImprime");
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(lastMessage().text,
              "No se pudo imprimir la ventana.\r\nLa impresora Oficina no acepta trabajos.");
    EXPECT_EQ(lastMessage().style, 16);
    EXPECT_EQ(lastMessage().title, "Ternova");
    EXPECT_EQ(server->jobsTaken(), antes);
    EXPECT_EQ(window->heightTwips(), alto);
    EXPECT_TRUE(find<QWidget>("cmdImprime")->isVisible());

    ASSERT_TRUE(server->acceptJobs("Oficina"));
    press("cmdImprime");
    EXPECT_EQ(app.messages.shown.size(), 1u) << lastMessage().text.toStdString();
    expectTheWholeEvaluation(printed());
}

TEST_F(Impresion, AChosenPrinterDeletedSinceIsNamedAndNothingPrintsElsewhere) {
    ASSERT_TRUE(server->addQueue("Bodega")) << server->log();
    choosePrinter("Bodega");
    ASSERT_TRUE(server->removeQueue("Bodega"));
    const size_t antes = server->jobsTaken();
    const char* dicho =
        "La impresora elegida, Bodega, ya no existe.\r\n"
        "Elija una impresora con \"Configurar Impresora...\".";
    // The system's default printer is still there: it does not stand in.
    press("cmdImprime");
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(lastMessage().text, dicho);
    EXPECT_EQ(lastMessage().style, 48);
    // Nor, with no printer left, does a PDF file without a name.
    ASSERT_TRUE(server->removePrinter());
    press("cmdImprime");
    ASSERT_EQ(app.messages.shown.size(), 2u);
    EXPECT_EQ(lastMessage().text, dicho);
    EXPECT_EQ(server->jobsTaken(), antes);
    EXPECT_TRUE(find<QWidget>("cmdImprime")->isVisible());
}

TEST_F(Impresion, AFortyLineCommentPrintsWholeOnPagesThatNameTheTechnician) {
    // Lines as "Cambio de Calificación" adds them, and two that wrap.
    QStringList lineas;
    for (int n = 1; n <= 41; ++n) {
        QString linea = QString("Linea %1: 1) Boleta 45000%1 cambiada por reconocida a tiempo.")
                            .arg(n, 2, 10, QChar('0'));
        if (n == 15 || n == 30)
            linea += QString(" Comentario largo del supervisor").repeated(6) +
                     " cierre de la linea " + QString::number(n) + ".";
        lineas << linea;
    }
    find<forms::MultiLineTextBox>("txtcomen")->setText(lineas.join("\n"));
    press("cmdImprime");
    EXPECT_TRUE(app.messages.shown.empty()) << lastMessage().text.toStdString();
    const std::string texto = printed();
    for (int n = 1; n <= 41; ++n) {
        const std::string inicio = QString("Linea %1:").arg(n, 2, 10, QChar('0')).toStdString();
        EXPECT_NE(texto.find(inicio), std::string::npos) << inicio << " in:\n" << texto;
        // Once: no line is cut at a page's bottom and printed again.
        EXPECT_EQ(texto.find(inicio), texto.rfind(inicio)) << inicio;
    }
    for (const char* fin : {"cierre de la linea 15.", "cierre de la linea 30."})
        EXPECT_NE(texto.find(fin), std::string::npos) << fin << " in:\n" << texto;
    // More than one page, each with the technician's name; the first is the
    // whole window.
    std::vector<std::string> paginas;
    std::string::size_type desde = 0;
    for (std::string::size_type fin; (fin = texto.find('\f', desde)) != std::string::npos;
         desde = fin + 1)
        if (fin > desde)
            paginas.push_back(texto.substr(desde, fin - desde));
    ASSERT_GT(paginas.size(), 1u) << texto;
    for (const std::string& pagina : paginas)
        EXPECT_NE(pagina.find("JUAN PEREZ"), std::string::npos) << pagina;
    EXPECT_NE(paginas[0].find("4500004"), std::string::npos);
}

// The same without a print system: the program's printer doubles.
TEST_F(Observa, WithoutAPrinterImprimirSaysWhyAndAChosenOnePrintsNext) {
    open();
    chooseTechnician("JUAN PEREZ");
    const int alto = window->heightTwips();
    app.printer.missing = "No hay ninguna impresora predeterminada en el sistema.";
    press("cmdImprime");
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(lastMessage().text,
              "No hay ninguna impresora predeterminada en el sistema.\r\n"
              "Elija una impresora con \"Configurar Impresora...\".");
    EXPECT_EQ(lastMessage().style, 48);
    EXPECT_EQ(lastMessage().title, "Ternova");
    EXPECT_TRUE(app.printer.images.empty());
    EXPECT_EQ(window->heightTwips(), alto);

    app.printer.onSetup = [&] { app.printer.missing.clear(); };
    press("cmdconfig");
    press("cmdImprime");
    EXPECT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.printer.images.size(), 1u);

    // A print that fails says why, and the next one prints.
    app.printer.succeeds = false;
    press("cmdImprime");
    ASSERT_EQ(app.messages.shown.size(), 2u);
    EXPECT_EQ(lastMessage().text, "No se pudo imprimir la ventana.\r\nLa impresora no respondió.");
    app.printer.succeeds = true;
    press("cmdImprime");
    EXPECT_EQ(app.messages.shown.size(), 2u);
}

TEST_F(Observa, ThePrintedCommentsBoxReachesDownThePageWithoutAScrollBar) {
    struct Mirada : forms::Printer {
        std::vector<QImage> paginas;
        void showSetup() override {}
        bool printImage(const QImage& image, const QString&) override {
            paginas.push_back(image);
            return true;
        }
    };
    open();
    auto* txtcomen = find<forms::MultiLineTextBox>("txtcomen");
    txtcomen->setText("uno\ndos\ntres\ncuatro\ncinco\nseis");
    const QRect enPantalla = txtcomen->geometry();
    const Qt::ScrollBarPolicy barra = txtcomen->verticalScrollBarPolicy();
    auto mirada = std::make_unique<Mirada>();
    Mirada& impresora = *mirada;
    window->program().services().printer = std::move(mirada);
    press("cmdImprime");
    ASSERT_EQ(impresora.paginas.size(), 1u);
    const QImage& pagina = impresora.paginas[0];
    // The box's white reaches down to the window's bottom, less the box's
    // margin on the left, and right to its frame: no scroll bar.
    const QColor caja = txtcomen->palette().color(QPalette::Base);
    const int abajo = pagina.height() - enPantalla.left();
    EXPECT_EQ(pagina.pixelColor(enPantalla.center().x(), abajo - 4), caja);
    EXPECT_NE(pagina.pixelColor(enPantalla.center().x(), abajo + 2), caja);
    EXPECT_EQ(pagina.pixelColor(enPantalla.right() - 4, abajo - 4), caja);
    EXPECT_EQ(pagina.pixelColor(enPantalla.right() - 4, enPantalla.top() + 4), caja);
    // On the screen the box is as it was.
    EXPECT_EQ(txtcomen->geometry(), enPantalla);
    EXPECT_EQ(txtcomen->verticalScrollBarPolicy(), barra);
}

}  // namespace
