#pragma once
// The pages' descriptions, one file each. Private to the core: everything else asks
// pageDescription.

#include "pages/page_description.h"

namespace vectors::described {

const PageDescription& spacePage();
const PageDescription& planePage();
const PageDescription& measuresPage();

} // namespace vectors::described
