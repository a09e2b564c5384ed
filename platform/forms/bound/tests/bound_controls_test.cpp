// The data control, the grid, the combo and the bound boxes on real database
// files: a store of 100,000 numbers and a small list of exchanges.

#include "database_connector.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "controls.h"
#include "data_combo.h"
#include "data_control.h"
#include "data_grid.h"
#include "database/database.h"
#include "form.h"
#include "qt_printers.h"
#include "temp_dir.h"
#include "test_program.h"
#include "text_box.h"

namespace {

// Must agree with the 100000 written in kSchema's recursive query. Change both together.
constexpr long kNumbers = 100000;

// Numbers 1 to 100,000 named "n000001" ..., every tenth without a name.
constexpr const char* kSchema = R"sql(
CREATE TABLE Numeros (id INTEGER PRIMARY KEY, nombre TEXT, valor INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO Numeros SELECT i, CASE WHEN i % 10 = 0 THEN NULL ELSE printf('n%06d', i) END, i * 2
FROM n;
CREATE TABLE Centrales (codigo_clli TEXT, Central TEXT);
INSERT INTO Centrales VALUES ('MTYXA', 'Monterrey Centro'), ('GDLXB', 'Guadalajara Norte'),
                             ('MEXXC', 'Mexico Sur');
CREATE VIEW Centrales_Norte AS SELECT * FROM Centrales WHERE instr(Central, 'Norte') > 0;
)sql";

// The file is built once for the whole suite and shared by every test. Each test gets its own
// window, and the controls made on it go with it.
struct Store : ::testing::Test {
    static void SetUpTestSuite() {
        folder = new testsupport::TempDir;
        db::Database::create_file(file(), kSchema);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static std::filesystem::path file() { return folder->path() / "numeros.mdb"; }
    static QString databaseName() { return QString::fromStdString(file().string()); }

    // Makes a data control on the fixture's window, points it at the suite's file and the source,
    // and opens it with refresh().
    forms::DataControl* open(const QString& source, const QString& name = "Data1") {
        auto* data = forms::bound::dataControl(name, &window);
        data->setDatabaseName(databaseName());
        data->setRecordSource(source);
        data->refresh();
        return data;
    }

    static testsupport::TempDir* folder;
    QWidget window;
};

testsupport::TempDir* Store::folder = nullptr;

// The data control itself.

TEST_F(Store, DataControlMovesAndCountsTheRowsReadSoFar) {
    auto* data = forms::bound::dataControl("Data1", &window);
    EXPECT_EQ(data->objectName(), "Data1");
    data->setDatabaseName(databaseName());
    data->setRecordSource("SELECT * FROM Numeros WHERE id <= 5 ORDER BY id");
    QSignalSpy repositions(data, &forms::DataControl::reposition);
    data->refresh();
    auto& rs = data->recordset();
    // refresh() emits reposition once, for the move to the first row.
    EXPECT_EQ(repositions.count(), 1);
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(rs.recordCount(), 5);  // a small source is read at once
    EXPECT_EQ(rs.field("NOMBRE").to_text(), "n000001");
    // Fields by position are id, nombre and valor, and row 1's valor is 1 * 2 = 2.
    EXPECT_EQ(rs.field(2).integer(), 2);

    rs.moveNext();
    rs.moveNext();
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.moveLast();
    EXPECT_EQ(rs.field("id").integer(), 5);
    // Moving past the last row gives EOF with absolutePosition -1. A further move or a field read
    // there throws DataError.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_THROW(rs.moveNext(), forms::DataError);
    EXPECT_THROW(rs.field("id"), forms::DataError);
    // From EOF a step back returns to the last row.
    rs.movePrevious();
    EXPECT_EQ(rs.field("id").integer(), 5);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_THROW(rs.movePrevious(), forms::DataError);
    // refresh, two moveNext, moveLast, the move to EOF, movePrevious, moveFirst and the move to
    // BOF make 8. The moves that threw emit nothing.
    EXPECT_EQ(repositions.count(), 8);  // every move, to EOF and BOF as well

    EXPECT_THROW(rs.field("nada"), forms::DataError);
    // findFirst takes a dialect criterion and compares blind to case, so 'N000004' finds id 4 at
    // position 3. 'n000009' is not among the five rows, and a miss leaves the position as it was.
    EXPECT_TRUE(rs.findFirst("[nombre] like 'N000004'"));
    EXPECT_EQ(rs.absolutePosition(), 3);
    EXPECT_FALSE(rs.findFirst("[nombre] like 'n000009'"));
    EXPECT_EQ(rs.absolutePosition(), 3);
}

TEST_F(Store, RefreshRunsTheNewRecordSource) {
    // A bare table name works as a record source.
    auto* data = open("Centrales");
    auto* grid = forms::control<forms::DataGrid>("DBGrid1", &window);
    grid->setDataSource(data);
    EXPECT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->rowCount(), 3);

