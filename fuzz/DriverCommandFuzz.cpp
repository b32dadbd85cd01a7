// Any bytes as a driver line: exactly one answer, which is JSON, and no crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/AutomationDriver.h"
#include "app/CommandArgs.h"
#include "engine/Archive.h"

namespace {

tovarra::AutomationDriver& Driver() {
    static tovarra::AutomationDriver driver = [] {
        tovarra::AutomationDriver made;
        // Reads every kind of argument the game's commands read.
        made.Register("probe", [](const tovarra::CommandArgs& args) {
            eng::Json answer;
            answer["int"] = args.Int("n", 0, 1000000);
            answer["text"] = args.Text("key");
            answer["flag"] = args.Bool("down");
            return answer;
        });
        return made;
    }();
    return driver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string answer =
        Driver().Execute(std::string_view(reinterpret_cast<const char*>(data), size));
    if (eng::Json::parse(answer, nullptr, false).is_discarded()) {
        std::abort();
    }
    return 0;
}
