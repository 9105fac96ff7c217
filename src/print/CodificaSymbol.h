#pragma once

namespace lvx::pdf {

// The characters of the Symbol font's own code page (Greek letters, mathematical signs, arrows), as
// Unicode: what a text written in the Symbol family stands for, drawn from a face that has them. The
// code page's pieces of large brackets and its serif and sans signs, which Unicode keeps only in the
// private use area, are given as the standard characters that draw them. 0 for a code the page leaves
// empty.
char32_t unicodeSymbol(unsigned char codice);

} // namespace lvx::pdf
