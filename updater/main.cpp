#include "UpdaterProgram.h"

int main(int argc, char** argv) { return orvane::updater::UpdaterEntry(argc, argv); }
