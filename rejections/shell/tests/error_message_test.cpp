// The error handlers' message: the number as a plain integer, then the
// description; a report's failure by the database's number or the workbook's.

#include "error_message.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "database/database_error.h"

namespace {

TEST(ErrorMessage, IsTheNumberWithoutASignBlankThenTheDescription) {
    EXPECT_EQ(shell::errorMessage(3022, "Ya existe."), "Error: 3022 Ya existe.");
    EXPECT_EQ(shell::errorMessage(-2147467259, "Falló."), "Error: -2147467259 Falló.");
    EXPECT_EQ(shell::errorMessage(53, ""), "Error: 53 ");
}

// The user's words of a database failure, never the statement that met it.
TEST(ErrorMessage, OfADatabaseFailureGivesTheEnginesNumberAndReason) {
    const db::Error error(db::kGeneralError, "database is locked (DELETE FROM prueba)",
                          db::Failure::Database, "La base de datos está bloqueada.");
    EXPECT_EQ(shell::errorMessage(error), "Error: 3000 La base de datos está bloqueada.");
    EXPECT_EQ(shell::reportErrorMessage(error), "Error: 3000 La base de datos está bloqueada.");
}

TEST(ErrorMessage, OfAnyOtherReportFailureIsTheWorkbooksInItsOwnWords) {
    EXPECT_EQ(
        shell::reportErrorMessage(std::runtime_error("No se pudo guardar el libro \"a.xls\".")),
        "Error: 1004 No se pudo guardar el libro \"a.xls\".");
}

}  // namespace
