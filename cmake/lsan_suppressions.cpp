// Leaks the leak checker reports in system libraries a tool uses, not in our code: the font lookup
// keeps its configuration until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
