// maptool [--data FOLDER] --out FOLDER [--work FOLDER] [--list FILE] [--verbose] SCRIPT...
#include "MapTool.h"

int main(int argc, char** argv) { return MapTool::Main(argc, argv); }
