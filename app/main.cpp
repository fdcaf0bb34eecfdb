/*
 * Main's return value becomes the exit code of the process.
 */
#include "app/app.h"

int main(int argc, char** argv) { return qx::app::Main(argc, argv); }
