#pragma once

namespace zelvo {

// Makes every drop-down tell assistive technologies its name and its value apart. Qt's own interface for a
// drop-down on Linux gives its current entry as its name, so a row of filters reads "All products, All metrics"
// however they were named; with this one the name is the accessible name (or the buddy label's text) and the
// current entry is the value. Installed once per process; later calls do nothing.
void installAccessibleComboBoxes();

} // namespace zelvo
