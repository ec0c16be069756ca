/*
 * Passes the process arguments to BoppleApp::Main and returns its result as the exit code.
 */
#include "gameplay/root/BoppleApp.h"

int main(int argc, char** argv) { return BoppleApp::Main(argc, argv); }
