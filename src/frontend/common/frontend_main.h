#pragma once
// The program entry shared by the game and the demonstration: options, game directory, frontend.
#include <functional>

int frontend_main(int argc, char** argv, const std::function<void()>& program);
