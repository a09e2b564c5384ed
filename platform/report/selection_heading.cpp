/*
 * Builds the line of text shown above a report from its selection conditions. Each field and value
 * is given in the words the definition sets for them.
 */
#include "selection_heading.h"

#include "runtime/strings.h"

namespace report {

namespace {

// Case-blind lookup where the first match wins, and a name with no entry is shown as itself. The
// reference points into known or at name, so it lives only as long as they do.
const std::string& wordsFor(const std::vector<Words>& known, const std::string& name) {
    for (const Words& w : known)
        if (runtime::equal_case_blind(w.name, name))
            return w.words;
    return name;
}

}  // namespace

std::string selectionHeading(const ReportDefinition& definition,
                             const std::vector<Condition>& conditions) {
    std::string heading;
    for (const Condition& c : conditions) {
        // Conditions are separated by three spaces, as in "Mes: Marzo   Rubro: Central".
        if (!heading.empty())
            heading += "   ";
        heading += wordsFor(definition.selectionTitles, c.field) + ": " +
                   wordsFor(definition.valueWords, c.value);
    }
    return heading;
}

}  // namespace report
