/*
 * Opens a workbook package, finds the sheet it shows first, and lets callers set or clear cells of
 * that one sheet before saving copies. open follows the package's relationships: the root
 * _rels/.rels names the workbook part, and the workbook's activeTab and its own relationships name
 * the sheet part, which is parsed into a SheetPart. All of that lives in a State behind a
 * unique_ptr. close drops it, after which every member that goes through state() throws
 * logic_error. saveAs writes a copy of the package as opened, with the edited sheet XML and, when
 * asked, a read-only flag put in.
 */
#include "template_workbook.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "cell_reference.h"
#include "cell_text.h"
#include "file_failure.h"
#include "package.h"
#include "sheet_part.h"
#include "xml_part.h"

namespace workbook {

namespace {

// The runtime_error thrown here is turned by open into its "no es un libro" failure.
const PackagePart& requirePart(const Package& package, const std::string& name) {
    const PackagePart* part = package.find(name);
    if (!part)
        throw std::runtime_error("the part " + name + " is missing");
    return *part;
}

// The folder of a part, with its trailing slash: "xl/" for "xl/workbook.xml".
std::string folderOf(const std::string& part) {
    // A part at the package's root has no slash and gets the empty folder.
    size_t slash = part.rfind('/');
    return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

// Where a relationship points: absolute targets start at the package's root,
// the others at the folder of the part that holds the relationship.
std::string resolveTarget(const std::string& sourceFolder, const std::string& target) {
    if (target.starts_with('/'))
        return target.substr(1);
    // From "xl/", the target "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml"; from
    // "xl/worksheets/", "../styles.xml" becomes "xl/styles.xml". lexically_normal folds the "..",
    // and generic_string keeps forward slashes on every platform.
    return (std::filesystem::path(sourceFolder) / target).lexically_normal().generic_string();
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". With no slash, npos + 1 wraps to 0, so
// "book.xml" gives "_rels/book.xml.rels".
std::string relationshipsPartOf(const std::string& part) {
    size_t slash = part.rfind('/');
    std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    return folder + "_rels/" + part.substr(slash + 1) + ".rels";
}

// The target of the first relationship of the part that the test accepts.
template <typename Accept>
std::string relationshipTarget(const Package& package, const std::string& relationshipsPart,
                               const std::string& sourceFolder, Accept accept) {
    // The relationships are tried in document order. A missing relationships part, or one in which
    // no relationship is accepted, throws runtime_error.
    pugi::xml_document relationships;
    parseXmlPart(relationships, requirePart(package, relationshipsPart).content, relationshipsPart);
    for (pugi::xml_node relationship :
         relationships.child("Relationships").children("Relationship"))
        if (accept(relationship))
            return resolveTarget(sourceFolder, relationship.attribute("Target").value());
    throw std::runtime_error("the part " + relationshipsPart + " names no such part");
}

std::string workbookPartOf(const Package& package) {
    // The root relationships resolve from the root folder, and the one whose Type ends in
    // "/officeDocument" names the workbook part.
    return relationshipTarget(package, "_rels/.rels", "", [](pugi::xml_node relationship) {
        return std::string_view(relationship.attribute("Type").value())
            .ends_with("/officeDocument");
    });
}

// The sheet a workbook window shows when it opens, which Cells(row, col) reach.
std::string activeSheetPartOf(const Package& package, const std::string& workbookPart) {
    pugi::xml_document workbook;
    parseXmlPart(workbook, requirePart(package, workbookPart).content, workbookPart);
    pugi::xml_node root = workbook.child("workbook");
    // A missing activeTab reads as 0.
    int activeTab = root.child("bookViews").child("workbookView").attribute("activeTab").as_int(0);

    std::vector<pugi::xml_node> sheets;
    for (pugi::xml_node sheet : root.child("sheets").children("sheet"))
        sheets.push_back(sheet);
    if (sheets.empty())
        throw std::runtime_error("the workbook has no sheet");
    // A negative or too large tab falls back to the first sheet: activeTab 5 with three sheets
    // picks sheets[0].
    pugi::xml_node sheet = activeTab >= 0 && activeTab < static_cast<int>(sheets.size())
                               ? sheets[activeTab]
                               : sheets[0];

    // The relationship id's namespace prefix is not fixed, so any attribute whose name ends in
    // ":id" is taken; if there are several, the last one found is kept.
    std::string id;
    for (pugi::xml_attribute attribute : sheet.attributes())
        if (std::string_view(attribute.name()).ends_with(":id"))
            id = attribute.value();
    return relationshipTarget(
        package, relationshipsPartOf(workbookPart), folderOf(workbookPart),
        [&](pugi::xml_node relationship) { return id == relationship.attribute("Id").value(); });
}

// Marks the workbook so that opening it suggests read-only; fileSharing
// stands after fileVersion, before everything else.
std::string withReadOnlyRecommended(const PackagePart& workbookPart) {
    // Parses a fresh copy and returns new text; the part passed in is not changed.
    pugi::xml_document workbook;
    parseXmlPart(workbook, workbookPart.content, workbookPart.name);
    pugi::xml_node root = workbook.child("workbook");
    pugi::xml_node sharing = root.child("fileSharing");
    if (!sharing) {
        pugi::xml_node version = root.child("fileVersion");
        sharing = version ? root.insert_child_after("fileSharing", version)
                          : root.prepend_child("fileSharing");
    }
    // A new attribute is put first; one that already exists keeps its place, and only its value
    // becomes "1".
    if (!sharing.attribute("readOnlyRecommended"))
        sharing.prepend_attribute("readOnlyRecommended");
    sharing.attribute("readOnlyRecommended") = "1";
    return xmlPartText(workbook);
}

}  // namespace

// The package as opened, the names of its workbook and sheet parts, the parsed sheet being edited,
// and the file name that name() reports and that saveAs updates.
struct TemplateWorkbook::State {
    Package package;
    std::string workbookPart;
    std::string sheetPart;
    SheetPart sheet;
    std::string name;
};

// Failures of Package::read are already WorkbookErrors and are rethrown as they are. A
// runtime_error from finding the parts or parsing the sheet is wrapped as an open failure, "no es
// un libro (…)". The package is moved into the State only once every step has succeeded.
TemplateWorkbook TemplateWorkbook::open(const std::filesystem::path& file) {
    Package package = Package::read(file);
    try {
        std::string workbookPart = workbookPartOf(package);
        std::string sheetPart = activeSheetPartOf(package, workbookPart);
        SheetPart sheet(requirePart(package, sheetPart).content, sheetPart);
        return TemplateWorkbook(std::make_unique<State>(
            State{std::move(package), std::move(workbookPart), std::move(sheetPart),
                  std::move(sheet), file.filename().string()}));
    } catch (const WorkbookError&) {
        throw;
    } catch (const std::runtime_error& error) {
        const std::string reason = std::string("no es un libro (") + error.what() + ")";
        throw WorkbookError(cannotOpen(file, reason), reason);
    }
}

TemplateWorkbook::TemplateWorkbook(std::unique_ptr<State> state) : state_(std::move(state)) {}
TemplateWorkbook::TemplateWorkbook(TemplateWorkbook&&) noexcept = default;
TemplateWorkbook& TemplateWorkbook::operator=(TemplateWorkbook&&) noexcept = default;
TemplateWorkbook::~TemplateWorkbook() = default;

// Every member that needs the workbook comes through here, so any use after close throws
// logic_error.
TemplateWorkbook::State& TemplateWorkbook::state() const {
    if (!state_)
        throw std::logic_error("the workbook is closed");
    return *state_;
}

std::string TemplateWorkbook::name() const {
    return state().name;
}

void TemplateWorkbook::close() {
    state_.reset();
}

// state() comes first, so on a closed workbook the closed error wins over a bad position or text.
void TemplateWorkbook::setValue(int row, int column, std::string_view text) {
    State& current = state();
    checkCellPosition(row, column);
    checkCellText(text);
    current.sheet.setText(row, column, text);
}

void TemplateWorkbook::setValue(int row, int column, double number) {
    State& current = state();
    checkCellPosition(row, column);
    // NaN and both infinities are refused.
    if (!std::isfinite(number))
        throw std::invalid_argument("a cell can't hold a number that is not finite");
    current.sheet.setNumber(row, column, number);
}

// A date is stored as its day count and passes the same checks as any number.
void TemplateWorkbook::setValue(int row, int column, DateSerial date) {
    setValue(row, column, date.days);
}

void TemplateWorkbook::clearValue(int row, int column) {
    State& current = state();
    checkCellPosition(row, column);
    current.sheet.clear(row, column);
}

void TemplateWorkbook::saveAs(const std::filesystem::path& file, const SaveOptions& options) {
    State& current = state();
    // Each save starts again from the opened bytes plus the current sheet. After a save with
    // readOnlyRecommended, a later save without it writes no flag.
    Package package = current.package;  // the parts as opened stay for the next save
    package.find(current.sheetPart)->content = current.sheet.xml();
    if (options.readOnlyRecommended) {
        PackagePart* workbookPart = package.find(current.workbookPart);
        workbookPart->content = withReadOnlyRecommended(*workbookPart);
    }
    package.write(file);
    // The name changes only after write succeeds; a failed save leaves the old name.
    current.name = file.filename().string();
}

}  // namespace workbook
