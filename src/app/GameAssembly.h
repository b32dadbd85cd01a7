#pragma once

#include <memory>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "app/EngineSystems.h"
#include "app/LaunchOptions.h"

namespace tovarra {

// How a run is put together, shared by the binary and the tests' headless rig so the two cannot
// drift apart: the application with its profile and clock, then the engine systems, the built-in
// commands and the game's modules, in that order. An empty profile path means an in-memory store.
class GameAssembly {
public:
    static std::unique_ptr<Application> MakeApplication(const LaunchOptions& options);
    static EngineSystems Install(Application& app, AutomationDriver& driver,
                                 const EngineSystemsSettings& systemSettings);
};

}  // namespace tovarra
