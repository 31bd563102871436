#pragma once
// One description per page: its input fields, and its operations as rows of a table, each row
// holding everything about one operation: the fields it needs, its formulas, its result text
// and its report. The windows, the tests and the fuzzers all go through the two entry points
// below; nothing outside the core chooses per page or per operation.
//
// A press of «Вычислить» travels one way: the window collects the page's field texts by role
// (InputTexts) and calls calculate(page, operation, texts, values). calculate finds the
// operation's row in the page's description, the one place where an operation the page lacks
// is refused; tests the row's needed fields for empty texts (NotEnoughData, and nothing
// changes); notes the page and operation in the record's history; parses each needed text in
// turn into its field of the record; runs the row's direction check, if it has one, which
// returns NoDirection when a vector whose direction the operation needs is the zero vector
// (the inputs are then stored, no result is computed and the calculation counts as failed);
// runs the row's compute, which stores the results; and returns the row's result text, which
// the window puts into the page's result field. A text that is not a number or a value too
// large for a double raises a failure naming that field or result
// (pages/calculation_failure.h), and the page's last calculation counts as failed.
// «Показать вычисления» calls buildReport(page, operation, values, result field text): the
// row's formula line over the stored values, its result line around the field's text, its
// extra line if it has one, then its conclusions if it has them.
//
// An operation is added to a page as one more row in the page's file (pages/space_page.cpp,
// pages/plane_page.cpp, pages/measures_page.cpp), in the place of its radio button; what a result
// means is one function put into the row's conclusions. A page is one more Page value (counted in
// pageCount), a file with its description and rows, declared in pages/described_pages.h and listed
// in pages/page_description.cpp. New input roles go into Role and roleField
// (pages/page_description.cpp), new results into StoredResult (pages/calculation_failure.h)
// and resultField (pages/operation_steps.h).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pages/calculation_failure.h"
#include "pages/shared_values.h"

namespace vectors {

// Lines that say what a result means, from the values the calculation stored; added to the
// report after its other lines.
using Conclusions = ReportLines (*)(const SharedValues& values);

struct OperationRow {
    Operation operation;
    // The fields the operation needs, in the order they are tested for emptiness and parsed.
    std::span<const Role> neededRoles;
    // Run on the stored inputs before compute, where the operation needs the direction of a
    // vector: NoDirection when that vector is the zero vector, and compute is then not run.
    // None while null.
    std::optional<NoDirection> (*directionCheck)(const SharedValues& values) = nullptr;
    // Computes the results from the stored values and stores each as soon as it is known
    // (steps::store), so that a failing store leaves it and the later ones as they were.
    void (*compute)(SharedValues& values);
    // The text for the result field, from the stored results.
    std::string (*resultText)(const SharedValues& values);
    // The report: the formula line over the stored inputs; the result line, which is the label,
    // the result field's text as it stands and "}"; then the extra line, if not empty.
    std::string (*formulaLine)(const SharedValues& values);
    std::string_view resultLabel;
    std::string_view extraLine = {};
    // None yet while null.
    Conclusions conclusions = nullptr;
};

struct PageDescription {
    Page page;
    std::string_view name;   // "space", "plane", "measures": for the messages of tests and tools
    std::size_t coordinates; // of a vector on the page
    // Every input field of the page by role, in the order of the form, hidden ones included.
    std::span<const Role> fields;
    // In the order of the page's radio buttons.
    std::span<const OperationRow> operations;
};

const PageDescription& pageDescription(Page page);

// The row of an operation, or nullptr when the page lacks it.
const OperationRow* findOperation(Page page, Operation operation);

// The row of an operation. Throws std::invalid_argument when the page lacks it: the windows
// never ask for one, so that is a programming error.
const OperationRow& operationRow(Page page, Operation operation);

// The first of the operation's needed fields, in the order they are tested, whose text is empty
// or which the page lacks; none when every one holds a character (a text of blanks counts: the
// parser judges it). calculate answers NotEnoughData exactly when there is one, and the window
// puts the cursor there. std::invalid_argument for an operation the page lacks.
std::optional<Role> firstEmptyField(Page page, Operation operation, const InputTexts& texts);

// Calculates an operation of a page: tests the needed fields for emptiness, parses and stores
// each in turn, checks the directions the operation needs, computes and stores the results,
// and returns the text for the result field.
// Raises FieldConversionError (a ConversionError) and CalculationFault (a FloatFault);
// std::invalid_argument for an operation the page lacks.
CalculationOutcome calculate(Page page, Operation operation, const InputTexts& texts,
                             SharedValues& values);

// The worked calculation of an operation over the stored values, with the result field's text
// as it stands. Changes nothing; std::invalid_argument for an operation the page lacks.
ReportLines buildReport(Page page, Operation operation, const SharedValues& values,
                        std::string_view resultFieldText);

// The same for a row already found on the page. The conclusions, when the row has them, come
// under their heading, after a warning when the page's last calculation failed
// (conclusions/conclusions.h).
ReportLines buildReport(Page page, const OperationRow& row, const SharedValues& values,
                        std::string_view resultFieldText);

} // namespace vectors
