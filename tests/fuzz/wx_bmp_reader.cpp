// wxWidgets' own BMP reader, compiled here with the fuzzer's coverage and the
// sanitizers.  Its functions take the place of the shared library's copies
// (the program's definitions come first), so bmp_read_fuzz exercises the
// very code the program runs, instrumented.  The class information stays
// the library's: registering the classes a second time would clash.
#include <wx/object.h>

#undef wxIMPLEMENT_DYNAMIC_CLASS
#define wxIMPLEMENT_DYNAMIC_CLASS(name, basename)

#include "src/common/imagbmp.cpp"
