#pragma once

// Numbers of the errors the print spool and the PDF export report through the error box. Where the
// platform the program was designed on had a number for the case it is kept.
namespace lvx::stampa {

inline constexpr int erroreFileStampa = 75;   // a page file, the PDF or a picture cannot be written or read
inline constexpr int erroreLimitePagine = 6;  // the page counter would overflow its four digits
inline constexpr int errorePaginaAssente = 9; // a page outside the report, or a report without pages

// The most pages a report may have: page files are numbered with four digits.
inline constexpr int pagineMassime = 9999;

} // namespace lvx::stampa
