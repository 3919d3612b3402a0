#include "app/Program.h"

// Passes the arguments to Main, whose result becomes the exit code.
int main(int argc, char** argv) { return Orvel::App::Main(argc, argv); }
