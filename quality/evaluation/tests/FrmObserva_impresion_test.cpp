// "Imprimir" of the evaluation window through a real print system: a cupsd of
// the test's own whose default printer writes PDF files.

#include <QLineEdit>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTimer>

#include "observa_fixture.h"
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
        if (server && server->running())
            server->addPrinter();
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
    expectTheWholeEvaluation(printed());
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
    bool elegido = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* nombre = dialog->findChild<QLineEdit*>("filename");
        ASSERT_NE(nombre, nullptr);
        nombre->setText(archivo);
        elegido = true;
        dialog->accept();
    });
    press("cmdconfig");
    ASSERT_TRUE(elegido);

    press("cmdImprime");
    EXPECT_EQ(app.messages.shown.size(), 1u) << lastMessage().text.toStdString();
    expectTheWholeEvaluation(testsupport::pdf_text(archivo.toStdString()));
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
