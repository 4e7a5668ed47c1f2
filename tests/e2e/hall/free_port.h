#pragma once
// A loopback TCP port free at the moment of asking, for a server the test starts; 0 if none.
int free_port();
