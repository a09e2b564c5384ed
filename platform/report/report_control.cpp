/*
 * Runs a report for its owner form. Action(1) reads the report file, parses the selection formula
 * and reads the rows while a LongJob is held. It then hands them to the program's report window.
 * Any failure becomes a critical message box through the owner and a null result.
 */
#include "report_control.h"

#include <QFileInfo>

#include "database/database_error.h"
#include "form.h"
#include "long_job.h"
#include "program.h"
#include "report_window.h"

namespace report {

ReportControl::ReportControl(forms::Form& owner, db::Database& database)
    : owner_(owner), database_(database) {}

ReportWindow* ReportControl::Action(int action) {
    // Only action 1 runs a report; any other value does nothing and gives null.
    if (action != 1)
        return nullptr;
    ReportDefinition definition;
    std::vector<Condition> conditions;
    ReportRows rows;
    // The error text is carried out of the braces, so the message box shows only after the LongJob
    // has ended.
    QString failure;
    {
        // Reading the rows is long work: the windows stay drawn meanwhile.
        forms::LongJob job;
        try {
            definition = readReportFile(ReportFileName.toStdString());
            conditions = parseSelectionFormula(SelectionFormula.toStdString());
            rows = readReportRows(database_, definition, conditions);
        } catch (const std::exception& error) {
            failure = QString::fromStdString(db::user_text(error));
        }
    }
    if (!failure.isEmpty()) {
        owner_.msgBox(failure, forms::msg::Critical);
        return nullptr;
    }
    // The program may give no window, and then nothing is shown.
    ReportWindow* window = owner_.program().load<ReportWindow>();
    if (!window)
        return nullptr;
    window->showReport(definition, rows, conditions, QFileInfo(ReportFileName).fileName());
    // The window is returned only when showing it succeeded.
    return owner_.program().show(*window) ? window : nullptr;
}

}  // namespace report
