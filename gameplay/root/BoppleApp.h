#pragma once

// The application as the command line starts it: options, engine, input script, the game's
// components, the first scene, frames until the game quits.
class BoppleApp {
public:
    // The process's exit code.
    static int Main(int argc, char** argv);
};
