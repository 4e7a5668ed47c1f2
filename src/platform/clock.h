#pragma once
// machine time and the retrace schedule

class Clock {};
