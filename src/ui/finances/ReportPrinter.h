#pragma once

class QPrinter;
class QWidget;

namespace zelvo {

// Prints a report area over the page's width with 24 pixels of padding, continuing on further pages when it is
// taller than one. The printed-only heading is the caller's: it shows it before and hides it after. Text stays
// text in the output (a PDF printed this way can be searched and read by a text extractor).
bool printReport(QWidget* area, QPrinter& printer);

} // namespace zelvo
