// empty_program: does nothing, built as the program is (statically): what
// any run costs, to set the program's own cost of a run against.

int main() { return 0; }
