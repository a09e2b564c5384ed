// Every statement text of the quality plan and the evaluation window, run on
// the real schema over a small week of tickets.

#include <gtest/gtest.h>

#include "database/database.h"
#include "runtime/conversions.h"
#include "runtime/format.h"
#include "runtime/strings.h"
#include "ternova_fixture.h"

namespace {

// Fixture for the schema tests. `f` is declared before `d`, and C++ builds members in declaration
// order, so `f.file` already exists when `d` is initialised from it. Swapping the two fields would
// open the database on an unbuilt member.
class TernovaSchema : public ::testing::Test {
protected:
    TernovaFolder f;
    db::Database d{f.file};

    // Registers three technicians with lower-case initials and stores six tickets whose initials
    // are in capitals. QQQ has tickets but no row in TECNICOS, and 'sin' is registered with no
    // tickets, so the views are tested on both kinds of mismatch.
    void SetUp() override {
        d.execute(
            "INSERT INTO TECNICOS (Iniciales, Nombre, ubicacion) VALUES ('abc', 'ANA BETO', '0'),"
            " ('xyz', 'ÑOÑO ÁLVAREZ', '1'), ('sin', 'SIN BOLETAS', '')");
        // The week's report, technicians as the report writes them (capitals).
        const char* rows[][6] = {
            {"LISTA1", "T100", "ABC", "01/03/02 08:00", "05/03/02 10:00", "10"},
            {"LISTA2", "T101", "XYZ", "02/03/02 09:00", "04/03/02 11:30", "50"},
            {"LISTA1", "T102", "ABC", "03/03/02 10:00", "05/03/02 12:00", "80"},
            {"LISTA1", "T103", "XYZ", "03/03/02 10:00", "03/03/02 12:00", "80"},
            {"LISTA2", "T104", "ABC", "03/03/02 10:00", "04/03/02 12:00", "20"},
            {"LISTA1", "T105", "QQQ", "03/03/02 10:00", "06/03/02 12:00", "20"},
        };
        // Rows go in one by one through the recordset, each `add_new` closed by `update` before
        // the next begins. All six tickets are therefore stored before any test reads them.
        db::Recordset rs = d.open_recordset("Select * From Boletas_Resueltas");
        for (auto& r : rows) {
            rs.add_new();
            rs.set("listatrabajo", r[0]);
            rs.set("boleta", r[1]);
            rs.set("tecnico", r[2]);
            rs.set("fecha_creada", r[3]);
            rs.set("fecha_resuelta", r[4]);
            rs.set("prioridad", r[5]);
            rs.update();
        }
    }

    // Opens a Static cursor, the kind the tests use wherever they rely on `record_count`.
    long count(const std::string& sql) {
        return d.open_recordset(sql, db::Cursor::Static).record_count();
    }

    // The two history inserts of the sampling, exactly as the program builds them.
    void guarda_historico() {
        // The leading `std::string` is what makes the `+` chain legal, since two `const char*`
        // literals cannot be added. Literals with no `+` between them are joined by the compiler.
        d.execute(std::string(" INSERT INTO Historico_Rnd ") +
                  "(Tecnico, Listatrabajo, Boleta, Fecha_creada, Fecha_resuelta, prioridad) " +
                  "SELECT Rnd_Tickets.Tecnico, Rnd_Tickets.Listatrabajo, Rnd_Tickets.Boleta, "
                  "Rnd_Tickets.Fecha_creada," +
                  "Rnd_Tickets.Fecha_resuelta, Rnd_Tickets.prioridad FROM Rnd_Tickets;");
        // Uses the same six columns as the first insert, so the article columns of these history
        // rows stay null (checked later as `articulo1 IS NULL` on all five).
        d.execute(std::string("INSERT INTO Historico_Boletas_Calidad ") +
                  "(Tecnico,Listatrabajo,Boleta,Fecha_creada,Fecha_resuelta,prioridad) " +
                  "SELECT Rnd_Tickets.Tecnico, Rnd_Tickets.Listatrabajo, Rnd_Tickets.Boleta, "
                  "Rnd_Tickets.Fecha_creada," +
                  "Rnd_Tickets.Fecha_resuelta, Rnd_Tickets.prioridad FROM Rnd_Tickets;");
    }

