#pragma once

struct CommandLineHooks;

/// The command-line mode: searches the files for the tips as the arguments
/// say and returns the exit status (0: a hit, 1: none, 2: an error).
int RunCommandLine(int argc, char** argv);

/// The same with an embedding program's hooks (cli/CommandLineHooks.h).
int RunCommandLine(int argc, char** argv, const CommandLineHooks& hooks);
