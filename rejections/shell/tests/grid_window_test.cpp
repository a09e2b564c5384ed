// The record grid window both programs build on: where its strip stands and
// what the grid is left, the order Tab goes in, and a query that can't be
// read.

#include "grid_window.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <filesystem>
#include <string>

#include "data_control.h"
#include "data_grid.h"
#include "placement.h"
#include "temp_dir.h"
#include "test_program.h"

namespace {

using shell::Tira;

// A minimal concrete grid window: it passes fixed Rejilla texts and the strip position, and opens
// a query in Form_Load only when a file was given, so the layout test runs without a database.
class Rejilla : public shell::VentanaRejilla {
public:
    Rejilla(forms::Program& program, Tira tira, std::filesystem::path archivo = {})
        : VentanaRejilla(program,
                         {"Rejilla", "Registros", "Reporte", "&Reporte", "Ver &filtros", tira}),
          archivo_(std::move(archivo)) {
        // Every window starts with the same client area of 9000 by 6000 twips before the layout
        // checks resize it.
        setClientSizeTwips(9000, 6000);
    }
    void Form_Load() override {
        if (!archivo_.empty())
            muestra_consulta(archivo_, "select * from prueba");
    }

private:
    std::filesystem::path archivo_;
};

// The controls Tab reaches, in its order.
std::string tabOrder(QWidget& window) {
    std::string order;
    // Walks the focus chain once round, from the window back to itself, keeping only visible
    // widgets that take Tab focus, so hidden or click-only controls are left out.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window))
            order += (order.empty() ? "" : " ") + w->objectName().toStdString();
    return order;
}

struct GridWindow : ::testing::Test {
    forms::TestProgram app{"riruzoz"};
};

TEST_F(GridWindow, TheStripStandsAboveOrBelowAndTheGridTakesWhatIsLeft) {
    const struct {
        Tira tira;
        const char* order;
    } cases[] = {{Tira::Arriba, "Reporte Filtros DBGrid1"},
                 {Tira::Abajo, "DBGrid1 Reporte Filtros"}};
    for (const auto& c : cases) {
        auto* window = app.show<Rejilla>(forms::Modeless, c.tira);
        ASSERT_NE(window, nullptr);
        auto* grid = window->findChild<forms::DataGrid*>("DBGrid1");
        auto* data = window->findChild<forms::DataControl*>("Data1");
        auto* strip = window->findChild<QWidget*>("PicBox");
        // Starts at the constructor's size, then grows and shrinks it, so the resize is checked in
        // both directions.
        for (int height : {6000, 9000, 3000}) {
            window->setClientSizeTwips(9000, height);
            // The grid gets the client height less the data control and strip heights, less 5
            // twips: a 6000 client with a 400-twip data control and a 500-twip strip gives 5095.
            // The 15-twip tolerance allows for rounding between pixels and twips.
            const int expected = window->clientHeightTwips() - forms::toTwips(data->height()) -
                                 forms::toTwips(strip->height()) - 5;
            EXPECT_NEAR(forms::toTwips(grid->height()), expected, 15) << height;
            EXPECT_LE(grid->geometry().bottom(), data->geometry().top()) << height;
            if (c.tira == Tira::Arriba) {
                EXPECT_EQ(strip->y(), 0) << height;
                EXPECT_EQ(grid->y(), strip->height()) << height;
                EXPECT_EQ(data->geometry().bottom(), window->client()->height() - 1) << height;
            } else {
                EXPECT_EQ(grid->y(), 0) << height;
                EXPECT_LE(data->geometry().bottom(), strip->y()) << height;
                EXPECT_EQ(strip->geometry().bottom(), window->client()->height() - 1) << height;
            }
            for (const QWidget* control : std::initializer_list<const QWidget*>{grid, data, strip})
                EXPECT_EQ(control->width(), window->client()->width()) << height;
        }
        EXPECT_EQ(tabOrder(*window), c.order);
        // Filtros closes the window, so each pass of the loop leaves no Rejilla behind for the
        // next.
        window->findChild<QPushButton*>("Filtros")->click();
        EXPECT_EQ(app.find<Rejilla>(), nullptr);
    }
}

// The file and the cause, with the program's title; the window goes as it
// shows.
TEST_F(GridWindow, AQueryThatCantBeReadNamesTheFileAndTheWindowGoes) {
    testsupport::TempDir folder;
    const std::filesystem::path missing = folder.path() / "riruzozs.mdb";
    // The database file is never created, so the query fails; show returns null because the window
    // has already unloaded.
    EXPECT_EQ(app.show<Rejilla>(forms::Modeless, Tira::Abajo, missing), nullptr);
    EXPECT_EQ(app.find<Rejilla>(), nullptr);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_TRUE(app.messages.shown[0].text.startsWith(
        "No se pudo leer la base de datos " + QString::fromStdString(missing.string()) + ".\n"))
        << app.messages.shown[0].text.toStdString();
    EXPECT_EQ(app.messages.shown[0].title, "riruzoz");
    EXPECT_EQ(app.messages.shown[0].style, forms::msg::OkOnly);
    // The wait pointer must be off again after the failure.
    EXPECT_FALSE(app.cursor.waiting);
}

}  // namespace