    // A sample of one ticket per technician and work list, as the sampling leaves it.
    void muestrea() {
        // Empties the previous sample so that a second call does not add to it.
        d.execute("DELETE * FROM Rnd_Tickets;");
        // The sampling keeps the first row of each technician and work list. This works only
        // because `Tecnico_Wrklist` returns rows of one pair next to each other;
        // WeeklyRunStatements checks that order.
        db::Recordset wl = d.open_recordset("Select * from Tecnico_Wrklist", db::Cursor::Static);
        db::Recordset rnd = d.open_recordset("Select * from Rnd_Tickets");
        std::string key;
        for (; !wl.eof(); wl.move_next()) {
            // The key joins initials and list with "|". For example, the two ABC|LISTA1 rows
            // (T100, T102) give one sample, so the six tickets yield five samples.
            std::string k = wl["tecnico"].to_text() + "|" + wl["listatrabajo"].to_text();
            if (k == key)
                continue;
            key = k;
            rnd.add_new();
            for (const char* c : {"tecnico", "listatrabajo", "boleta", "fecha_creada",
                                  "fecha_resuelta", "prioridad"})
                rnd.set(c, wl[c]);
            rnd.update();
        }
        // Copies the new sample into both history tables in the same order the program uses.
        guarda_historico();
    }
};

}  // namespace

TEST_F(TernovaSchema, WeeklyRunStatements) {
    // All six tickets appear, QQQ's included, so this view does not require the technician to be
    // registered.
    EXPECT_EQ(count("Select * from Tecnico_Wrklist"), 6);
    // Tecnico_Wrklist keeps the rows of one technician and work list together.
    db::Recordset wl = d.open_recordset("Select * from Tecnico_Wrklist", db::Cursor::Static);
    std::vector<std::string> keys;
    for (; !wl.eof(); wl.move_next())
        keys.push_back(wl["tecnico"].to_text() + "/" + wl["listatrabajo"].to_text());
    // The expected order is by technician, then by work list, which is the grouping `muestrea`
    // depends on.
    EXPECT_EQ(keys, (std::vector<std::string>{"ABC/LISTA1", "ABC/LISTA1", "ABC/LISTA2",
                                              "QQQ/LISTA1", "XYZ/LISTA1", "XYZ/LISTA2"}));

    db::Recordset lista =
        d.open_recordset("Select * From Tecnico_ListaTrabajo", db::Cursor::Static);
    // There are five technician/list pairs. The first is ABC on LISTA1, with cantidad 2 (T100 and
    // T102).
    EXPECT_EQ(lista.record_count(), 5);
    EXPECT_EQ(lista["tecnico"].to_text(), "ABC");
    EXPECT_EQ(lista["cantidad"].to_number(), 2);
    EXPECT_EQ(lista["listatrabajo"].to_text(), "LISTA1");
    db::Recordset totales = d.open_recordset("Select * From Tecnico_Totales", db::Cursor::Static);
    // There are three technicians: ABC, QQQ and XYZ. ABC comes first with its three tickets, read
    // here by position 0 and by the name cantidad.
    EXPECT_EQ(totales.record_count(), 3);
    EXPECT_EQ(totales[0].to_text(), "ABC");
    EXPECT_EQ(totales["cantidad"].to_number(), 3);
    EXPECT_EQ(d.open_recordset("Select * FROM CAR")[0].to_text(), "car");

    muestrea();
    // There are five samples, one per pair. Each is copied once into each history table.
    EXPECT_EQ(count("Select * from Rnd_Tickets"), 5);
    EXPECT_EQ(count("SELECT * FROM Historico_Rnd"), 5);
    EXPECT_EQ(count("SELECT * FROM Historico_Boletas_Calidad WHERE articulo1 IS NULL"), 5);

    // Datos_General: added when empty, then rewritten.
    for (int week = 0; week < 2; ++week) {
        // The first pass finds the table empty and adds a row; the second moves to that row and
        // rewrites it. One row therefore remains, holding the second week's dates.
        db::Recordset general = d.open_recordset("Select * From Datos_General");
        if (general.eof())
            general.add_new();
        else
            general.move_first();
        // Week 0 gives 1–7 March and week 1 gives 8–14 March, hence "14/03/02" below.
        general.set("fechaini", runtime::Value::date(runtime::date_serial(2002, 3, 1 + week * 7)));
        general.set("fechaend", runtime::Value::date(runtime::date_serial(2002, 3, 7 + week * 7)));
        general.set("boletas_totales", 6.0);
        general.update();
    }
    db::Recordset general = d.open_recordset("Select * from Datos_General");
    EXPECT_EQ(general.record_count(), 1);
    EXPECT_EQ(runtime::format(general["fechaend"], "dd/mm/yy"), "14/03/02");
    // The 6.0 that was stored reads back as the text "6", with no decimals.
    EXPECT_EQ(general["boletas_totales"].to_text(), "6");

    // `execute` returns the number of deleted rows, six here. The view built on the table is empty
    // afterwards.
    EXPECT_EQ(d.execute("DELETE * FROM Boletas_Resueltas;"), 6);
    EXPECT_EQ(count("Select * from Tecnico_Wrklist"), 0);
}

