// The loader's entry: until the loader proper lands, it only starts and ends.
int main() { return 0; }