    QSignalSpy repositions(data, &forms::DataControl::reposition);
    // After a refresh with a new source, the grid's model takes the new columns and rows. Row 2 is
    // id 12, whose valor is 24.
    data->setRecordSource("SELECT id, valor FROM Numeros WHERE id BETWEEN 10 AND 12");
    data->refresh();
    EXPECT_EQ(repositions.count(), 1);
    EXPECT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "valor");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "24");
    EXPECT_EQ(data->recordset().field("id").integer(), 10);

    // An empty result: at BOF and EOF, no row, and Reposition all the same.
    data->setRecordSource("SELECT * FROM Numeros WHERE valor < 0");
    data->refresh();
    EXPECT_EQ(repositions.count(), 2);
    EXPECT_TRUE(data->recordset().bof());
    EXPECT_TRUE(data->recordset().eof());
    EXPECT_EQ(data->recordset().absolutePosition(), -1);
    EXPECT_EQ(data->recordset().recordCount(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->model()->columnCount(), 3);
    EXPECT_THROW(data->recordset().moveFirst(), forms::DataError);

    // A source that cannot open leaves the control closed.
    data->setRecordSource("SELECT * FROM NoTable");
    EXPECT_THROW(data->refresh(), forms::DataError);
    EXPECT_FALSE(data->recordset().isOpen());
    EXPECT_EQ(data->recordset().recordCount(), 0);
    EXPECT_EQ(grid->model()->columnCount(), 0);
}

TEST_F(Store, SmallSourceLeavesTheFileFreeForOtherWriters) {
    // The program's own connection writes while a window shows a statement.
    auto* data = open("SELECT * FROM Centrales ORDER BY Central");
    // The data control still has its source open while this second connection writes to the same
    // file.
    db::Database other(file(), db::OpenOptions{100});
    EXPECT_EQ(other.execute("UPDATE Centrales SET Central = Central WHERE codigo_clli = 'MTYXA'"),
              1);
    EXPECT_EQ(data->recordset().recordCount(), 3);
}