TEST_F(TernovaSchema, UltimafechaIsOneRowNullWhenThereIsNothingToShow) {
    db::Recordset rs = d.open_recordset("Select * from Ultimafecha");
    ASSERT_FALSE(rs.eof());
    // QQQ is no registered technician: its 06/03/02 does not count.
    EXPECT_EQ(runtime::format(rs[0], "dd/mm/yy"), "05/03/02");
    // Read as text, "05/03/02" gives month 3, so the day is taken first.
    EXPECT_EQ(runtime::month(runtime::Value(runtime::format(rs[0], "dd/mm/yy"))), 3);
    d.execute("DELETE * FROM Boletas_Resueltas;");
    db::Recordset empty = d.open_recordset("Select * from Ultimafecha");
    // With no tickets left, the view still yields one row, and its field is null. A caller must
    // test for null, not for end of file.
    ASSERT_FALSE(empty.eof());
    EXPECT_TRUE(empty[0].is_null());
    EXPECT_EQ(empty.record_count(), 1);
}

TEST_F(TernovaSchema, TicketBrowserStatements) {
    muestrea();
    // Only ABC and XYZ count for March: QQQ is unregistered and 'sin' has no tickets. No ticket
    // falls in April.
    EXPECT_EQ(count("SELECT * FROM Tecnicos_Semanales WHERE MES = 3;"), 2);
    EXPECT_EQ(count("SELECT * FROM Tecnicos_Semanales WHERE MES = 4;"), 0);
    db::Recordset all = d.open_recordset("SELECT * FROM Tecnico_All_Information WHERE MES = 3;");
    // This recordset is opened without a Static cursor and reports 1. The Static reading below,
    // filtered by the month of resolution, counts 4.
    EXPECT_EQ(all.record_count(), 1);
    db::Recordset rs = d.open_recordset(
        "SELECT * FROM TECNICO_ALL_INFORMATION WHERE month(format(fecha_resuelta,\"dd/mm/yy\")) = "
        "3;",
        db::Cursor::Static);
    // These are the five samples less QQQ's, whose initials have no row in TECNICOS.
    EXPECT_EQ(rs.record_count(), 4);
    // Position 0 the initials, position 5 the week's count; named columns.
    EXPECT_EQ(rs[0].to_text(), "ABC");
    // Position 5 holds ABC's three tickets of the week.
    EXPECT_EQ(rs[5].to_number(), 3);
    EXPECT_EQ(rs["Nombre"].to_text(), "ANA BETO");
    // These are the names the program reads. Fecha_resuelta is looked up in two spellings of case.
    for (const char* c : {"MES", "Wklist", "RndBoleta", "Iniciales", "Fecha_creada",
                          "Fecha_resuelta", "Prioridad", "BolresvCar", "fecha_resuelta"})
        EXPECT_GE(rs.field_position(c), 0) << c;
    // The rows of one technician stand together: ABC, ABC, XYZ, XYZ.
    std::vector<std::string> order;
    // The traversal starts from `move_first`, so the later `rs.move_first()` is needed before
    // `find_first`.
    for (rs.move_first(); !rs.eof(); rs.move_next())
        order.push_back(rs[0].to_text());
    EXPECT_EQ(order, (std::vector<std::string>{"ABC", "ABC", "XYZ", "XYZ"}));
    rs.move_first();
    // The search text is lower-case and accented, yet it finds "ÑOÑO ÁLVAREZ". The match ignores
    // case for Ñ and Á too.
    EXPECT_TRUE(rs.find_first("[nombre] like " + db::quote("ñoño álvarez")));
    EXPECT_EQ(rs[0].to_text(), "XYZ");
    // `open_recordset` also accepts a bare view name in place of a statement.
    EXPECT_EQ(count("Porcentaje_Tecnicos"), 3);
    db::Recordset pct = d.open_recordset("Porcentaje_Tecnicos");
    // ABC's first row holds 3 of the 6 tickets, which is 50.00% with two decimals.
    EXPECT_EQ(pct["Porcentaje"].to_text(), "50.00%");
    // Each technician's name is found blind to case; one not on the list has none.
    std::vector<std::string> totals;
    for (; !pct.eof(); pct.move_next())
        totals.push_back(pct["Iniciales"].to_text() + "|" +
                         (pct["Nombre"].is_null() ? "Null" : pct["Nombre"].to_text()) + "|" +
                         pct["Boletas"].to_text());
    // The counts 3+1+2 add up to all six tickets. QQQ counts but has a null name, printed here as
    // "Null".
    EXPECT_EQ(totals,
              (std::vector<std::string>{"ABC|ANA BETO|3", "QQQ|Null|1", "XYZ|ÑOÑO ÁLVAREZ|2"}));
}

