/*
 * Turns lines of JSON into calls of registered handlers and their results back into lines of JSON.
 * Run reads a line, Execute parses it, and Dispatch looks up "cmd" and wraps the handler's result
 * or exception as an answer. Refusals and exceptions from handlers become error answers, so one
 * bad command does not end the session. lastSucceeded_ carries the outcome from Dispatch back to
 * Run for the failure count.
 */
#include "app/AutomationDriver.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <istream>
#include <ostream>

#include "engine/JsonLimits.h"

namespace tovarra {
namespace {

// Object names and log texts may carry broken UTF-8; an answer must still be valid JSON.
std::string Dump(const eng::Json& value) {
    // The indent of -1 keeps the output on one line, which the line protocol depends on.
    return value.dump(-1, ' ', false, eng::Json::error_handler_t::replace);
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

void AutomationDriver::Register(std::string name, Handler handler) {
    handlers_[std::move(name)] = std::move(handler);
}

bool AutomationDriver::Has(std::string_view name) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    return handlers_.find(name) != handlers_.end();
}

// The names come out in sorted order, since the map is ordered by key.
std::vector<std::string> AutomationDriver::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : handlers_) {
        names.push_back(name);
    }
    return names;
}

void AutomationDriver::AddStateContributor(StateContributor contributor) {
    stateContributors_.push_back(std::move(contributor));
}

void AutomationDriver::AddObjectStateContributor(ObjectStateContributor contributor) {
    objectStateContributors_.push_back(std::move(contributor));
}

// Contributors run in the order they were added and share one object, so a later one can overwrite
// a field set by an earlier one.
void AutomationDriver::ContributeState(eng::Json& state) const {
    for (const StateContributor& contributor : stateContributors_) {
        contributor(state);
    }
}

void AutomationDriver::ContributeObjectState(const eng::GameObject& object,
                                             eng::Json& entry) const {
    for (const ObjectStateContributor& contributor : objectStateContributors_) {
        contributor(object, entry);
    }
}

std::string AutomationDriver::ErrorAnswer(std::string_view message) {
    return Dump(eng::Json{{"ok", false}, {"error", message}});
}

std::string AutomationDriver::OkAnswer(const eng::Json& fields) {
    // Written by hand so "ok" comes first whatever the other keys are.
    if (!fields.is_object() || fields.empty()) {
        return R"({"ok":true})";
    }
    eng::Json rest = fields;
    // A handler's own "ok" would otherwise appear a second time in the answer.
    rest.erase("ok");
    // With nothing left, the splice below would produce a trailing comma, which is not valid JSON.
    if (rest.empty()) {
        return R"({"ok":true})";
    }
    // The substr drops the opening brace of the dump: {"coin":5} becomes "coin":5} and the answer
    // reads {"ok":true,"coin":5}.
    return R"({"ok":true,)" + Dump(rest).substr(1);
}

std::string AutomationDriver::Execute(std::string_view line) {
    // Cleared first, so each early return below counts as a failure without setting anything.
    lastSucceeded_ = false;
    std::string problem;
    eng::Json command = eng::ParseJson(line, problem);
    if (command.is_discarded()) {
        return ErrorAnswer(problem);
    }
    if (!command.is_object()) {
        return ErrorAnswer("a command must be a JSON object");
    }
    return Dispatch(command);
}

std::string AutomationDriver::Dispatch(const eng::Json& command) {
    auto cmd = command.find("cmd");
    if (cmd == command.end()) {
        return ErrorAnswer("missing 'cmd'");
    }
    if (!cmd->is_string()) {
        return ErrorAnswer("'cmd' must be a text");
    }
    const std::string& name = cmd->get_ref<const std::string&>();
    auto handler = handlers_.find(name);
    if (handler == handlers_.end()) {
        return ErrorAnswer(fmt::format("unknown command '{}'", name));
    }
    try {
        std::string answer = OkAnswer(handler->second(CommandArgs(command)));
        // Set only once the answer text exists, so an exception while building it still counts as
        // a failure.
        lastSucceeded_ = true;
        return answer;
    } catch (const CommandError& error) {
        return ErrorAnswer(fmt::format("{}: {}", name, error.what()));
    } catch (const std::exception& error) {
        // CommandError is a std::exception too, so its handler has to stand before this one to
        // keep refusals worded apart from failures.
        return ErrorAnswer(fmt::format("{} failed: {}", name, error.what()));
    } catch (...) {
        return ErrorAnswer(fmt::format("{} failed", name));
    }
}

AutomationDriver::RunSummary AutomationDriver::Run(std::istream& in, std::ostream& out) {
    RunSummary summary;
    std::string line;
    // stopped_ is tested before reading, so the command that calls Stop still gets its answer but
    // no further line is taken from the input.
    while (!stopped_ && std::getline(in, line)) {
        if (IsBlank(line)) {
            continue;
        }
        std::string answer = Execute(line);
        ++summary.commands;
        if (!lastSucceeded_) {
            ++summary.failures;
        }
        out << answer << '\n';
        // The other side may wait for this answer before it sends its next command.
        out.flush();
    }
    return summary;
}

}  // namespace tovarra