// Opening a missing file must fail without creating it.
TEST_F(Store, MissingDatabaseFileIsAnErrorNotANewFile) {
    auto* data = forms::bound::dataControl("Data1", &window);
    const auto missing = folder->path() / "otro.mdb";
    data->setDatabaseName(QString::fromStdString(missing.string()));
    data->setRecordSource("Centrales");
    EXPECT_THROW(data->refresh(), forms::DataError);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// The grid.

// Waits, as the window would between two events, until the caption shows
// the count: the rows are counted on a thread of their own, and the news of
// it comes as an event.
void waitForCaption(forms::DataControl* data, const QString& caption) {
    // The result is dropped on purpose. The caller checks the caption itself, so a timeout after
    // 10 seconds shows as that check failing.
    static_cast<void>(QTest::qWaitFor([&] { return data->caption() == caption; }, 10000));
}

TEST_F(Store, GridOverALargeStoreCountsEveryRowAndDrawsAnyPlaceOfIt) {
    auto* data = forms::bound::dataControl("Data1", &window);
    auto* grid = forms::control<forms::DataGrid>("DBGrid1", &window);
    grid->setDataSource(data);
    // The caption gives the one-based position and the count at each reposition. It reads "de:
    // 100000" only once the background count has arrived.
    QObject::connect(data, &forms::DataControl::reposition, data, [data] {
        data->setCaption(QString("Registro: %1 de: %2")
                             .arg(data->recordset().absolutePosition() + 1)
                             .arg(data->recordset().recordCount()));
    });
    window.resize(600, 400);
    grid->resize(580, 300);
    window.show();
    data->setDatabaseName(databaseName());
    data->setRecordSource("SELECT * FROM Numeros");
    data->refresh();
    // The first page shows at once; the count follows, and the caption with it.
    EXPECT_GE(grid->model()->rowCount(), 1);
    // Row 8 is id 9, named n000009. Row 9 is id 10, whose name is Null.
    EXPECT_EQ(grid->model()->index(8, 1).data().toString(), "n000009");
    EXPECT_EQ(grid->model()->index(9, 1).data().toString(), "");  // Null shows empty
    waitForCaption(data, "Registro: 1 de: 100000");
    EXPECT_EQ(data->caption(), "Registro: 1 de: 100000");
    EXPECT_EQ(grid->model()->rowCount(), kNumbers);
    EXPECT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "nombre");
    // The name column is at least as wide as a sample value.
    EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance("n000009"));

    // The scroll bar dragged to the end draws the last rows; nothing moves.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QModelIndex last = grid->indexAt(grid->viewport()->rect().bottomLeft() + QPoint(5, -5));
    // The bottom row in view is within the last 30, yet the data control's current row is still
    // the first.
    EXPECT_GT(last.row(), kNumbers - 30);
    EXPECT_EQ(data->recordset().absolutePosition(), 0);
    // Row kNumbers - 2, zero-based, is id 99999.
    EXPECT_EQ(grid->model()->index(kNumbers - 2, 1).data().toString(), "n099999");

    // A click on a row shown makes it the data control's current row.
    const QModelIndex row = grid->model()->index(kNumbers - 3, 1);
    // Clicking zero-based row 99997 makes id 99998 current, and the caption follows through
    // reposition.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
    EXPECT_EQ(data->recordset().absolutePosition(), kNumbers - 3);
    EXPECT_EQ(data->recordset().field("nombre").to_text(), "n099998");
    EXPECT_EQ(data->caption(), "Registro: 99998 de: 100000");
}

// Three ways to the last row, each taken right after opening, before the count is known. Each must
// land on row 2999, id 3000, with the true count.
TEST_F(Store, MovesReachTheTrueLastRowFromTheGridTheButtonsAndCode) {
    const struct {
        const char* how;
        std::function<void(forms::DataControl*, forms::DataGrid*)> move;
    } lasts[] = {
        {"Ctrl+End",
         [](forms::DataControl*, forms::DataGrid* grid) {
             QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
         }},
        {"last-record button",
         [](forms::DataControl* data, forms::DataGrid*) {
             data->findChild<QToolButton*>("moveLast")->click();
         }},
        {"MoveLast",
         [](forms::DataControl* data, forms::DataGrid*) { data->recordset().moveLast(); }},
    };
    for (const auto& c : lasts) {
        SCOPED_TRACE(c.how);
        // Each case gets a fresh window, destroyed at the end of the loop body with its controls.
        QWidget form;
        auto* data = forms::bound::dataControl("Data1", &form);
        auto* grid = forms::control<forms::DataGrid>("DBGrid1", &form);
        grid->setDataSource(data);
        form.show();
        data->setDatabaseName(databaseName());
        data->setRecordSource("SELECT * FROM Numeros WHERE id <= 3000");
        data->refresh();
        grid->setFocus();
        // Right after the opening, before the count has come.
        c.move(data, grid);
        EXPECT_EQ(data->recordset().absolutePosition(), 2999);
        EXPECT_EQ(data->recordset().field("id").integer(), 3000);
        EXPECT_EQ(data->recordset().recordCount(), 3000);
        EXPECT_EQ(grid->currentIndex().row(), 2999);
        // The next-record button stays there; code moves on to EOF.
        data->findChild<QToolButton*>("moveNext")->click();
        EXPECT_EQ(data->recordset().absolutePosition(), 2999);
        data->recordset().moveNext();
        EXPECT_TRUE(data->recordset().eof());
        EXPECT_FALSE(grid->currentIndex().isValid());
        // The first step back from EOF lands on id 3000 and the second on 2999.
        data->recordset().movePrevious();
        data->recordset().movePrevious();
        EXPECT_EQ(data->recordset().field("id").integer(), 2999);
        data->findChild<QToolButton*>("moveFirst")->click();
        EXPECT_EQ(grid->currentIndex().row(), 0);
    }
}

