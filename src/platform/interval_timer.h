#pragma once
// the interval timer

class IntervalTimer {};
