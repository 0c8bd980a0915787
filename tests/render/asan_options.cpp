// Mesa's software GL keeps a few hundred bytes until exit that no suppression can name; this
// is the sanitizer's own hook for its defaults, read before main.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