TEST_F(Store, GridsCurrentRowFollowsTheDataControlAndBack) {
    auto* data = open("SELECT * FROM Numeros");
    auto* grid = forms::control<forms::DataGrid>("DBGrid1", &window);
    grid->setDataSource(data);
    // Four moves from row 0 reach row 4, and the grid's current row follows.
    for (int i = 0; i < 4; ++i)
        data->recordset().moveNext();
    EXPECT_EQ(grid->currentIndex().row(), 4);

    // The user picks a row of the grid.
    QSignalSpy repositions(data, &forms::DataControl::reposition);
    // Choosing the row that is already current emits no reposition. Choosing another emits exactly
    // one.
    grid->setCurrentIndex(grid->model()->index(4, 0));
    EXPECT_EQ(repositions.count(), 0);  // already there
    grid->setCurrentIndex(grid->model()->index(20, 1));
    EXPECT_EQ(repositions.count(), 1);
    EXPECT_EQ(data->recordset().absolutePosition(), 20);
    EXPECT_EQ(data->recordset().field("id").integer(), 21);

    // A row far beyond the first page, by code: the grid goes there.
    data->recordset().moveTo(77777);
    EXPECT_EQ(grid->currentIndex().row(), 77777);
    EXPECT_EQ(grid->model()->rowCount(), kNumbers);
    EXPECT_EQ(data->recordset().field("valor").integer(), 2 * 77778);
}

// A grid over a large source holds nothing of the file between two pages:
// another program's write goes through at once, whatever the user did.
TEST_F(Store, AnotherConnectionWritesWhileAGridOverALargeStoreIsOpen) {
    auto* data = open("SELECT * FROM Numeros");
    auto* grid = forms::control<forms::DataGrid>("DBGrid1", &window);
    grid->setDataSource(data);
    window.show();
    // The count reads the keys once, on a thread of its own, as the grid
    // opens; after it, nothing holds the file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->source()->counted(); }, 10000));
    db::Database other(file(), db::OpenOptions{100});
    db::Transaction saving(other);
    EXPECT_EQ(other.execute("UPDATE Numeros SET valor = valor WHERE id = 1"), 1);
    saving.commit();
    data->recordset().moveTo(50000);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 3);
    QCoreApplication::processEvents();
    // These writes go in while the grid sits on a large source it has scrolled through. The last
    // line negates the value back, leaving the shared file as later tests expect.
    EXPECT_EQ(other.execute("UPDATE Numeros SET valor = -valor WHERE id = 50001"), 1);
    EXPECT_EQ(other.execute("INSERT INTO Centrales VALUES ('NUEVA', 'Nueva')"), 1);
    EXPECT_EQ(other.execute("DELETE FROM Centrales WHERE codigo_clli = 'NUEVA'"), 1);
    other.execute("UPDATE Numeros SET valor = -valor WHERE id = 50001");
}

