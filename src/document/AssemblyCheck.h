// The checks an assembly read from a file goes through, whichever form it was read from, so that
// every reader hands on only assemblies that the rest of the program can work with.
#pragma once

#include "model/Assembly.h"

#include <string>

// Refuses, with error set, an assembly that no command could have made: no tier, a stretch value
// or a tier input that is not a finite number, a solved tier whose results are not finite, more
// tiles in all than MaxAssemblyTiles. Otherwise evens out what carries no meaning: an unsolved
// tier whose results are not all finite gets results of 0, and Metric turns Decimal on
// (centimetres have no sixteenths).
bool CheckReadAssembly(Assembly& assembly, std::string& error);

// False, with error set, when any number of assembly is not finite: such a file could not be
// read again, so it is never written.
bool CheckAssemblyToWrite(const Assembly& assembly, std::string& error);
