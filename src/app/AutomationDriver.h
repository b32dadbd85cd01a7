#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandArgs.h"
#include "engine/Archive.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// Drives the game from outside: one JSON command per line in, exactly one JSON line out per
// command, {"ok":true,...} or {"ok":false,"error":"..."}. Every feature registers the commands
// it needs and adds its fields to the answer of "state".
class AutomationDriver {
public:
    // Returns the fields of the ok answer (an object, or null for none); throws CommandError to
    // refuse. Any other exception is caught and answered as an error too.
    using Handler = std::function<eng::Json(const CommandArgs& args)>;
    // Adds top-level fields to the answer of "state".
    using StateContributor = std::function<void(eng::Json& state)>;
    // Adds fields to the entry of one object listed by "state".
    using ObjectStateContributor =
        std::function<void(const eng::GameObject& object, eng::Json& entry)>;

    struct RunSummary {
        int commands = 0;
        int failures = 0;
    };

    // Replaces an earlier handler of the same name, so a feature can refine a command.
    void Register(std::string name, Handler handler);
    bool Has(std::string_view name) const;
    std::vector<std::string> CommandNames() const;

    void AddStateContributor(StateContributor contributor);
    void AddObjectStateContributor(ObjectStateContributor contributor);
    void ContributeState(eng::Json& state) const;
    void ContributeObjectState(const eng::GameObject& object, eng::Json& entry) const;

    // Runs one command line and returns its answer, one line of JSON without the newline.
    std::string Execute(std::string_view line);
    // Answers every line of `in` on `out` until a handler calls Stop or the input ends. Blank
    // lines are not commands and get no answer.
    RunSummary Run(std::istream& in, std::ostream& out);

    void Stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    bool lastSucceeded() const { return lastSucceeded_; }

    static std::string ErrorAnswer(std::string_view message);
    static std::string OkAnswer(const eng::Json& fields);

private:
    std::string Dispatch(const eng::Json& command);

    std::map<std::string, Handler, std::less<>> handlers_;
    std::vector<StateContributor> stateContributors_;
    std::vector<ObjectStateContributor> objectStateContributors_;
    bool stopped_ = false;
    bool lastSucceeded_ = false;
};

}  // namespace tovarra
