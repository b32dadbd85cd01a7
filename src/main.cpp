/*
 * Offers the arguments to the solver command first, then parses them as launch options and either
 * prints a message and exits or starts the game.
 */
#include <iostream>
#include <optional>
#include <variant>

#include "app/AnswerStream.h"
#include "app/LaunchOptions.h"
#include "app/Launcher.h"
#include "solver/SolverCommand.h"

int main(int argc, char** argv) {
    // Any value ends the program here, a code of 0 included; an empty optional lets the launch go
    // on.
    if (std::optional<int> solved = tovarra::solver::RunSolverCommand(argc, argv)) {
        return *solved;
    }
    tovarra::LaunchParse parsed = tovarra::ParseLaunchOptions(argc, argv);
    if (const auto* exit = std::get_if<tovarra::LaunchExit>(&parsed)) {
        // Messages of a successful exit go to stdout, errors to stderr.
        if (exit->code == tovarra::kExitOk) {
            std::cout << exit->message;
        } else {
            std::cerr << "tovarra: " << exit->message
                      << "\nRun 'tovarra --help' for the options.\n";
        }
        return exit->code;
    }
    const auto& options = std::get<tovarra::LaunchOptions>(parsed);
    if (options.headless()) {
        // Answers are the only thing a headless run writes to stdout.
        tovarra::AnswerStream answers;
        return tovarra::Launch(options, std::cin, answers.stream());
    }
    return tovarra::Launch(options, std::cin, std::cout);
}