// The cache stays a few pages whatever the user does: the rows in memory
// after jumps all over a large source.
TEST_F(Store, RepeatedJumpsKeepTheCacheToAFewPages) {
    auto* data = open("SELECT * FROM Numeros");
    auto* grid = forms::control<forms::DataGrid>("DBGrid1", &window);
    grid->setDataSource(data);
    window.resize(600, 400);
    grid->resize(580, 300);
    window.show();
    long most = 0;
    for (int i = 0; i < 300; ++i) {
        // Multiplying by 7919 modulo 100000 scatters the rows. Even steps scroll the grid and odd
        // steps move the recordset.
        const long row = (i * 7919L) % kNumbers;
        if (i % 2)
            data->recordset().moveTo(row);
        else
            grid->verticalScrollBar()->setValue(static_cast<int>(row));
        QCoreApplication::processEvents();
        most = std::max(most, data->source()->rowsCached());
    }
    EXPECT_EQ(data->recordset().recordCount(), kNumbers);
    EXPECT_GT(most, 0);
    // At most 4000 rows held at once out of 100000, whatever the jumps.
    EXPECT_LE(most, 40 * 100);  // the cache's pages, a sliver of the rows
}

TEST_F(Store, ArrowsMoveWithinTheRows) {
    auto* data = open("SELECT * FROM Numeros WHERE id <= 3");
    // The navigation buttons are found by their object names.
    auto click = [data](const char* arrow) { data->findChild<QToolButton*>(arrow)->click(); };
    click("moveNext");
    click("moveNext");
    click("moveNext");  // stays on the last row
    EXPECT_EQ(data->recordset().field("id").integer(), 3);
    click("movePrevious");
    EXPECT_EQ(data->recordset().field("id").integer(), 2);
    click("moveFirst");
    click("movePrevious");  // stays on the first row
    EXPECT_EQ(data->recordset().absolutePosition(), 0);
    click("moveLast");
    EXPECT_EQ(data->recordset().absolutePosition(), 2);
}

// The combo.

TEST_F(Store, ComboListsOneFieldAndGivesTheBoundColumn) {
    // The combo lists the Central field and gives codigo_clli as its bound text. It starts with no
    // text chosen.
    auto* data = open("select * from Centrales");
    auto* combo = forms::control<forms::DataCombo>("DBCombo1", &window);
    combo->setRowSource(data);
    combo->setListField("Central");
    combo->setBoundColumn("codigo_clli");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), "Guadalajara Norte");
    EXPECT_EQ(combo->text(), "");
    EXPECT_EQ(combo->boundText(), "");

    QSignalSpy changes(combo, &QComboBox::editTextChanged);
    QSignalSpy clicks(combo, &QComboBox::activated);
    // Each text set by code emits editTextChanged: this, "Mexico", the text setBoundText picks,
    // and "" make 4. None of them counts as the user activating an entry.
    combo->setText("mexico sur");  // typed, blind to case
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(combo->boundText(), "MEXXC");
    combo->setText("Mexico");  // no entry's text
    EXPECT_EQ(combo->boundText(), "");
    combo->setBoundText("GDLXB");
    EXPECT_EQ(combo->text(), "Guadalajara Norte");
    combo->setText("");
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(clicks.count(), 0);

    // The user picks an entry from the list.
    combo->showPopup();
    // Down and Return in the open list are a user's pick, so activated fires once.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(combo->boundText(), combo->itemData(combo->currentIndex()).toString());
    EXPECT_FALSE(combo->boundText().isEmpty());

    // Refreshing the row source lists its new rows and keeps the text.
    const QString text = combo->text();
    // The view holds one of the three rows. The combo's text outlives the refresh.
    data->setRecordSource("Centrales_Norte");
    data->refresh();
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->text(), text);
}

TEST_F(Store, ComboBoundByDataFieldShowsTheCurrentRowsEntry) {
    auto* list = open("Centrales", "Data1");
    auto* rows = open("SELECT * FROM Centrales ORDER BY Central", "Data2");
    auto* combo = forms::control<forms::DataCombo>("cmbubic", &window);
    combo->setRowSource(list);
    combo->setListField("Central");
    combo->setBoundColumn("codigo_clli");
    // The combo shows the list entry whose codigo_clli equals the current row's. Ordered by
    // Central, the first row is Guadalajara Norte and the next is Mexico Sur.
    forms::setDataSource(combo, rows, "codigo_clli");
    EXPECT_EQ(combo->text(), "Guadalajara Norte");
    rows->recordset().moveNext();
    EXPECT_EQ(combo->text(), "Mexico Sur");
    EXPECT_EQ(combo->boundText(), "MEXXC");
}

