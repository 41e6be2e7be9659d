#pragma once
// The program: the toolkit started, the application object made and run, its exit status
// answered (0 after a quit, TApplicationKor::kLaunchFailedStatus after a failed launch).

int KorMain(int argc, char** argv);
