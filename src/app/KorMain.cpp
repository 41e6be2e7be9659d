#include "app/KorMain.h"

#include "app/KorMessages.h"
#include "app/TApplicationKor.h"

#include "platform/framework/Platform.h"
#include "platform/memory/Memory.h"

#include <filesystem>
#include <vector>

int KorMain(int argc, char** argv, std::initializer_list<LaunchLibrary> libraries) {
    platform::Init(argc, argv);
    int status;
    {
        TApplicationKor application;
        for (LaunchLibrary launch : libraries)
            launch();
        // The documents named on the command line (the toolkit has taken its own options out)
        // open once the application has started.
        std::vector<std::filesystem::path> files;
        for (int i = 1; i < argc; ++i)
            files.emplace_back(argv[i]);
        application.SetStartFiles(std::move(files));
        KorPrintf("Free memory: %llu bytes", (unsigned long long)platform::memory::FreeMemory());
        status = application.Run();
        AllocReport(1);
    }
    CloseSessionLog();
    platform::Shutdown();
    return status;
}
