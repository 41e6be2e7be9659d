#pragma once
// The program: the toolkit started, the application object made and run, its exit status
// answered (0 after a quit, TApplicationKor::kLaunchFailedStatus after a failed launch).

#include <initializer_list>

// The libraries built on the application (the controls, the palettes, the dialogs) register
// their classes and install their hooks from their launch functions, which the program hands
// over here: they run once the application object is made, before its first window opens.
using LaunchLibrary = void (*)();

int KorMain(int argc, char** argv, std::initializer_list<LaunchLibrary> libraries = {});
