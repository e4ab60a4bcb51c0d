#include "AllSections.h"
#include "app/ProgramEntry.h"

int main(int argc, char** argv) { return orvane::core::ProgramEntry(argc, argv, orvane::app::allSections()); }
