#include "app/KorMain.h"

#include "app/KorMessages.h"
#include "app/TApplicationKor.h"

#include "platform/framework/Platform.h"
#include "platform/memory/Memory.h"

int KorMain(int argc, char** argv) {
    platform::Init(argc, argv);
    // The classes of the windows, views and controls are registered here once they exist.
    int status;
    {
        TApplicationKor application;
        KorPrintf("Free memory: %llu bytes", (unsigned long long)platform::memory::FreeMemory());
        status = application.Run();
        AllocReport(1);
    }
    CloseSessionLog();
    platform::Shutdown();
    return status;
}