// Bound boxes.

TEST_F(Store, BoundBoxesShowTheCurrentRowsFields) {
    // Rows 9 to 11. Id 10's nombre is Null.
    auto* data = open("SELECT * FROM Numeros WHERE id BETWEEN 9 AND 11 ORDER BY id");
    auto* nombre = forms::control<forms::TextBox>("Text1", &window);
    auto* valor = forms::control<QLabel>("Label1", &window);
    forms::setDataSource(nombre, data, "nombre");
    // A label bound without a field shows nothing until setDataField names one.
    forms::setDataSource(valor, data);
    EXPECT_EQ(nombre->text(), "n000009");
    EXPECT_EQ(valor->text(), "");  // no field yet

    QStringList shown;  // the box's Change runs before Reposition
    QObject::connect(nombre, &forms::TextBox::changed, nombre,
                     [&shown](const QString& text) { shown << "change " + text; });
    QObject::connect(data, &forms::DataControl::reposition, data, [&] { shown << "reposition"; });
    forms::setDataField(valor, "valor");
    // Row 9's valor is 9 * 2.
    EXPECT_EQ(valor->text(), "18");
    data->recordset().moveNext();
    EXPECT_EQ(nombre->text(), "");  // Null
    EXPECT_EQ(valor->text(), "20");
    data->recordset().moveNext();
    data->recordset().moveNext();
    // Each move emits the box's change before reposition. The changes are to id 10's Null, to
    // n000011, and to the empty EOF.
    EXPECT_EQ(shown, (QStringList{"change ", "reposition", "change n000011", "reposition",
                                  "change ", "reposition"}));
    EXPECT_EQ(nombre->text(), "");  // at EOF
    EXPECT_EQ(valor->text(), "");
}

TEST_F(Store, UpdateWritesTheEditedBoxesAndTheFieldsSet) {
    // A file of its own, since this test writes and the suite's file is shared.
    testsupport::TempDir own;
    const auto path = own.path() / "tecnicos.mdb";
    db::Database::create_file(path, R"sql(
        CREATE TABLE TECNICOS (Iniciales TEXT PRIMARY KEY, Nombre TEXT, ubicacion TEXT);
        INSERT INTO TECNICOS VALUES ('abc', 'ANA BELTRAN', '0'), ('xyz', 'XAVIER YANEZ', '1');
    )sql");
    auto* data = forms::bound::dataControl("Data1", &window);
    data->setDatabaseName(QString::fromStdString(path.string()));
    data->setRecordSource("SELECT * FROM TECNICOS");
    data->refresh();
    auto* iniciales = forms::control<forms::TextBox>("txtiniciales", &window);
    auto* nombre = forms::control<forms::TextBox>("txtnombre", &window);
    iniciales->setLocked(true);
    forms::setDataSource(iniciales, data, "Iniciales");
    forms::setDataSource(nombre, data, "Nombre");
    data->recordset().moveNext();
    ASSERT_TRUE(data->recordset().updatable());

    // The box's text is written as typed. set(2, "0") sets ubicacion directly, and update() writes
    // both and stays on row 1.
    nombre->setText("Xavier Yáñez");  // as typed, no change of case
    data->recordset().edit();
    data->recordset().set(2, "0");
    EXPECT_EQ(data->recordset().field("ubicacion").to_text(), "0");
    data->recordset().update();
    EXPECT_EQ(data->recordset().absolutePosition(), 1);
    EXPECT_EQ(nombre->text(), "Xavier Yáñez");

    // An edit dropped by moving away is not written.
    data->recordset().moveFirst();
    nombre->setText("OTRO");
    data->recordset().moveNext();
    data->recordset().moveFirst();
    EXPECT_EQ(nombre->text(), "ANA BELTRAN");
    // Nothing changed: nothing written.
    data->recordset().update();

    // A separate connection reads what actually reached the file.
    db::Database check(path);
    EXPECT_EQ(
        check.scalar("SELECT Nombre || '/' || ubicacion FROM TECNICOS WHERE Iniciales = 'xyz'")
            .to_text(),
        "Xavier Yáñez/0");
    EXPECT_EQ(check.scalar("SELECT Nombre FROM TECNICOS WHERE Iniciales = 'abc'").to_text(),
              "ANA BELTRAN");

    // An emptied box stores Null.
    nombre->setText("");
    data->recordset().update();
    EXPECT_TRUE(check.scalar("SELECT Nombre FROM TECNICOS WHERE Iniciales = 'abc'").is_null());
}

