#pragma once

// The conversion tables from the DOS code pages that mail arrives in to the
// Windows code pages the program draws with: entry b is the Windows byte for
// DOS byte b. Characters that the Windows code page lacks are replaced by
// look-alikes (box drawing by "+", "-" and the broken bar, blocks by "_").

// The table of a DOS code page (437, 850, 852, 860, 861, 863, 865, 866) and
// the Windows code page it converts to; nullptr for any other code page.
const unsigned char* DosConversionTable(int dosCodePage, int& windowsCodePage);