TEST_F(TernovaSchema, EvaluationStatements) {
    muestrea();
    // The lookup finds a sampled ticket of the whole history, typed in small letters.
    db::Recordset found = d.open_recordset(
        "SELECT * FROM Tecnico_All_Information WHERE RndBoleta = " + db::quote("t101") + ";");
    // "t101" finds the stored "T101", so the match ignores case.
    ASSERT_FALSE(found.eof());
    EXPECT_EQ(found["nombre"].to_text(), "ÑOÑO ÁLVAREZ");
    // The two-digit year of "02/03/02" is read as 2002.
    EXPECT_EQ(runtime::year(runtime::Value(runtime::format(found["fecha_creada"], "dd/mm/yy"))),
              2002);

    // Saving a week: the ticket's history row is updated, never inserted.
    db::Recordset row = d.open_recordset(
        "SELECT * FROM Historico_Boletas_Calidad WHERE boleta = " + db::quote("t101") + ";");
    // The history row must be updatable, because the evaluation overwrites the sampled ticket's
    // row instead of adding one.
    ASSERT_TRUE(row.updatable());
    // Articles 1, 2, 3 and 5 get 2, and article 4 gets 3, which is read back below.
    for (int k = 1; k <= 5; ++k)
        row.set("articulo" + std::to_string(k), k == 4 ? 3 : 2);
    row.set("fecha_reconoce", "02/03/02 09:10");
    row.set("supervisor", "SUPERVISOR");
    row.set("fecha_actualiza", runtime::Value::date(runtime::date_serial(2002, 3, 20)));
    row.set("comentarios", "1) Boleta t101 cambiada por motivo.\n\r");
    row.set("semana", "1");
    row.update();
    // The update leaves the count at five rows, so no row was added.
    EXPECT_EQ(count("SELECT * FROM Historico_Boletas_Calidad"), 5);

    std::string loading =
        "SELECT * FROM Boletas_Random_Historico WHERE Nombre = " + db::quote("ÑOÑO ÁLVAREZ") +
        " AND month(format(fecha_creada,\"dd/mm/yy\")) = 3 AND year(fecha_creada) = 2002;";
    db::Recordset loaded = d.open_recordset(loading, db::Cursor::Static);
    // XYZ has two sampled tickets created in March 2002 (T101 and T103). Only T101 was given week
    // 1.
    EXPECT_EQ(loaded.record_count(), 2);
    EXPECT_TRUE(loaded.find_first("semana = '1'"));
    EXPECT_EQ(loaded["articulo4"].to_number(), 3);
    // `right(...,5)` of "02/03/02 09:10" keeps "09:10", which still formats as hh:mm.
    EXPECT_EQ(runtime::format(runtime::Value(runtime::right(loaded["fecha_reconoce"].to_text(), 5)),
                              "hh:mm"),
              "09:10");
    EXPECT_EQ(count("SELECT * FROM TECNICOS ORDER BY Nombre"), 3);
}