TEST_F(Store, ReadOnlySourceRefusesUpdate) {
    // A grouped query cannot be written back. set() is accepted, but update() throws.
    auto* data = open("SELECT Central, count(*) AS n FROM Centrales GROUP BY Central");
    EXPECT_FALSE(data->recordset().updatable());
    data->recordset().set("Central", "Otra");
    EXPECT_THROW(data->recordset().update(), forms::DataError);
}

// In a window: the opening after Load.

class FrmRegistros : public forms::Form {
public:
    // Laid out like an old form: controls in the constructor, database and source set in Form_Load
    // with no refresh here. The reposition handler warns on an empty source and keeps the caption.
    FrmRegistros(forms::Program& program, QString database, QString source)
        : Form(program, "prueba"), database_(std::move(database)), source_(std::move(source)) {
        // Data control and grid:
        Data1 = forms::bound::dataControl("Data1", client());
        DBGrid1 = forms::control<forms::DataGrid>("DBGrid1", client());
        DBGrid1->setDataSource(Data1);
        connect(Data1, &forms::DataControl::reposition, this, &FrmRegistros::Data1_Reposition);
    }
    void Form_Load() override {
        Data1->setDatabaseName(database_);
        Data1->setRecordSource(source_);
    }
    void Data1_Reposition() {
        if (Data1->recordset().recordCount() == 0)
            msgBox("No existe información en la base de datos");
        Data1->setCaption(QString("Registro: %1 de: %2")
                              .arg(Data1->recordset().absolutePosition() + 1)
                              .arg(Data1->recordset().recordCount()));
    }

    forms::DataControl* Data1;
    forms::DataGrid* DBGrid1;

private:
    QString database_, source_;
};

// A source of one page, one larger than the first page, an empty one that brings the warning, and
// a statement left open that fails.
TEST_F(Store, DataControlOpensAfterTheWindowsLoad) {
    const struct {
        QString source;
        QString caption;
        std::vector<QString> messages;
    } cases[] = {
        {"SELECT * FROM Numeros WHERE id <= 25", "Registro: 1 de: 25", {}},
        // Larger than the first page: the caption follows once counted.
        {"SELECT * FROM Numeros WHERE id <= 4000", "Registro: 1 de: 4000", {}},
        {"SELECT * FROM Numeros WHERE id < 0",
         "Registro: 0 de: 0",
         {"No existe información en la base de datos"}},
        {"SELECT * FROM Numeros WHERE [nombre like '*", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        forms::TestProgram app("riruzoz");
        auto* window = app.show<FrmRegistros>(forms::Modeless, databaseName(), c.source);
        ASSERT_NE(window, nullptr);
        // source() is null when the open failed, and then there is no caption to wait for.
        if (window->Data1->source())
            waitForCaption(window->Data1, c.caption);
        EXPECT_EQ(window->Data1->caption(), c.caption);
        // The empty caption marks the failing case. Its error is shown once as an exclamation, and
        // the grid stays empty.
        if (c.caption.isEmpty()) {
            // A statement that fails: its error is shown, the window stays, empty.
            ASSERT_EQ(app.messages.shown.size(), 1u);
            EXPECT_EQ(app.messages.shown[0].style, forms::msg::Exclamation);
            EXPECT_EQ(window->DBGrid1->model()->rowCount(), 0);
            continue;
        }
        ASSERT_EQ(app.messages.shown.size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(app.messages.shown[i].text, c.messages[i]);
    }
}

}  // namespace
