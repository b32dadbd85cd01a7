#include "ui/Home.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Home);

void Home::PostInit() {
    eng::Log::Info("Home.PostInit");
}

void Home::SetUp() {
    ++setUpCount;
    eng::Log::Info("Home.SetUp");
}

void Home::Show() {
    isShown = true;
    eng::Log::Info("Home.Show");
}

void Home::Hide() {
    isShown = false;
    eng::Log::Info("Home.Hide");
}

void Home::Active() {
    isShown = true;
    eng::Log::Info("Home.Active");
}

}  // namespace tovarra
