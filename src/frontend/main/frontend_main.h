#pragma once
// The program entry shared by the game and the test programs: the start-up over the frontends
// this build has.
#include <functional>

int frontend_main(int argc, char** argv, const std::function<void()>& program);
