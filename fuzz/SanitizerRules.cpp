// What the sanitizers are told in the fuzz program and the replay of its saved failures.
//
// The Ogg decoder, opening a file of several chained streams, reads the headers of each later
// stream while it looks for where the streams meet; when it then gives up on a damaged file it
// loses what those headers allocated. That loss is the library's alone (nothing of it is handed to
// the game, and the game closes every stream it opened), so exactly that path of the library is
// not reported. The library is built without frame pointers: only the slow unwinder sees through
// it to that frame, so every allocation is unwound the slow way here.
extern "C" const char* __lsan_default_suppressions() { return "leak:_bisect_forward_serialno\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
