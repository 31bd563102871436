#pragma once
// The worked examples of the theory chapter, once: the page and the operation, the field texts
// a student types, and the result the main window then shows. The chapter writes the same
// numbers in its text, its links («Посчитать в программе», href "example:<name>") run them in
// the main window, and the theory test checks that the two agree.
//
// Field texts and results are written here with "." as the decimal mark, which stands for the
// current decimal separator.

#include <string_view>
#include <utility>
#include <vector>

#include "pages/shared_values.h"

namespace vectors::ui {

struct TheoryExample {
    std::string_view name; // the link "example:<name>" and the anchor of the example's text
    Page page;
    Operation operation;
    std::vector<std::pair<Role, std::string_view>> fields; // the needed fields, as typed
    std::string_view result;                               // the result field's text
};

const std::vector<TheoryExample>& theoryExamples();

// The example of that name, or nullptr.
const TheoryExample* findTheoryExample(std::string_view name);

// The example's field texts by role, as the student types them with the current separator.
InputTexts typedTexts(const TheoryExample& example);

} // namespace vectors::ui