TEST_F(TernovaSchema, GraphStatements) {
    muestrea();
    // All five history rows get the same values in the first two articles, so each view below
    // counts samples per location.
    d.execute("UPDATE Historico_Boletas_Calidad SET articulo1 = 2, articulo2 = 3");
    // Returns 0 when the view has no row for that month, year and location. Otherwise it returns
    // the column named like the view.
    auto sum = [&](const std::string& vista, const std::string& ubicacion) {
        std::string sql = "SELECT * FROM " + vista + " WHERE mes = " + std::to_string(3) +
                          " AND año = " + runtime::number_to_text(runtime::val("2002")) +
                          "AND ubicacion = " + db::quote(ubicacion) + ";";
        db::Recordset rs = d.open_recordset(sql, db::Cursor::Static);
        double total = rs.eof() ? 0 : rs[vista].to_number();
        EXPECT_LE(rs.record_count(), 1);
        return total;
    };
    EXPECT_EQ(sum("satisfactorios1", "CAR"), 2);  // ANA BETO's two work lists
    EXPECT_EQ(sum("satisfactorios1", "Centro de Mantenimiento"), 2);
    // "car" in lower case finds the same location as "CAR".
    EXPECT_EQ(sum("nosatisfactorios2", "car"), 2);
    EXPECT_EQ(sum("satisfactorios2", "CAR"), 0);
    EXPECT_EQ(sum("satisfactorios1", "Otra"), 0);

    // The monthly totals: inserted once, updated the next time.
    for (int run = 0; run < 2; ++run) {
        // The filter asks for 'Marzo' while the rows are stored as 'MARZO', so the second pass
        // finds the first pass's rows. It updates them instead of inserting two more.
        db::Recordset g = d.open_recordset(
            "SELECT rubro,mes,año,valor,ubicacion FROM GRAFICAS WHERE Mes = 'Marzo' AND año = "
            "'2002'"
            " AND ubicacion = 'CAR' ORDER BY RUBRO;");
        if (g.eof()) {
            for (const char* rubro : {"SATISFACTORIOS", "NO SATISFACTORIOS"}) {
                g.add_new();
                g.set("rubro", rubro);
                g.set("ubicacion", "CAR");
                g.set("valor", 7);
                g.set("mes", "MARZO");
                g.set("año", "2002");
                g.update();
            }
        } else {
            for (; !g.eof(); g.move_next()) {
                // The name is upper-cased before comparing, so SATISFACTORIOS gets 7 and the other
                // row gets 3.
                g.set("valor", runtime::ucase(g["RUBRO"].to_text()) == "SATISFACTORIOS" ? 7 : 3);
                g.update();
            }
        }
    }
    // There are still only two rows after both passes.
    EXPECT_EQ(count("SELECT * FROM GRAFICAS WHERE año = '2002' AND ubicacion = 'CAR'"), 2);
    EXPECT_EQ(d.scalar("SELECT valor FROM GRAFICAS WHERE rubro = 'no satisfactorios'").to_number(),
              3);
}

