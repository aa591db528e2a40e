// Links one floor of the game code whole, with nothing above it: the link itself is the check.
int main() { return 0; }
