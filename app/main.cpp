#include "app/ProgramEntry.h"

int main(int argc, char** argv) { return orvane::core::ProgramEntry(argc, argv); }