TEST_F(TernovaSchema, AdministrationStatements) {
    // Login: the password matched by the database blind to case; a quote does no harm.
    EXPECT_EQ(count("SELECT * FROM SUPERVISORES WHERE contraseña = " + db::quote("CLAVE") + ";"),
              1);
    // Once quoted, the whole text is one literal, so the OR inside it widens nothing and no
    // supervisor matches.
    EXPECT_EQ(
        count("SELECT * FROM SUPERVISORES WHERE contraseña = " + db::quote("x' OR 'a'='a") + ";"),
        0);
    db::Recordset sup =
        d.open_recordset("SELECT contraseña FROM supervisores WHERE Nombre = 'SUPERVISOR';");
    // The stored password is "clave", which the search for "CLAVE" above matched.
    EXPECT_EQ(sup[0].to_text(), "clave");
    // A new supervisor; the same name again is found blind to case.
    db::Recordset nuevo = d.open_recordset("SELECT * FROM Supervisores WHERE Nombre = 'pérez';");
    // The recordset is empty, so `add_new` appends to it. The name is stored as "PÉREZ", which the
    // lower-case search then finds.
    ASSERT_TRUE(nuevo.eof());
    nuevo.add_new();
    nuevo.set("contraseña", "uno");
    nuevo.set("nombre", runtime::ucase("pérez"));
    nuevo.update();
    EXPECT_EQ(count("SELECT * FROM Supervisores WHERE Nombre = 'pérez';"), 1);
    // Changing a password picked by the password.
    db::Recordset cambio = d.open_recordset("SELECT * FROM SUPERVISORES WHERE contraseña = 'UNO';");
    // The row was picked with 'UNO' against the stored 'uno'. Afterwards 'dos' finds the "Dos"
    // just written.
    cambio.set("contraseña", "Dos");
    cambio.update();
    EXPECT_EQ(count("SELECT * FROM SUPERVISORES WHERE contraseña = 'dos';"), 1);

    // Technicians: the existing initials found blind to case; the location third.
    EXPECT_EQ(count("SELECT * FROM Tecnicos WHERE Iniciales = 'ABC';"), 1);
    db::Recordset tec = d.open_recordset("SELECT * FROM TECNICOS");
    // Position 2 is the location. It is written by index and read back through the lower-case
    // initials.
    EXPECT_EQ(tec[2].to_text(), "0");
    tec.set(2, "1");
    tec.update();
    EXPECT_EQ(d.scalar("SELECT ubicacion FROM TECNICOS WHERE Iniciales = 'abc'").to_text(), "1");
    EXPECT_EQ(count("SELECT * FROM UBICACION"), 2);

    // Priorities: six rows by num, tiempo written from a box's text.
    db::Recordset pr = d.open_recordset("SELECT * FROM Prioridades ORDER BY num;");
    // Writes the first six rows in num order, so Prioridades must hold at least six.
    // 30+60+120+240+720+1440 gives the 2610 summed below from the text values.
    for (const char* t : {"30", "60", "120", "240", "720", "1440"}) {
        pr.set("tiempo", t);
        pr.update();
        pr.move_next();
    }
    EXPECT_EQ(d.scalar("SELECT sum(tiempo) FROM Prioridades").to_number(), 2610);
}
