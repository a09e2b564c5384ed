#pragma once
// The line above a report that says what was selected, in the words the
// report file gives: "Mes: Marzo   Año: 2002   Ubicación: CAR" for the
// formula {GRAFICAS.mes} = 'MARZO' AND {GRAFICAS.año} = '2002' AND ...

#include <string>
#include <vector>

#include "report_definition.h"
#include "selection_formula.h"

namespace report {

// Each comparison of the formula in its order as "<title>: <value>", three
// blanks between them. A field's title is its selection title (names
// compare blind to case), else its own name; a value is shown in its value
// words where the file gives them (compared blind to case), else as the
// formula has it.
std::string selectionHeading(const ReportDefinition& definition,
                             const std::vector<Condition>& conditions);

}  // namespace report
